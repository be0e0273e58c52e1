/*
 * Builds menus from item lists and keeps their captions, mnemonics and handlers consistent.
 * AddMenu creates a menu with its actions, stores plain captions and kinds as dynamic properties,
 * and connects each non-separator item to MenuHandlers::Invoke under its name. The displayed texts
 * are derived: MarkMnemonics reads the stored captions, passes them through WithMnemonics and
 * writes the marked results back. A caption change therefore goes through SetItemCaption, which
 * updates the property first.
 */
#include "calibrator/ui/BrindleMenuBar.h"

#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/ui/MenuHandlers.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QShortcut>

namespace {
constexpr const char* kKindProperty = "menuItemKind";
// The caption an item or menu was given, without its mnemonic marker.
constexpr const char* kCaptionProperty = "menuCaption";

// The plain captions of the actions (menus of the bar, or items of a menu) marked anew.
void MarkMnemonics(const QList<QAction*>& actions) {
    // The captions come from the property, since the shown text already holds markers and a second
    // pass would double them to "&&". Separators add an empty string, so marked[i] still belongs
    // to actions[i].
    QStringList captions;
    for (const QAction* action : actions)
        captions << (action->isSeparator() ? QString() : action->property(kCaptionProperty).toString());
    const QStringList marked = BrindleMenuBar::WithMnemonics(captions);
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (!actions[i]->isSeparator())
            actions[i]->setText(marked[i]);
    }
}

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

BrindleMenuBar::BrindleMenuBar(QWidget* parent) : QMenuBar(parent) {
    // F10 opens the first menu of the window that holds the bar.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &BrindleMenuBar::OpenFirstMenu);
}

// A bar without menus has no entry to activate, so F10 then does nothing.
void BrindleMenuBar::OpenFirstMenu() {
    const QList<QAction*> entries = actions();
    if (!entries.isEmpty())
        setActiveAction(entries.first());
}

// Captions choose in turn, so earlier ones have the first pick: "Save", "Settings" become "&Save",
// "S&ettings". Letters are compared case-folded, so "S" and "s" count as one.
QStringList BrindleMenuBar::WithMnemonics(const QStringList& captions) {
    QSet<QChar> taken;
    QStringList marked;
    for (const QString& caption : captions) {
        const auto free = [&taken, &caption](qsizetype i) {
            return caption[i].isLetterOrNumber() && !taken.contains(caption[i].toCaseFolded());
        };
        qsizetype at = -1;
        for (qsizetype i = 0; i < caption.size() && at < 0; ++i) {
            if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && free(i))
                at = i;
        }
        // This pass does work only when no word start was free; otherwise at is already set and
        // the loop ends at once.
        for (qsizetype i = 0; i < caption.size() && at < 0; ++i) {
            if (free(i))
                at = i;
        }
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == at)
                text += QLatin1Char('&');
            // A literal "&" is doubled so that Qt shows it: "R&D" becomes "&R&&D".
            text += caption[i] == QLatin1Char('&') ? QStringLiteral("&&") : QString(caption[i]);
        }
        if (at >= 0)
            taken.insert(caption[at].toCaseFolded());
        marked << text;
    }
    return marked;
}

void BrindleMenuBar::SetItemCaption(QAction* item, const QString& caption) {
    // The property must be set before MarkMnemonics reads it. An item with no QMenu among its
    // parents keeps the unmarked caption.
    item->setProperty(kCaptionProperty, caption);
    item->setText(caption);
    for (QObject* owner = item->parent(); owner; owner = owner->parent()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            MarkMnemonics(menu->actions());
            return;
        }
    }
}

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

// An item without the property reads as 0, which is Plain.
BrindleMenuBar::ItemKind BrindleMenuBar::KindOf(const QAction* item) {
    return static_cast<ItemKind>(item->property(kKindProperty).toInt());
}

// The name must be new to the bar: items are added through FindMenu(name), which returns the first
// match, so a repeated name would send them to the earlier menu.
QMenu* BrindleMenuBar::AddMenu(const QString& name, const QString& caption, const QList<ItemSpec>& items) {
    auto* menu = new QMenu(caption, this);
    menu->menuAction()->setProperty(kCaptionProperty, caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setVisible(true);
    menu->menuAction()->setEnabled(true);
    addMenu(menu);

    for (const ItemSpec& spec : items) {
        const bool separator = spec.kind == ItemKind::Separator;
        auto* item = new QAction(separator ? QString() : spec.caption, menu);
        item->setProperty(kCaptionProperty, separator ? QString() : spec.caption);
        item->setObjectName(spec.name);
        item->setProperty(kKindProperty, static_cast<int>(spec.kind));
        item->setSeparator(separator);
        item->setMenuRole(RoleOf(spec.kind));
        item->setVisible(true);
        item->setEnabled(true);
        if (!separator) {
            item->setShortcut(spec.shortcut);
            // Quit answers its keys in every window of the program, the tool windows included.
            if (spec.kind == ItemKind::Quit)
                item->setShortcutContext(Qt::ApplicationShortcut);
            // The connection keeps its own copy of the name, because the items list may be gone by
            // the time the user chooses an item.
            const QString itemName = spec.name;
            connect(item, &QAction::triggered, item, [itemName] { MenuHandlers::Invoke(itemName); });
        }
        FindMenu(name)->addAction(item);
    }
    // Marking waits until the items are in, since each letter depends on the captions before it.
    // The bar's titles are marked again for the new menu; earlier titles keep their letters, as
    // they choose first.
    MarkMnemonics(menu->actions());
    MarkMnemonics(actions());
    return menu;
}

// MenuItemHelp starts with the plain caption; AppMenuBar::Install later puts the application name
// in front.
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
