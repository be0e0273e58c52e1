/*
 * Draws the zoom buttons and the matching pointers from one glyph routine and keeps the buttons
 * exclusive. A click runs through Press, which sets all three buttons and then raises
 * ValueChanged. The mode is held nowhere but in the buttons' checked states, which ZoomValue
 * reads.
 */
#include "analyzer/report/ZoomPanel.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// A button face: a lens with its handle, and a "+", "-" or "1" for actual size.
QPixmap Glyph(int mode, int size, bool withHandle) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = size * 0.3;
    const QPointF centre(size * 0.42, size * 0.42);
    // The wider white strokes lie under the black ones drawn next and leave a light rim, so the
    // pointer stands out over dark content.
    if (withHandle) {
        painter.setPen(QPen(Qt::white, 4));
        painter.drawEllipse(centre, r, r);
        painter.drawLine(centre + QPointF(r * 0.7, r * 0.7), QPointF(size - 2, size - 2));
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(centre, r, r);
    painter.drawLine(centre + QPointF(r * 0.7, r * 0.7), QPointF(size - 2, size - 2));
    const double arm = r * 0.55;
    if (mode == 0) {
        painter.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("1"));
    } else {
        painter.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
        if (mode == 1)
            painter.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
    }
    return pixmap;
}

} // namespace

ZoomPanel::ZoomPanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(72, 24);
    const auto make = [this](int left, int mode) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        // Press does the excluding, so Qt's own exclusion stays off.
        button->setAutoExclusive(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(left, 0, 24, 24);
        button->setIcon(QIcon(Glyph(mode, 20, false)));
        connect(button, &QToolButton::clicked, this, [this, button, mode] { Press(button, mode); });
        return button;
    };
    mIn = make(0, 1);
    mIn->setObjectName(QStringLiteral("btnZoomIn"));
    mOut = make(24, 2);
    mOut->setObjectName(QStringLiteral("btnZoomOut"));
    mNone = make(48, 0);
    mNone->setObjectName(QStringLiteral("btnZoomNone"));
    mNone->setChecked(true);
}

int ZoomPanel::ZoomValue() const {
    if (mIn->isChecked())
        return 1;
    if (mOut->isChecked())
        return 2;
    return 0;
}

// Qt toggles a checkable button before clicked is raised, so a click on the one that is down would
// leave none down; setting all three puts it back. setChecked raises no clicked, so this does not
// call itself.
void ZoomPanel::Press(QToolButton* pressed, int mode) {
    for (QToolButton* button : {mIn, mOut, mNone})
        button->setChecked(button == pressed);
    // Raised last, so a receiver that calls ZoomValue gets the new mode.
    emit ValueChanged(mode);
}

QCursor ZoomPanel::PointerFor(int mode) {
    if (mode != 1 && mode != 2)
        return QCursor(Qt::ArrowCursor);
    // The hot spot is the centre of the lens: 24 * 0.42 = 10.08, so 10.
    return QCursor(Glyph(mode, 24, true), 10, 10);
}
