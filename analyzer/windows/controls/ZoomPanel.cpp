/*
 * Builds a row of three 24-pixel tool buttons whose magnifier icons are drawn in code, so no image
 * resources are needed. The checked button is the only record of the mode: ZoomValue reads it
 * back, and Press moves it before the signal goes out. A listener that asks ZoomValue inside its
 * slot therefore already sees the new mode. PointerFor uses the same drawing for the mouse
 * pointer.
 */
#include "analyzer/windows/controls/ZoomPanel.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// A magnifier: lens and handle, with "+" (1), "-" (2) or "1:1" (0, actual size) in the lens.
QPixmap Magnifier(int mode, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // All measures scale with the size: at 20 the lens has radius 6 around (8.4, 8.4), and the
    // handle runs from its lower right edge to (18, 18).
    const double r = size * 0.3;
    const QPointF centre(size * 0.42, size * 0.42);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawEllipse(centre, r, r);
    painter.drawLine(centre + QPointF(r * 0.7, r * 0.7), QPointF(size - 2, size - 2));
    const double arm = r * 0.55;
    if (mode == 0) {
        QFont font = painter.font();
        font.setPixelSize(int(r));
        painter.setFont(font);
        painter.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("1:1"));
        return pixmap;
    }
    // The horizontal bar serves both signs; only mode 1 adds the upright.
    painter.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    if (mode == 1)
        painter.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
    return pixmap;
}

} // namespace

ZoomPanel::ZoomPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ZoomPanel"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(72, 24);
    const auto make = [this](const char* name, int left, int mode) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setCheckable(true);
        button->setAutoRaise(true); // no bevel
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(left, 0, 24, 24);
        button->setIcon(QIcon(Magnifier(mode, 20)));
        button->setAutoFillBackground(true);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, QColor(126, 126, 126));
        palette.setColor(QPalette::Window, QColor(126, 126, 126));
        button->setPalette(palette);
        connect(button, &QToolButton::clicked, this, [this, button, mode] { Press(button, mode); });
        return button;
    };
    mIn = make("btnZoomIn", 0, 1);
    mOut = make("btnZoomOut", 24, 2);
    mNone = make("btnZoomNone", 48, 0);
    mNone->setChecked(true);
}

int ZoomPanel::ZoomValue() const {
    if (mIn->isChecked())
        return 1;
    if (mOut->isChecked())
        return 2;
    return 0;
}

void ZoomPanel::Press(QToolButton* pressed, int mode) {
    // A checkable button toggles itself before clicked arrives, so a click on the button that is
    // down has just released it; setting all three puts it back. setChecked does not emit clicked,
    // so this cannot call itself.
    for (QToolButton* button : {mIn, mOut, mNone})
        button->setChecked(button == pressed);
    emit ValueChanged(mode);
}

QCursor ZoomPanel::PointerFor(int mode) {
    if (mode != 1 && mode != 2)
        return QCursor(Qt::ArrowCursor);
    // The hot spot is the lens centre: 24 * 0.42 is about 10.
    return QCursor(Magnifier(mode, 24), 10, 10);
}
