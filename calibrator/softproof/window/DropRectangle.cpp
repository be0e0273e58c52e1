/*
 * Answers drags through the shared drop helpers, hands a drop's accepted items to the DropObject
 * callback, and paints the empty box.
 */
#include "calibrator/softproof/window/DropRectangle.h"

#include "calibrator/softproof/window/SoftProofDrops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace softproof {

DropRectangle::DropRectangle(QWidget* parent) : QFrame(parent) { setAcceptDrops(true); }

void DropRectangle::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), Qt::white);
    g.setPen(Qt::black);
    // drawRect reaches one pixel past the given size, so the rectangle is reduced by one.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DropRectangle::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(event); }

void DropRectangle::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(event); }

void DropRectangle::dropEvent(QDropEvent* event) {
    const QStringList items = TakeDrop(event);
    if (!items.isEmpty() && DropObject)
        DropObject(items);
}

} // namespace softproof
