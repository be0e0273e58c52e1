/*
 * Turns the frames of an exception's stack into readable "Sub", "Function" and "Event" lines and
 * names the class of an exception. CleanStack hands each frame to CleanMangledFunction, which
 * picks one of two decoders: encoded signatures go through ParseParams for their type codes,
 * captured C++ frames are cut apart as text. Both decoders answer an empty string for a frame that
 * tells nothing, and CleanStack leaves such frames out, so the result can be shorter than the
 * stack.
 */
#include "common/shell/RuntimeExceptionExtension.h"

#include <QRegularExpression>
#include <QThread>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace RuntimeExceptionExtension {

namespace {

// The frames every stack starts with, which say nothing about the error: the framework's start-up and run loop in
// the encoded form, the C runtime's start and the Qt event loop in captured C++ frames.
bool IsStartupSignature(const QString& frame) {
    return frame == QLatin1String("_Main") || frame == QLatin1String("% main") ||
           frame == QLatin1String("_NewAppInstance") || frame == QLatin1String("_RuntimeRun") ||
           frame.startsWith(QLatin1String("_RuntimeRegisterAppObject%"));
}

bool IsStartupFunction(const QString& name) {
    // The whole qualified name must match, so "main" is dropped while a member such as "App::main"
    // stays.
    static const QStringList kNames{QStringLiteral("main"),
                                    QStringLiteral("_start"),
                                    QStringLiteral("__libc_start_main"),
                                    QStringLiteral("__libc_start_call_main"),
                                    QStringLiteral("QCoreApplication::exec"),
                                    QStringLiteral("QGuiApplication::exec"),
                                    QStringLiteral("QApplication::exec")};
    return kNames.contains(name);
}

int DigitValue(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

QString& At(QStringList& names, qsizetype index) {
    // Malformed codes end up here, for instance a mark with no type after it. CleanMangledFunction
    // turns the exception into an empty line; a direct caller of ParseParams gets it as thrown.
    if (index < 0 || index >= names.size())
        throw framework::OutOfBoundsException(QStringLiteral("RuntimeExceptionExtension: no type at %1").arg(index));
    return names[index];
}

// ---- The encoded signature "Name%result%parameters".

QString DecodeSignature(const QString& frame) {
    if (IsStartupSignature(frame))
        return {};
    // Example: "Foo.Bar%i4%o<Foo>s" has the result int32 and the parameters Foo and string. The
    // first parameter equals the part of the name before the dot and is removed, which gives
    // "Function Foo.Bar( string ) as int32". Empty fields are kept by the split, so "Foo.Bar%%s"
    // still has three and becomes "Sub Foo.Bar( string )".
    const QStringList fields = frame.split(QLatin1Char('%'));
    if (fields.size() < 3)
        return {};
    QString name = fields[0];
    QString result;
    if (!fields[1].isEmpty()) {
        QStringList results = ParseParams(fields[1]);
        // Codes that give no type at all make the index -1, so At throws and the frame is dropped.
        result = At(results, results.size() - 1);
    }
    QStringList parameters = ParseParams(fields[2]);
    // A "$" marks an extension method: its first parameter is the extended value and stays in the
    // list. "Left$%s%si4" becomes "Function Left( extends string, int32 ) as string".
    if (name.contains(QLatin1Char('$'))) {
        At(parameters, 0).prepend(QStringLiteral("extends "));
        name.remove(QLatin1Char('$'));
    } else if (!parameters.isEmpty() &&
               name.section(QLatin1Char('.'), 0, 0).compare(parameters.first(), Qt::CaseInsensitive) == 0) {
        parameters.removeFirst(); // the object itself
    }
    // Both "=" and "*" describe the last parameter, so they are applied after the object itself
    // has been removed. Without a parameter left, At throws and the frame is dropped.
    if (name.contains(QLatin1Char('='))) {
        At(parameters, parameters.size() - 1).prepend(QStringLiteral("assigns "));
        name.remove(QLatin1Char('='));
    }
    if (name.contains(QLatin1Char('*'))) {
        At(parameters, parameters.size() - 1).prepend(QStringLiteral("paramarray "));
        name.remove(QLatin1Char('*'));
    }
    QString kind = result.isEmpty() ? QStringLiteral("Sub") : QStringLiteral("Function");
    // An event mark overrides the choice between Sub and Function; the marks are cut from the name
    // before the line is built.
    if (name.contains(QLatin1Char('#'))) {
        kind = QStringLiteral("Event");
        name.remove(QLatin1Char('#'));
    }
    QString line =
        kind + QLatin1Char(' ') + name +
        (parameters.isEmpty() ? QStringLiteral("()")
                              : QStringLiteral("( ") + parameters.join(QStringLiteral(", ")) + QStringLiteral(" )"));
    if (!result.isEmpty())
        line += QStringLiteral(" as ") + result;
    return line;
}

// ---- The captured C++ frame.

bool Opens(QChar c) {
    return c == QLatin1Char('<') || c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}
bool Closes(QChar c) {
    return c == QLatin1Char('>') || c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}');
}

// Splits at the commas of the outer level (template arguments and function types keep theirs).
QStringList SplitParameters(const QString& list) {
    QStringList parameters;
    int depth = 0;
    QString current;
    for (const QChar c : list) {
        if (Opens(c))
            ++depth;
        else if (Closes(c))
            --depth;
        // In "std::map<int, QString>, bool" the first comma is met at depth 1 and stays, the
        // second at depth 0 and splits, which gives two parameters.
        if (c == QLatin1Char(',') && depth == 0) {
            parameters.append(current.trimmed());
            current.clear();
            continue;
        }
        current.append(c);
    }
    // The last parameter has no comma after it and is added here; an empty list adds nothing.
    if (!current.trimmed().isEmpty())
        parameters.append(current.trimmed());
    return parameters;
}

// The result type a demangled name starts with (template functions carry one), split off the name: the last space
// of the outer level that does not follow "operator" ("operator new", "Foo::operator bool" have none).
std::pair<QString, QString> SplitResult(const QString& name) {
    // Spaces inside brackets do not count, so "(anonymous namespace)::f" stays whole. "unsigned
    // int Foo::make<int>" has two outer spaces; the later one wins and splits it into "unsigned
    // int" and "Foo::make<int>".
    int depth = 0;
    qsizetype split = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (Opens(c))
            ++depth;
        else if (Closes(c))
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0 && !name.left(i).endsWith(QLatin1String("operator")))
            split = i;
    }
    if (split < 0)
        return {QString(), name};
    return {name.left(split).trimmed(), name.mid(split + 1).trimmed()};
}

