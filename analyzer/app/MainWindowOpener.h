#pragma once

#include <functional>

class HelpPageView;
class QMainWindow;

// The analysis program's main window lives in a library above the shell. It registers how it is opened, found,
// stopped and released; start-up, the shared dialogs and the quit reach it only through these.
namespace App {

struct MainWindowOpener {
    std::function<QMainWindow*()> open;        // the single instance, made and opened on first use
    std::function<QMainWindow*()> existing;    // the instance, or none
    std::function<HelpPageView*()> helpViewer; // the instance's interactive-help viewer
    std::function<void()> stopRun;             // ends the run under way: workers stopped, the display corrected
    std::function<void()> release;             // destroys the instance
    std::function<bool()> mayQuit;             // asks about unsaved results: false keeps the program running
};

// Installs the opener; returns the previous one.
MainWindowOpener SetMainWindowOpener(MainWindowOpener opener);
// None without an opener.
QMainWindow* OpenMainWindow();
QMainWindow* ExistingMainWindow();
HelpPageView* MainWindowHelpViewer();
void StopMainWindowRun();
void ReleaseMainWindow();
// True without an opener or its question.
bool MainWindowMayQuit();

} // namespace App
