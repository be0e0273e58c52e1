#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The analysis program's menu bar, built in code: one File menu with About, Page Setup... and Quit (Ctrl+Q), in
// this order, their texts in the language of the moment the bar is built. The items carry the names of their
// handlers: "MenuItemAbout" opens a new About window modally, "FilePageSetup" runs the page setup, "FileQuit"
// quits.
class MenuBarMac : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBarMac(QWidget* parent = nullptr);

    void FileMenu();

    QMenu* mFileMenu = nullptr;
    QAction* MenuItemAbout = nullptr;
    QAction* FilePageSetup = nullptr;
    QAction* FileQuit = nullptr;
};
