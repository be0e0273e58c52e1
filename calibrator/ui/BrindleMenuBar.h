#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QString>

class QAction;
class QMenu;

// The base of the program's menu bars, which are built in code. Every menu and item has a name (its object
// name) under which the start-up finds it and the menu handlers are registered; choosing an item runs the handler
// of its name (MenuHandlers). Menus keep their items, and the bar its menus, in the order they were added.
class BrindleMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // plain item; separator (a plain item with caption "-"); and the three kinds that a platform with an
    // application menu shows there instead of in their own menu.
    enum class ItemKind { Plain, Separator, Preferences, Quit, ApplicationMenu };

    struct ItemSpec {
        QString name;
        ItemKind kind = ItemKind::Plain;
        QString caption;
        QKeySequence shortcut;
    };

    // The menu of that name, or none.
    QMenu* FindMenu(const QString& name) const;
    // The item of that name in the menu, or none.
    static QAction* FindItem(const QMenu* menu, const QString& name);
    // The kind an item was built as.
    static ItemKind KindOf(const QAction* item);

protected:
    explicit BrindleMenuBar(QWidget* parent = nullptr);

    // Appends one menu to the bar and fills it with the items, in order.
    QMenu* AddMenu(const QString& name, const QString& caption, const QList<ItemSpec>& items);
    // The Help menu, the same in every bar.
    void AddHelpMenu();
};
