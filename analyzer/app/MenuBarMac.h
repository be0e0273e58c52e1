#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The analysis program's menu bar, built in code: a File menu with Page Setup... and Quit (Ctrl+Q) and a Help menu
// with the program's help ("INF_Welcome.htm" in the help viewer) and About, their texts in the language of the moment
// the bar is built, each with its first letter as the keyboard mnemonic. The items carry the names of their handlers:
// "MenuItemAbout" opens a new About window modally, "FilePageSetup" runs the page setup, "FileQuit" quits (App::Quit,
// which asks about unsaved results first).
class MenuBarMac : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBarMac(QWidget* parent = nullptr);

    void FileMenu();
    void HelpMenu();

    QMenu* mFileMenu = nullptr;
    QMenu* mHelpMenu = nullptr;
    QAction* MenuItemHelp = nullptr;
    QAction* MenuItemAbout = nullptr;
    QAction* FilePageSetup = nullptr;
    QAction* FileQuit = nullptr;
};
