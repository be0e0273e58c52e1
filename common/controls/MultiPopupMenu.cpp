/*
 * Builds a two-level menu from the attached combo boxes at each click and reports the chosen row.
 * A mouse release reaches Event_MouseUp, which lets GetMenu fill one sub-menu per source and
 * collect a map from action to source row. The menu then runs, through the hook if one is set, and
 * the action it returns is looked up in that map to raise Change.
 */
#include "common/controls/MultiPopupMenu.h"

#include "common/controls/MenuSeparators.h"

#include <QMenu>
#include <QMouseEvent>

namespace {
MultiPopupMenu::PopupHook& Hook() {
    // One hook serves every control of the process; it starts out empty, which means the real menu
    // runs.
    static MultiPopupMenu::PopupHook hook;
    return hook;
}
} // namespace

MultiPopupMenu::MultiPopupMenu(QWidget* parent) : QComboBox(parent) {
    // The control's own selection changes are consumed here; they never raise Change.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { Event_Change(); });
}

MultiPopupMenu::PopupHook MultiPopupMenu::SetPopupHook(PopupHook hook) {
    PopupHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void MultiPopupMenu::AddMenu(QComboBox* menu, const QString& title) {
    mMenus.append(menu);
    mMenuNames.append(title);
}

void MultiPopupMenu::SetCaption(const QString& text) {
    clear();
    addItem(text);
    setCurrentIndex(0);
}

void MultiPopupMenu::GetMenu(int64_t i, QMenu& subMenu, QHash<QAction*, PopupMenuItem>& items) const {
    // An index out of range and a destroyed source both read as null here; the sub-menu then stays
    // without rows.
    QComboBox* source = mMenus.value(qsizetype(i));
    subMenu.setTitle(mMenuNames.value(qsizetype(i)));
    if (!source)
        return;
    for (int j = 0; j < source->count(); ++j) {
        // A separator row of the source menu is a line here too, never a row to choose.
        if (MenuSeparators::IsSeparator(source->itemText(j))) {
            subMenu.addSeparator();
            continue;
        }
        QAction* action = subMenu.addAction(source->itemText(j));
        if (j == source->currentIndex() && !source->isHidden()) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The index j counts separator rows too, so it can be used directly as a row of the
        // source.
        items.insert(action, PopupMenuItem{j, source});
    }
}

bool MultiPopupMenu::Event_MouseDown(int, int) { return true; }

bool MultiPopupMenu::Event_MouseUp(int x, int y) {
    // The right and bottom edges are exclusive: a control 120 wide takes x from 0 to 119.
    if (x < 0 || x >= width() || y < 0 || y >= height())
        return false;
    QMenu root;
    QHash<QAction*, PopupMenuItem> items;
    for (qsizetype i = 0; i < mMenus.size(); ++i) {
        auto* subMenu = new QMenu(&root);
        GetMenu(i, *subMenu, items);
        root.addMenu(subMenu);
    }
    const QPoint at = mapToGlobal(QPoint(0, height()));
    QAction* chosen = Hook() ? Hook()(root, at) : root.exec(at);
    if (!chosen)
        return false;
    const auto found = items.constFind(chosen);
    // The guarded pointer is tested because the source may have been destroyed while the menu was
    // open.
    if (found != items.constEnd() && found->Menu)
        emit Change(found->Menu.data(), found->Index);
    return false;
}

void MultiPopupMenu::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (Event_MouseDown(p.x(), p.y()))
        event->accept();
    else
        QComboBox::mousePressEvent(event);
}

void MultiPopupMenu::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Event_MouseUp(p.x(), p.y());
    event->accept();
}
