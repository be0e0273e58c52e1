#pragma once

#include "common/controls/PopupMenuItem.h"

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;

// A popup menu control that stands in for several others: it shows one row, its caption, and a click opens a
// menu with one sub-menu per attached popup control, listing that control's rows with a check mark at its
// selected row. The choice is reported by Change (source control, row index); the owner applies it.
class MultiPopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit MultiPopupMenu(QWidget* parent = nullptr);

    // The control is referenced, not copied: its rows and selection are read again at every click.
    void AddMenu(QComboBox* menu, const QString& title);
    // Shows the text as the control's only row.
    void SetCaption(const QString& text);
    // The sub-menu of attached control i, filled into the given menu; items maps each row's action to its row.
    void GetMenu(int64_t i, QMenu& subMenu, QHash<QAction*, PopupMenuItem>& items) const;

    QList<QPointer<QComboBox>> mMenus;
    QStringList mMenuNames;

    // The composed menu pops up through here: tests install a hook that picks an action (or none) instead of
    // running the menu (an empty function removes it).
    using PopupHook = std::function<QAction*(QMenu& root, const QPoint& globalPosition)>;
    static PopupHook SetPopupHook(PopupHook hook);

    virtual void Event_Change() {}
    virtual bool Event_MouseDown(int x, int y);
    // Shows the composed menu when the release lies inside the control and raises Change for a chosen row.
    virtual bool Event_MouseUp(int x, int y);

signals:
    void Change(QComboBox* menu, qint64 index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showPopup() override {}
};
