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
// Keyboard access: every menu title and item gets a mnemonic, unique within its bar or menu (Alt+letter opens a
// menu, the letter chooses an item of an open menu), and F10 opens the first menu.
class BrindleMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // plain item; separator (a line, without caption); and the three kinds that a platform with an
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
    // Gives an item of one of the bar's menus a new caption; the menu's mnemonics are chosen again.
    static void SetItemCaption(QAction* item, const QString& caption);
    // The captions with a mnemonic marker ("&") each, in order: the first letter or digit that begins a word and
    // no earlier caption has taken, else the first such character anywhere in it; none when every one is taken.
    // A "&" of a caption itself is kept as "&&"; empty captions stay empty.
    static QStringList WithMnemonics(const QStringList& captions);
    // Opens the first menu.
    void OpenFirstMenu();

protected:
    explicit BrindleMenuBar(QWidget* parent = nullptr);

    // Appends one menu to the bar and fills it with the items, in order.
    QMenu* AddMenu(const QString& name, const QString& caption, const QList<ItemSpec>& items);
    // The Help menu, the same in every bar.
    void AddHelpMenu();
};
