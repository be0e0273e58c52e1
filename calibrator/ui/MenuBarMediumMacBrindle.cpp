/*
 * Builds a bar of two menus during construction, from a File item list and the shared Help menu,
 * through the base's AddMenu.
 */
#include "calibrator/ui/MenuBarMediumMacBrindle.h"

#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"

MenuBarMediumMacBrindle::MenuBarMediumMacBrindle(QWidget* parent) : BrindleMenuBar(parent) { Constructor(); }

// FindMenu returns null on this bar for MenuTools and MenuGo, so AppMenuBar::Install leaves the
// references to those menus unset.
void MenuBarMediumMacBrindle::Constructor() {
    FileMenu();
    MenuHelp();
}

// Only Preferences and Quit have shortcuts; the rename item has none.
void MenuBarMediumMacBrindle::FileMenu() {
    AddMenu(QStringLiteral("FileMenu"), Tolva3_10_Strings::Menu_File(),
            {
                {QStringLiteral("MenuItemPreferences"), ItemKind::Preferences,
                 Tolva3_10_Strings::MenuItem_Preferences(), QKeySequence(Qt::CTRL | Qt::Key_Comma)},
                {QStringLiteral("MenuItemRenameDisplay"),
                 ItemKind::Plain,
                 Tolva3_10_StringsCHANGED::MenuItem_RenameDisplay(),
                 {}},
                {QStringLiteral("UntitledSeparator"), ItemKind::Separator, {}, {}},
                {QStringLiteral("FileQuit"), ItemKind::Quit, Tolva3_10_Strings::MenuItem_Quit(),
                 QKeySequence(Qt::CTRL | Qt::Key_Q)},
            });
}

void MenuBarMediumMacBrindle::MenuHelp() { AddHelpMenu(); }
