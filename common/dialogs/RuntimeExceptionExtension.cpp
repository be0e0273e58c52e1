#include "common/dialogs/RuntimeExceptionExtension.h"

namespace RuntimeExceptionExtension {

namespace {

bool IsStartupFrame(const QString& frame) {
    return frame.contains(QStringLiteral("__libc_start")) || frame.startsWith(QStringLiteral("_start")) ||
           frame.contains(QStringLiteral("(_start+"));
}

// Splits the parameter list at the commas of its own level (template arguments keep theirs).
QStringList SplitParameters(const QString& list) {
    QStringList parameters;
    int depth = 0;
    QString current;
    for (const QChar c : list) {
        if (c == QLatin1Char('<') || c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char('>') || c == QLatin1Char(')') || c == QLatin1Char(']'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            parameters.append(current.trimmed());
            current.clear();
            continue;
        }
        current.append(c);
    }
    if (!current.trimmed().isEmpty())
        parameters.append(current.trimmed());
    return parameters;
}

// "ns::Name(int, QString const&) (module+0x1f) [0x...]" becomes "Sub ns::Name( int, QString const& )".
QString Readable(const QString& frame) {
    const qsizetype open = frame.indexOf(QLatin1Char('('));
    if (open <= 0)
        return frame;
    // The demangled signature ends at the bracket that closes its parameter list.
    int depth = 0;
    qsizetype close = -1;
    for (qsizetype i = open; i < frame.size(); ++i) {
        if (frame[i] == QLatin1Char('('))
            ++depth;
        else if (frame[i] == QLatin1Char(')') && --depth == 0) {
            close = i;
            break;
        }
    }
    if (close < 0)
        return frame;
    const QString name = frame.left(open).trimmed();
    // An undemangled frame is "module(symbol+0x..)": its "name" is a path.
    if (name.contains(QLatin1Char('/')) || name.isEmpty())
        return frame;
    const QStringList parameters = SplitParameters(frame.mid(open + 1, close - open - 1));
    return QStringLiteral("Sub ") + name + QStringLiteral("( ") + parameters.join(QStringLiteral(", ")) +
           QStringLiteral(" )");
}

} // namespace

QStringList CleanStack(const framework::RuntimeException* error) {
    if (!error)
        throw framework::NilObjectException(QStringLiteral("RuntimeExceptionExtension.CleanStack: no error object"));
    QStringList lines;
    for (const QString& frame : error->Stack()) {
        if (IsStartupFrame(frame))
            continue;
        lines.append(Readable(frame));
    }
    return lines;
}

} // namespace RuntimeExceptionExtension
