#include "analyzer/app/AppQuit.h"

#include "analyzer/app/App.h"
#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/globals.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/shell/ProgramShell.h"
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
        ProgramShell::LeaveSingleInstance(fMutex, fMutexEntered);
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

bool MayQuit() { return MainWindowMayQuit(); }

void Quit() {
    if (MayQuit())
        DoQuit();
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
    return globals::gNewPrefs && globals::gNewPrefs->GetValueBoolean(PrefKeys::kShareInformation);
}

bool Event_UnhandledException(const std::exception* error) {
    try {
        const ProgramShell::ErrorReport shown = ProgramShell::ShowUnhandledError(error);
        if (gHooks.sendErrorReport && ErrorReportAllowed())
            gHooks.sendErrorReport({shown, globals::gGamma.get()});
    } catch (...) {
    }
    DoQuit();
    return true;
}

} // namespace App
