#include "analyzer/app/AppQuit.h"

#include "analyzer/app/App.h"
#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/globals.h"
#include "common/dialogs/UnhandledError.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCoreApplication>

#include <utility>

namespace App {

namespace {

ReportHooks gHooks;

// A test switches the display's correction off while it measures; whatever ends the program then, the display
// gets its correction back and its LUT from its profile.
void RestoreUncorrectedDisplays() {
    const auto restore = [](const std::shared_ptr<Lutrix>& display) {
        if (display && !display->IsGammaOn()) {
            display->GammaOn();
            LoadLUTFromProfile(display);
        }
    };
    restore(globals::gGamma);
    if (globals::gGammaTracker)
        for (auto display = globals::gGammaTracker->GetFirstGammaObject(); display;
             display = globals::gGammaTracker->GetNextGammaObject(display))
            restore(display);
}

} // namespace

void DoQuit() {
    try {
        if (fMutex && fMutexEntered) {
            fMutex->Leave();
            fMutex.reset();
        }
        fQuitting = true;
        // A run under way ends first: its workers stop touching the display before it is put back.
        StopMainWindowRun();
        RestoreUncorrectedDisplays();
        if (gHooks.cleanUpThreads)
            gHooks.cleanUpThreads();
    } catch (...) {
    }
    QCoreApplication::exit(0);
}

void Event_Close() {
    try {
        globals::Destructor();
    } catch (...) {
    }
}

ReportHooks SetReportHooks(ReportHooks hooks) {
    std::swap(gHooks, hooks);
    return hooks;
}

bool ErrorReportAllowed() {
    return globals::gNewPrefs && globals::gNewPrefs->GetValueBoolean(QStringLiteral("shareInformation"));
}

bool Event_UnhandledException(const std::exception* error) {
    try {
        UnhandledError::Description d = UnhandledError::Describe(error);
        framework::ShowMessageBox(UnhandledError::UnhandledExceptionText(d.className, d.number, d.message, d.stack),
                                  framework::MessageIcon::Error);
        if (gHooks.sendErrorReport && ErrorReportAllowed()) {
            if (d.message.isEmpty())
                d.message = QStringLiteral("UnhandledException");
            gHooks.sendErrorReport({d.number, d.message, QStringLiteral("App.UnhandledException"), d.className, d.stack,
                                    d.rawStack, globals::gGamma.get()});
        }
    } catch (...) {
    }
    DoQuit();
    return true;
}

} // namespace App
