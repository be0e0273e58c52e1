/*
 * Turns a program mode into an installed menu bar. Install asks Create for the bar, looks its
 * menus and items up by object name to fill the Globals references, recaptions the Help item, then
 * hands the bar to the main window. Menus are looked up before items, because the item table reads
 * the menu references just stored.
 */
#include "calibrator/ui/AppMenuBar.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/ui/MenuBarLargeBrindle.h"
#include "calibrator/ui/MenuBarMediumMacBrindle.h"
#include "calibrator/ui/MenuBarSmallMacBrindle.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace AppMenuBar {

// The braces carry the int64_t into the enum, so a mode with no case here, such as 7 or -1,
// reaches default and gets the small bar; the result is never null.
std::unique_ptr<BrindleMenuBar> Create(int64_t programMode) {
    switch (App::ProgramMode{programMode}) {
    case App::ProgramMode::Large:
        return std::make_unique<MenuBarLargeBrindle>();
    case App::ProgramMode::Medium:
        return std::make_unique<MenuBarMediumMacBrindle>();
    default:
        return std::make_unique<MenuBarSmallMacBrindle>();
    }
}

BrindleMenuBar* Install(QMainWindow& mainWindow) {
    // Until release() below, the unique_ptr owns the bar, so an exception on the way frees it and
    // leaves the window's present bar in place.
    std::unique_ptr<BrindleMenuBar> bar = Create(Utils::AppFlavor());

    Globals::FileMenu = bar->FindMenu(QStringLiteral("FileMenu"));
    Globals::MenuAction = bar->FindMenu(QStringLiteral("MenuAction"));
    Globals::MenuTools = bar->FindMenu(QStringLiteral("MenuTools"));
    Globals::MenuGo = bar->FindMenu(QStringLiteral("MenuGo"));
    Globals::MenuHelp = bar->FindMenu(QStringLiteral("MenuHelp"));

    // Items of a menu the bar lacks stay unset.
    const struct {
        QPointer<QAction>* global;
        const QPointer<QMenu>* menu;
        const char* name;
    } items[] = {
        {&Globals::MenuItemConsole, &Globals::MenuAction, "MenuItemConsole"},
        {&Globals::MenuItemAssistant, &Globals::MenuAction, "MenuItemAssistant"},
        {&Globals::MenuItemCalibrationOn, &Globals::MenuAction, "MenuItemCalibrationOn"},
        {&Globals::MenuItemCalibrationOff, &Globals::MenuAction, "MenuItemCalibrationOff"},
        {&Globals::MenuItemMatchDisplays, &Globals::MenuAction, "MenuItemMatchDisplays"},
        {&Globals::MenuItemEditDisplayInformation, &Globals::MenuGo, "MenuItemEditDisplayInformation"},
        {&Globals::MenuItemGoCheckCalibration, &Globals::MenuGo, "MenuItemGoCheckCalibration"},
        {&Globals::MenuItemGoCurrentSettings, &Globals::MenuGo, "MenuItemGoCurrentSettings"},
        {&Globals::MenuItemGoVediRezibration, &Globals::MenuGo, "MenuItemGoVediRezibration"},
        {&Globals::MenuItemGoSelectDisplay, &Globals::MenuGo, "MenuItemGoSelectDisplay"},
        {&Globals::MenuItemGoSelectTarget, &Globals::MenuGo, "MenuItemGoSelectTarget"},
        {&Globals::MenuItemGoBeforeAfter, &Globals::MenuGo, "MenuItemGoBeforeAfter"},
        {&Globals::MenuItemHelp, &Globals::MenuHelp, "MenuItemHelp"},
    };
    // FindItem returns null for a null menu, so a bar without MenuGo clears that menu's item
    // references instead of keeping old ones.
    for (const auto& item : items)
        *item.global = BrindleMenuBar::FindItem(*item.menu, QString::fromLatin1(item.name));

    // This must follow the loop, which sets MenuItemHelp. The item already sits in its menu, so
    // SetItemCaption also chooses the Help menu's mnemonics again.
    if (Globals::MenuItemHelp)
        BrindleMenuBar::SetItemCaption(Globals::MenuItemHelp, Utils::GetApplicationName(false) + QLatin1Char(' ') +
                                                                  Tolva3_10_Strings::IDS_Help());

    BrindleMenuBar* installed = bar.release();
    mainWindow.setMenuBar(installed); // the window owns the bar from here on
    App::fMbar = installed;
    return installed;
}

} // namespace AppMenuBar