QString DecodeCapturedFrame(QString text) {
    static const QRegularExpression kAddress(QStringLiteral("\\s*\\[0x[0-9a-fA-F]+\\]$"));
    static const QRegularExpression kModule(QStringLiteral("\\s\\([^()]*\\+0x[0-9a-fA-F]+\\)$"));
    static const QRegularExpression kClone(QStringLiteral("\\s*\\[clone [^\\]]*\\]$"));
    static const QRegularExpression kQualifier(QStringLiteral("\\s*(const|volatile|&&|&)$"));
    // The patterns are anchored at the end of the text, so the address has to go before the module
    // in front of it can match. "Foo::bar(int) const (libfoo.so+0x1f) [0x7f10]" is left as
    // "Foo::bar(int) const".
    text.remove(kAddress);
    text.remove(kModule);
    // Qualifiers and clone marks can follow each other in mixed order, and a pass removes at most
    // one of each. "f() const &" needs two passes, and a last one that changes nothing ends the
    // loop.
    for (bool changed = true; changed;) {
        const qsizetype before = text.size();
        text.remove(kClone);
        text.remove(kQualifier);
        text = text.trimmed();
        changed = text.size() != before;
    }
    if (!text.endsWith(QLatin1Char(')')))
        return {};
    // The parameter list is the last bracket group of the outer level.
    int depth = 0;
    qsizetype open = -1;
    // Searching from the end finds "(int)" in "Foo::operator()(int)" and leaves "Foo::operator()"
    // as the name. Nested brackets, as in "run(void (*)(int))", are passed over by the depth
    // count.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text[i] == QLatin1Char(')'))
            ++depth;
        else if (text[i] == QLatin1Char('(') && --depth == 0) {
            open = i;
            break;
        }
    }
    // -1 means the brackets do not balance, 0 that no name stands before them.
    if (open <= 0)
        return {};
    const QString inside = text.mid(open + 1, text.size() - open - 2);
    // An address inside the brackets is an undemangled frame ("module(symbol+0x1f)"): no name tells anything.
    if (inside.contains(QLatin1String("+0x")) || inside.startsWith(QLatin1Char('+')))
        return {};
    const auto [result, name] = SplitResult(text.left(open).trimmed());
    // A slash is taken as the sign of a module path instead of a function name.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || IsStartupFunction(name))
        return {};
    QStringList parameters = SplitParameters(inside);
    if (parameters == QStringList{QStringLiteral("void")})
        parameters.clear();
    // Demangled names of ordinary functions carry no result type, so "Foo::bar(int)" is shown as a
    // Sub whatever it returns.
    const bool function = !result.isEmpty() && result != QLatin1String("void");
    QString line =
        (function ? QStringLiteral("Function ") : QStringLiteral("Sub ")) + name +
        (parameters.isEmpty() ? QStringLiteral("()")
                              : QStringLiteral("( ") + parameters.join(QStringLiteral(", ")) + QStringLiteral(" )"));
    if (function)
        line += QStringLiteral(" as ") + result;
    return line;
}

} // namespace

