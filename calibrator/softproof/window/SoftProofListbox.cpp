/*
 * Shows the image names as a flat tree of one column and passes what the user does with it to the
 * owning window. Hover, enter and leave events run the base class first and then call the owner.
 * Drops skip the base class: the shared drop rule answers the drag and the accepted paths go to
 * the owner, so a drop adds no row by itself and rows change through SetRows. Without an owner the
 * list still paints its stripes and ignores the rest.
 */
#include "calibrator/softproof/window/SoftProofListbox.h"

#include "calibrator/softproof/window/SoftProofDialog.h"
#include "calibrator/softproof/window/SoftProofDrops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace softproof {

namespace {

// Rows 24 pixels high.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(24);
        return size;
    }
};

} // namespace

SoftProofListbox::SoftProofListbox(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    // The view does not take ownership of a delegate; the list as its parent deletes it.
    setItemDelegate(new RowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    // Without tracking, move events would come only while a button is held, and hovering would
    // report nothing.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::Box);
}

QColor SoftProofListbox::RowColour(int row) { return row % 2 == 0 ? QColor(255, 255, 255) : QColor(243, 246, 250); }

int SoftProofListbox::RowFromXY(int x, int y) const {
    const QModelIndex index = indexAt(QPoint(x, y));
    return index.isValid() ? index.row() : -1;
}

// A row out of range has no item and gives an empty string.
QString SoftProofListbox::RowText(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(0) : QString();
}

// The old items are deleted first, which also drops the selection; the tree then owns the new
// ones, added in one call.
void SoftProofListbox::SetRows(const QStringList& rows) {
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QString& row : rows)
        items.append(new QTreeWidgetItem(QStringList{row}));
    addTopLevelItems(items);
}

// Asks for the selection and not the current item, since clearing the selection can leave a
// current item behind.
int SoftProofListbox::ListIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

// A negative row and one past the end both clear the selection.
void SoftProofListbox::SetListIndex(int row) {
    QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item);
}

void SoftProofListbox::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The stripes first, then the list's own drawing of the selection and the text over them.
    if (fOwner)
        fOwner->FileListBox_CellBackgroundPaint(*painter, option.rect, index.row(), index.column());
    else
        painter->fillRect(option.rect, RowColour(index.row()));
    QTreeWidget::drawRow(painter, option, index);
}

void SoftProofListbox::Event_DropObject(const QStringList& items) {
    if (fOwner && !items.isEmpty())
        fOwner->EmptyRect_DropObject(items);
}

void SoftProofListbox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        QTreeWidget::keyPressEvent(event);
        return;
    default:
        // Letters are the window's shortcuts, not a search in the list.
        event->ignore();
    }
}

void SoftProofListbox::mouseMoveEvent(QMouseEvent* event) {
    QTreeWidget::mouseMoveEvent(event);
    if (fOwner) {
        // The position is in viewport coordinates, the same that RowFromXY expects.
        const QPoint p = event->position().toPoint();
        fOwner->FileListBox_MouseMove(p.x(), p.y());
    }
}

void SoftProofListbox::enterEvent(QEnterEvent* event) {
    QTreeWidget::enterEvent(event);
    if (fOwner)
        fOwner->FileListBox_MouseEnter();
}

void SoftProofListbox::leaveEvent(QEvent* event) {
    QTreeWidget::leaveEvent(event);
    if (fOwner)
        fOwner->FileListBox_MouseExit();
}

QStringList SoftProofListbox::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

void SoftProofListbox::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(event); }

void SoftProofListbox::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(event); }

// A refused drop gives an empty list, which Event_DropObject does not pass on.
void SoftProofListbox::dropEvent(QDropEvent* event) { Event_DropObject(TakeDrop(event)); }

} // namespace softproof
