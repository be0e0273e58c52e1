#pragma once

#include <QStringList>
#include <QTreeWidget>

#include <functional>

class QPainter;

namespace softproof {

class SoftProofDialog;

// The soft-proof window's image list: one column of file names under the heading "Name:", in rows of alternating
// colours 24 pixels high, single selection that may be empty,
// hover reports for the information line under it and drops of folders and image files, which go to the window.
// Keys other than the list's own navigation go on to the window, whose shortcuts they are.
class SoftProofListbox : public QTreeWidget {
    Q_OBJECT
public:
    explicit SoftProofListbox(QWidget* parent = nullptr);

    // The window that receives drops and hover reports; none before the window's opening.
    void HookInto(SoftProofDialog* owner) { fOwner = owner; }
    SoftProofDialog* Owner() const { return fOwner; }

    // The background of row (0 and the other even rows white, odd rows a light blue-grey).
    static QColor RowColour(int row);
    // The row under a point of the list's viewport, -1 below the last row.
    int RowFromXY(int x, int y) const;

    // The rows as list rows: their count, texts, the selected one (-1 for none; setting it raises the change).
    int RowCount() const { return topLevelItemCount(); }
    QString RowText(int row) const;
    void SetRows(const QStringList& rows);
    int ListIndex() const;
    void SetListIndex(int row);

    // Hands the accepted items of a drop to the owner.
    void Event_DropObject(const QStringList& items);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QStringList mimeTypes() const override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    SoftProofDialog* fOwner = nullptr;
};

} // namespace softproof
