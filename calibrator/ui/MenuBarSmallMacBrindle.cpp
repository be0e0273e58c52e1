/*
 * Builds a bar of two menus during construction, its own MenuGo list and the shared Help menu,
 * both through the base's AddMenu.
 */
#include "calibrator/ui/MenuBarSmallMacBrindle.h"

#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"

MenuBarSmallMacBrindle::MenuBarSmallMacBrindle(QWidget* parent) : BrindleMenuBar(parent) { Constructor(); }

// With no FileMenu on this bar, the preferences and rename items sit in MenuGo, and there is no
// Quit item.
void MenuBarSmallMacBrindle::Constructor() {
    MenuGo();
    MenuHelp();
}

// Of the MenuGo items that AppMenuBar::Install looks up, only MenuItemGoVediRezibration is in this
// list, so the other references become null.
void MenuBarSmallMacBrindle::MenuGo() {
    AddMenu(QStringLiteral("MenuGo"), Tolva3_10_Strings::Menu_Go(),
            {
                {QStringLiteral("MenuItemGoVediRezibration"),
                 ItemKind::Plain,
                 Tolva3_10_Strings::MenuItem_GoVediRezibration(),
                 {}},
                {QStringLiteral("UntitledSeparator3"), ItemKind::Separator, {}, {}},
                {QStringLiteral("MenuItemPreferences"), ItemKind::Preferences,
                 Tolva3_10_Strings::MenuItem_Preferences(), QKeySequence(Qt::CTRL | Qt::Key_Comma)},
                {QStringLiteral("MenuItemRenameDisplay"),
                 ItemKind::Plain,
                 Tolva3_10_StringsCHANGED::MenuItem_RenameDisplay(),
                 {}},
            });
}

void MenuBarSmallMacBrindle::MenuHelp() { AddHelpMenu(); }
