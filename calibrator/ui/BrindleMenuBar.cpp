#include "calibrator/ui/BrindleMenuBar.h"

#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/ui/MenuHandlers.h"

#include <QAction>
#include <QMenu>

namespace {
constexpr const char* kKindProperty = "menuItemKind";

QAction::MenuRole RoleOf(BrindleMenuBar::ItemKind kind) {
    switch (kind) {
    case BrindleMenuBar::ItemKind::Preferences:
        return QAction::PreferencesRole;
    case BrindleMenuBar::ItemKind::Quit:
        return QAction::QuitRole;
    case BrindleMenuBar::ItemKind::ApplicationMenu:
        return QAction::ApplicationSpecificRole;
    case BrindleMenuBar::ItemKind::Plain:
    case BrindleMenuBar::ItemKind::Separator:
        break;
    }
    // Plain items stay where they were added, whatever their caption says.
    return QAction::NoRole;
}
} // namespace

BrindleMenuBar::BrindleMenuBar(QWidget* parent) : QMenuBar(parent) {}

QMenu* BrindleMenuBar::FindMenu(const QString& name) const {
    for (QAction* entry : actions()) {
        if (QMenu* menu = entry->menu(); menu && menu->objectName() == name)
            return menu;
    }
    return nullptr;
}

QAction* BrindleMenuBar::FindItem(const QMenu* menu, const QString& name) {
    if (!menu)
        return nullptr;
    for (QAction* item : menu->actions()) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

BrindleMenuBar::ItemKind BrindleMenuBar::KindOf(const QAction* item) {
    return static_cast<ItemKind>(item->property(kKindProperty).toInt());
}

QMenu* BrindleMenuBar::AddMenu(const QString& name, const QString& caption, const QList<ItemSpec>& items) {
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setVisible(true);
    menu->menuAction()->setEnabled(true);
    addMenu(menu);

    for (const ItemSpec& spec : items) {
        const bool separator = spec.kind == ItemKind::Separator;
        auto* item = new QAction(separator ? QStringLiteral("-") : spec.caption, menu);
        item->setObjectName(spec.name);
        item->setProperty(kKindProperty, static_cast<int>(spec.kind));
        item->setSeparator(separator);
        item->setMenuRole(RoleOf(spec.kind));
        item->setVisible(true);
        item->setEnabled(true);
        if (!separator) {
            item->setShortcut(spec.shortcut);
            const QString itemName = spec.name;
            connect(item, &QAction::triggered, item, [itemName] { MenuHandlers::Invoke(itemName); });
        }
        FindMenu(name)->addAction(item);
    }
    return menu;
}

void BrindleMenuBar::AddHelpMenu() {
    AddMenu(QStringLiteral("MenuHelp"), Tolva3_10_Strings::Menu_Help(),
            {
                {QStringLiteral("MenuItemHelp"), ItemKind::Plain, Tolva3_10_Strings::IDS_Help(), {}},
                {QStringLiteral("MenuItemWhatsNew"), ItemKind::Plain, BrindleStrings::kWhatsNew(), {}},
                {QStringLiteral("MenuItemVideoHelp"),
                 ItemKind::Plain,
                 Tolva3_10_StringsCHANGED::MenuItem_PlayIntroductionVideo(),
                 {}},
                {QStringLiteral("MenuItemAbout"), ItemKind::ApplicationMenu, Tolva3_10_Strings::MenuItem_About(), {}},
                {QStringLiteral("MenuItemSoftwareUpdate"),
                 ItemKind::ApplicationMenu,
                 Tolva3_10_Strings::MenuItem_SoftwareUpdate(),
                 {}},
            });
}
