#include "analyzer/app/MenuBarMac.h"

#include "analyzer/app/About.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/InteractiveHelp.h"
#include "analyzer/app/globals.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "common/dialogs/PageSetup.h"

#include <QAction>
#include <QMenu>

namespace {

// The text with its first letter as the keyboard mnemonic (Alt+letter), unless it has one.
QString WithMnemonic(const QString& text) { return text.contains(QLatin1Char('&')) ? text : QLatin1Char('&') + text; }

} // namespace

MenuBarMac::MenuBarMac(QWidget* parent) : QMenuBar(parent) {
    // The menu bar lives in the main window on this system, not in a bar of the desktop.
    setNativeMenuBar(false);
    FileMenu();
    HelpMenu();
}

void MenuBarMac::FileMenu() {
    mFileMenu = addMenu(WithMnemonic(Ravel_Strings1::Menu_File()));
    mFileMenu->setObjectName(QStringLiteral("FileMenu"));
    FilePageSetup = mFileMenu->addAction(WithMnemonic(Ravel_Strings1::kFilePageSetup()));
    FilePageSetup->setObjectName(QStringLiteral("FilePageSetup"));
    FilePageSetup->setMenuRole(QAction::NoRole);
    connect(FilePageSetup, &QAction::triggered, this, [] { App::DoPageSetup(true); });
    FileQuit = mFileMenu->addAction(QStringLiteral("&Quit"));
    FileQuit->setObjectName(QStringLiteral("FileQuit"));
    FileQuit->setMenuRole(QAction::QuitRole);
    FileQuit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(FileQuit, &QAction::triggered, this, [] { App::Quit(); });
}

void MenuBarMac::HelpMenu() {
    // On Linux desktops About stands in the Help menu, the last of the bar.
    mHelpMenu = addMenu(WithMnemonic(Ravel_Strings1::Menu_Help()));
    mHelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    MenuItemHelp = mHelpMenu->addAction(
        WithMnemonic(globals::GetApplicationNameForTitle() + QLatin1Char(' ') + Ravel_Strings1::IDS_Help()));
    MenuItemHelp->setObjectName(QStringLiteral("MenuItemHelp"));
    MenuItemHelp->setMenuRole(QAction::NoRole);
    connect(MenuItemHelp, &QAction::triggered, this,
            [] { Utils::DisplayHelpFile(QStringLiteral("INF_AdvancedAnalysis.htm")); });
    MenuItemAbout = mHelpMenu->addAction(WithMnemonic(Ravel_Strings1::MenuItem_About()));
    MenuItemAbout->setObjectName(QStringLiteral("MenuItemAbout"));
    MenuItemAbout->setMenuRole(QAction::AboutRole);
    connect(MenuItemAbout, &QAction::triggered, this, [] { About::DoModal(); });
}
