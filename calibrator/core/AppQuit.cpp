/*
 * Ends the program in order and turns an escaped exception into a message, an optional report and
 * a quit. Event_UnhandledException shows the error, calls the report hook if the user's consent
 * allows it, and then goes through DoQuit, which gives up the mutex, loads the LUTs through the
 * gamma tracker and ends the event loop. Event_Close takes down the shared objects. These three
 * catch what their steps throw, so a failure on the way out becomes a debug message.
 * GetExceptionData separately sorts an error into a fixed table.
 */
#include "calibrator/core/AppQuit.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/RuntimeExceptionExtension.h"
#include "calibrator/core/Utils.h"
#include "common/dialogs/NetbookControls.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/MonitorList.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QCoreApplication>

#include <cxxabi.h>

#include <array>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace App {

namespace {

ErrorReportHook gReportHook;

// The classification rows by class name; 9 is not used.
struct ExceptionRow {
    int64_t number;
    const char* name;
};
// UnknownException has to stay last, since RowOf falls back to the final row. The numbers are no
// indexes: with 9 left out, number 10 sits at index 8.
constexpr std::array<ExceptionRow, 20> kExceptionRows{{
    {1, "IllegalCastException"},
    {2, "InvalidParentException"},
    {3, "KeyNotFoundException"},
    {4, "KeyChainException"},
    {5, "NilObjectException"},
    {6, "OLEException"},
    {7, "OutOfBoundsException"},
    {8, "OutOfMemoryException"},
    {10, "RegExException"},
    {11, "RegistryAccessErrorException"},
    {12, "ShellNotRunningException"},
    {13, "StackOverflowException"},
    {14, "ThreadAlreadyRunningException"},
    {15, "TypeMismatchException"},
    {16, "UnsupportedFormatException"},
    {17, "XMLDOMException"},
    {18, "XMLException"},
    {19, "XMLReaderException"},
    {20, "EndException"},
    {21, "UnknownException"},
}};

// The row of the framework class an error belongs to: the system's own classes by their class name (letter case
// not significant, so "KeychainException" and "XMLDomException" find their rows), the standard library's by the
// kind of failure they stand for.
const ExceptionRow& RowOf(const std::exception* error) {
    // The reference points into the constant table, so it stays valid after the lambda is gone.
    const auto named = [](const char* name) -> const ExceptionRow& {
        for (const ExceptionRow& row : kExceptionRows)
            if (QString::fromLatin1(row.name).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return row;
        return kExceptionRows.back();
    };
    // A null error fails every cast and ends at UnknownException, number 21. The casts also match
    // derived classes, and a standard error of another kind, such as std::invalid_argument, gets
    // 21 as well.
    if (const auto* own = dynamic_cast<const framework::RuntimeException*>(error))
        return named(own->ClassName().toLatin1().constData());
    if (dynamic_cast<const std::bad_cast*>(error))
        return named("IllegalCastException");
    if (dynamic_cast<const std::bad_alloc*>(error))
        return named("OutOfMemoryException");
    if (dynamic_cast<const std::out_of_range*>(error))
        return named("OutOfBoundsException");
    return kExceptionRows.back();
}

QString ClassNameOf(const std::exception* error) {
    if (!error)
        return {};
    if (const auto* own = dynamic_cast<const framework::RuntimeException*>(error))
        return own->ClassName();
    int status = 0;
    // Dereferencing gives the dynamic type, so an std::out_of_range caught by its base still
    // yields its own name. The buffer comes from malloc and must be released with free; if
    // demangling fails, the raw type name is used.
    char* demangled = abi::__cxa_demangle(typeid(*error).name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : typeid(*error).name());
    std::free(demangled);
    return name;
}

} // namespace

void DoQuit() {
    // Quitting can be asked for more than once, for example by an exception that arrives while the
    // program is already ending.
    if (fQuitting)
        return;
    try {
        // Only a mutex this process has entered may be left.
        if (fMutex && fMutexEntered) {
            fMutex->Leave();
            fMutex.reset();
        }
        // Set before the LUTs are loaded, so a nested DoQuit during that work returns at once.
        fQuitting = true;
        // No report upload runs in this program, so none has to be told to stop.
        if (Globals::gGammaTracker)
            LoadAllLUTs(Globals::gGammaTracker);
    } catch (...) {
        Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.DoQuit-UnhandledException"));
    }
    // Stands outside the try block, so a failed step above does not keep the program running. The
    // call only tells the event loop to end; the code after DoQuit still runs.
    QCoreApplication::exit(0);
}

void Event_Close() {
    try {
        // Cleared first, so code that runs during the teardown finds no main window.
        mMainAppWindow = nullptr;
        // A monitor-list download still running is stopped before the objects it reaches go.
        MonitorList::FinishDownload(true);
        Globals::Destructor();
        // Deletion is left to the event loop, as one of the window's own events may still be in
        // progress; the pointer is dropped right away so nobody uses it meanwhile.
        if (mNetbookWind)
            mNetbookWind->deleteLater();
        mNetbookWind = nullptr;
    } catch (...) {
        Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.Close-UnhandledException"));
    }
}

QString UnhandledExceptionText(const QString& className, int64_t errorNumber, const QString& message,
                               const QStringList& stack) {
    const QChar end = QLatin1Char('\n');
    // Class X, number 7, message m and stack a, b give the lines "App.UnhandledException", "X",
    // "Error = 7", "Message = m", an empty line, "Stack", "a" and "b".
    return QStringLiteral("App.UnhandledException") + end + className + end + QStringLiteral("Error = ") +
           QString::number(errorNumber) + end + QStringLiteral("Message = ") + message + end + end +
           QStringLiteral("Stack") + end + stack.join(end);
}

bool ErrorReportAllowed() {
    // The consent is the answer to the first-run question; before that question no report goes out, whatever the
    // store holds.
    return Globals::SharingAllowed() && !Globals::gNewPrefs->GetValueBoolean(QStringLiteral("firstRun"));
}

ErrorReportHook SetErrorReportHook(ErrorReportHook hook) {
    // After the swap the parameter holds the former hook, which is what the caller gets back.
    std::swap(gReportHook, hook);
    return hook;
}

bool Event_UnhandledException(const std::exception* error) {
    try {
        const auto* own = dynamic_cast<const framework::RuntimeException*>(error);
        const QString className = ClassNameOf(error);
        // Errors from outside the framework carry no number and no stack, so they show 0 and an
        // empty list.
        const int64_t number = own ? own->ErrorNumber() : 0;
        QString message = own ? own->Message() : (error ? QString::fromUtf8(error->what()) : QString());
        const QStringList stack = own ? RuntimeExceptionExtension::CleanStack(own) : QStringList();
        framework::ShowMessageBox(UnhandledExceptionText(className, number, message, stack),
                                  framework::MessageIcon::Error);
        if (gReportHook && ErrorReportAllowed()) {
            // The replacement text goes only into the report; the box above has already shown the
            // message as it was, even if empty.
            if (message.isEmpty())
                message = QStringLiteral("UnhandledException");
            gReportHook({number, message, QStringLiteral("App.UnhandledException"), className, stack});
        }
    } catch (...) {
        Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.UnhandledException-UnhandledException"));
    }
    // Reached even when showing or reporting the error failed, so the program quits in either
    // case.
    DoQuit();
    return true;
}

bool GetExceptionData(const std::exception* error, int64_t& number, QString& name) {
    const ExceptionRow& row = RowOf(error);
    number = row.number;
    name = QString::fromLatin1(row.name);
    // True for EndException alone, but number and name are filled in every case: std::bad_alloc
    // gives 8, "OutOfMemoryException" and false.
    return row.number == 20;
}

} // namespace App
