#include "analyzer/app/MenuBarMac.h"

#include "analyzer/app/About.h"
#include "common/dialogs/PageSetup.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/texts/Ravel_Strings1.h"

#include <QAction>
#include <QMenu>

MenuBarMac::MenuBarMac(QWidget* parent) : QMenuBar(parent) {
    // The menu bar lives in the main window on this system, not in a bar of the desktop.
    setNativeMenuBar(false);
    FileMenu();
}

void MenuBarMac::FileMenu() {
    mFileMenu = addMenu(Ravel_Strings1::Menu_File());
    mFileMenu->setObjectName(QStringLiteral("FileMenu"));
    const auto item = [this](QAction*& action, const QString& name, const QString& text) {
        action = mFileMenu->addAction(text);
        action->setObjectName(name);
    };
    item(MenuItemAbout, QStringLiteral("MenuItemAbout"), Ravel_Strings1::MenuItem_About());
    MenuItemAbout->setMenuRole(QAction::AboutRole);
    connect(MenuItemAbout, &QAction::triggered, this, [] { About::DoModal(); });
    item(FilePageSetup, QStringLiteral("FilePageSetup"), Ravel_Strings1::kFilePageSetup());
    FilePageSetup->setMenuRole(QAction::NoRole);
    connect(FilePageSetup, &QAction::triggered, this, [] { App::DoPageSetup(true); });
    item(FileQuit, QStringLiteral("FileQuit"), QStringLiteral("&Quit"));
    FileQuit->setMenuRole(QAction::QuitRole);
    FileQuit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(FileQuit, &QAction::triggered, this, [] { App::DoQuit(); });
}
