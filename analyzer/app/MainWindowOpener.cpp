/*
 * Forwards calls from the shell to whatever functions the main window's library has registered.
 * Each function is tested on its own, so a partly filled opener works too.
 */
#include "analyzer/app/MainWindowOpener.h"

#include <utility>

namespace App {

namespace {

MainWindowOpener gOpener;

} // namespace

MainWindowOpener SetMainWindowOpener(MainWindowOpener opener) {
    std::swap(gOpener, opener);
    return opener;
}

QMainWindow* OpenMainWindow() { return gOpener.open ? gOpener.open() : nullptr; }

QMainWindow* ExistingMainWindow() { return gOpener.existing ? gOpener.existing() : nullptr; }

HelpPageView* MainWindowHelpViewer() { return gOpener.helpViewer ? gOpener.helpViewer() : nullptr; }

void StopMainWindowRun() {
    if (gOpener.stopRun)
        gOpener.stopRun();
}

void ReleaseMainWindow() {
    if (gOpener.release)
        gOpener.release();
}

// With nothing to ask, quitting must not be blocked, so a missing question counts as yes.
bool MainWindowMayQuit() { return !gOpener.mayQuit || gOpener.mayQuit(); }

} // namespace App
