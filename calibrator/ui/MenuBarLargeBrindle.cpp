/*
 * Describes the bar's menus as item lists and hands them to the base's AddMenu, which creates the
 * actions and wires them to their handlers. Construction runs it all, so a finished object already
 * has its menus. Item names are the keys for lookups and handlers, so a renamed literal breaks
 * both links unless the other side changes too.
 */
#include "calibrator/ui/MenuBarLargeBrindle.h"

#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"

// The Command-key shortcuts are Control-key shortcuts here (on a Mac the same sequence means Command).
MenuBarLargeBrindle::MenuBarLargeBrindle(QWidget* parent) : BrindleMenuBar(parent) { Constructor(); }

// The call order is the bar order, and earlier titles choose their mnemonics first. Each call
// appends, so a second run would repeat the menus.
void MenuBarLargeBrindle::Constructor() {
    FileMenu();
    MenuTools();
    MenuHelp();
}

// Preferences and Quit carry their own kinds, which set their menu roles; Quit's kind also widens
// its shortcut to the whole application.
void MenuBarLargeBrindle::FileMenu() {
    AddMenu(QStringLiteral("FileMenu"), Tolva3_10_Strings::Menu_File(),
            {
                {QStringLiteral("MenuItemSaveTargetAs"), ItemKind::Plain, Tolva3_10_Strings::MenuItem_SaveTargetAs(),
                 QKeySequence(Qt::CTRL | Qt::Key_S)},
                {QStringLiteral("UntitledSeparator5"), ItemKind::Separator, {}, {}},
                {QStringLiteral("MenuItemPreferences"), ItemKind::Preferences,
                 Tolva3_10_Strings::MenuItem_Preferences(), QKeySequence(Qt::CTRL | Qt::Key_Comma)},
                {QStringLiteral("MenuItemRenameDisplay"),
                 ItemKind::Plain,
                 Tolva3_10_StringsCHANGED::MenuItem_RenameDisplay(),
                 {}},
                {QStringLiteral("UntitledItem"), ItemKind::Separator, {}, {}},
                {QStringLiteral("FileQuit"), ItemKind::Quit, Tolva3_10_Strings::MenuItem_Quit(),
                 QKeySequence(Qt::CTRL | Qt::Key_Q)},
            });
}

// The empty key sequences leave these items without a shortcut, so the keyboard reaches them by
// mnemonic.
void MenuBarLargeBrindle::MenuTools() {
    AddMenu(QStringLiteral("MenuTools"), Tolva3_10_Strings::Menu_Tools(),
            {
                {QStringLiteral("MenuItemCurves"), ItemKind::Plain, Tolva3_10_Strings::MenuItem_Curves(), {}},
                {QStringLiteral("MenuItemInformation"), ItemKind::Plain, Tolva3_10_Strings::MenuItem_Information(), {}},
                {QStringLiteral("MenuItemColorimeter"), ItemKind::Plain, Tolva3_10_Strings::MenuItem_Colorimeter(), {}},
                {QStringLiteral("MenuItemHistory"), ItemKind::Plain, Tolva3_10_Strings::MenuItem_History(), {}},
                {QStringLiteral("MenuItemValidate"), ItemKind::Plain, Tolva3_10_Strings::MenuItem_Validate(), {}},
                {QStringLiteral("UntitledSeparator0"), ItemKind::Separator, {}, {}},
                {QStringLiteral("MenuItemEditCurves"), ItemKind::Plain, Tolva3_10_Strings::MenuItem_EditCurves(), {}},
            });
}

void MenuBarLargeBrindle::MenuHelp() { AddHelpMenu(); }
