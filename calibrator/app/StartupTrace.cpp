/*
 * An application-wide event filter compares the receiver of each show event with the main window,
 * then prints the clock reading beside the splash wait stored earlier.
 */
#include "calibrator/app/StartupTrace.h"

#include "calibrator/state/App.h"

#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

// Stays zero, and is printed as zero, when no wait was noted before the show.
std::chrono::nanoseconds gSplashWait{0};

} // namespace

void StartupTrace::InstallIfAsked(QObject* application) {
    if (qEnvironmentVariableIsEmpty("TAMSIN_STARTUP_TRACE"))
        return;
    application->installEventFilter(new StartupTrace(application));
}

void StartupTrace::NoteSplashWait(std::chrono::nanoseconds wait) { gSplashWait = wait; }

bool StartupTrace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == App::mMainAppWindow.data()) {
        const auto shown = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("startup-trace shown-ns=%lld splash-wait-ns=%lld\n",
                    static_cast<long long>(std::chrono::nanoseconds(shown).count()),
                    static_cast<long long>(gSplashWait.count()));
        // Output to a pipe is buffered, so without the flush a bench could get the line late.
        std::fflush(stdout);
        // One line per run: the filter leaves once it has seen the first show.
        deleteLater();
    }
    return false;
}
