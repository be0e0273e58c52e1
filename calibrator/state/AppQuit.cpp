#include "calibrator/state/AppQuit.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "common/network/ShareInfo.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/MonitorList.h"
#include "common/shell/ProgramShell.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QCoreApplication>

#include <array>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace App {

namespace {

ErrorReportHook gReportHook;
std::function<void()> gCloseWindows;

// The classification rows by class name; 9 is not used.
struct ExceptionRow {
    int64_t number;
    const char* name;
};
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
    const auto named = [](const char* name) -> const ExceptionRow& {
        for (const ExceptionRow& row : kExceptionRows)
            if (QString::fromLatin1(row.name).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return row;
        return kExceptionRows.back();
    };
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

} // namespace

void DoQuit() {
    if (fQuitting)
        return;
    try {
        ProgramShell::LeaveSingleInstance(fMutex, fMutexEntered);
        fQuitting = true;
        // Report uploads still running are told to stop and waited for a little.
        ShareInfo::CleanUpThreads();
        if (Globals::gGammaTracker)
            LoadAllLUTs(Globals::gGammaTracker);
    } catch (...) {
        Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.DoQuit-UnhandledException"));
    }
    QCoreApplication::exit(0);
}

void Event_Close() {
    try {
        mMainAppWindow.clear();
        // A monitor-list download still running is stopped before the objects it reaches go.
        MonitorList::FinishDownload(true);
        Globals::Destructor();
        if (gCloseWindows)
            gCloseWindows();
    } catch (...) {
        Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.Close-UnhandledException"));
    }
}

bool ErrorReportAllowed() {
    // The consent is the answer to the first-run question; before that question no report goes out, whatever the
    // store holds.
    return Globals::SharingAllowed() && !Globals::gNewPrefs->GetValueBoolean(PrefKeys::kFirstRun);
}

void SetCloseWindows(std::function<void()> close) { gCloseWindows = std::move(close); }

ErrorReportHook SetErrorReportHook(ErrorReportHook hook) {
    std::swap(gReportHook, hook);
    return hook;
}

bool Event_UnhandledException(const std::exception* error) {
    try {
        const ErrorReport report = ProgramShell::ShowUnhandledError(error);
        if (gReportHook && ErrorReportAllowed())
            gReportHook(report);
    } catch (...) {
        Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.UnhandledException-UnhandledException"));
    }
    DoQuit();
    return true;
}

bool GetExceptionData(const std::exception* error, int64_t& number, QString& name) {
    const ExceptionRow& row = RowOf(error);
    number = row.number;
    name = QString::fromLatin1(row.name);
    return row.number == 20;
}

} // namespace App