QStringList ParseParams(const QString& codes) {
    enum class State { Base, Signed, Unsigned, Floating, ClassName, Array };
    State state = State::Base;
    QStringList names;
    QString className;
    // Array and by-reference marks come before their type, so the index the next name will get is
    // noted and the text is changed after the loop. "&a2i4s" notes index 0 twice and gives "byref
    // int32(,)" and "string".
    std::vector<std::pair<qsizetype, int>> arrays; // index of the name, number of dimensions
    std::vector<qsizetype> byReference;
    for (const QChar c : codes) {
        // Type letters are matched without regard to case, while class names below keep theirs. A
        // character that is no known code is skipped.
        const QChar lower = c.toLower();
        switch (state) {
        case State::Base:
            if (lower == QLatin1Char('i'))
                state = State::Signed;
            else if (lower == QLatin1Char('u'))
                state = State::Unsigned;
            else if (lower == QLatin1Char('o'))
                state = State::ClassName;
            else if (lower == QLatin1Char('f'))
                state = State::Floating;
            else if (lower == QLatin1Char('a'))
                state = State::Array;
            else if (lower == QLatin1Char('b'))
                names.append(QStringLiteral("boolean"));
            else if (lower == QLatin1Char('s'))
                names.append(QStringLiteral("string"));
            else if (lower == QLatin1Char('c'))
                names.append(QStringLiteral("color"));
            else if (c == QLatin1Char('&'))
                byReference.push_back(names.size());
            break;
        case State::Signed:
        case State::Unsigned:
            // The digit is a size in bytes: "i4" gives int32 and "u8" gives uint64.
            names.append((state == State::Signed ? QStringLiteral("int") : QStringLiteral("uint")) +
                         QString::number(DigitValue(c) * 8));
            state = State::Base;
            break;
        case State::Floating:
            // A size other than 4 or 8 adds no name.
            if (c == QLatin1Char('4'))
                names.append(QStringLiteral("single"));
            else if (c == QLatin1Char('8'))
                names.append(QStringLiteral("double"));
            state = State::Base;
            break;
        case State::ClassName:
            // A class name is added only at its ">"; one that is never closed is lost when the
            // codes end.
            if (c == QLatin1Char('>')) {
                names.append(className);
                className.clear();
                state = State::Base;
            } else if (c != QLatin1Char('<')) {
                className.append(c);
            }
            break;
        case State::Array:
            arrays.emplace_back(names.size(), DigitValue(c));
            state = State::Base;
            break;
        }
    }
    // One dimension gives "()", three give "(,,)"; the lower bound keeps a count of 0 from asking
    // for -1 commas. Arrays come before the by-reference marks, but as one appends and the other
    // prepends, they do not disturb each other.
    for (const auto& [index, dimensions] : arrays)
        At(names, index) +=
            QLatin1Char('(') + QString(std::max(0, dimensions - 1), QLatin1Char(',')) + QLatin1Char(')');
    for (const qsizetype index : byReference)
        At(names, index).prepend(QStringLiteral("byref "));
    return names;
}

QString CleanMangledFunction(const QString& frame) {
    try {
        // Only a captured C++ frame has brackets; an encoded signature never does.
        return frame.contains(QLatin1Char('(')) ? DecodeCapturedFrame(frame) : DecodeSignature(frame);
    } catch (...) {
        // One malformed frame costs only its own line, not the rest of the stack.
        return {};
    }
}

QString Type(const std::exception* error) {
    if (!error)
        return {};
    // The framework's exceptions know their own class name, so the C++ type name is used only for
    // the others.
    if (const auto* own = dynamic_cast<const framework::RuntimeException*>(error))
        return own->ClassName();
    const char* raw = typeid(*error).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it must be released with free, not delete. The
    // QString below copies the text before that happens, and the raw name stands in when
    // demangling fails.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                          &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : raw);
}

QStringList CleanStack(const framework::RuntimeException* error) {
    // Unlike Type, which answers an empty string for null, this throws.
    if (!error)
        throw framework::NilObjectException(QStringLiteral("RuntimeExceptionExtension.CleanStack: no error object"));
    QStringList lines;
    for (const QString& frame : error->Stack()) {
        if (const QString line = CleanMangledFunction(frame); !line.isEmpty())
            lines.append(line);
        QThread::yieldCurrentThread();
    }
    return lines;
}

} // namespace RuntimeExceptionExtension
