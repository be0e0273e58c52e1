/*
 * Paints a choice's fill and border from stored values and reports mouse presses on it by a
 * signal; the setters change those values and ask for the repaint.
 */
#include "calibrator/pages/PageFrame.h"

#include <QMouseEvent>
#include <QPainter>

PageFrame::PageFrame(QWidget* parent) : HelpRectangle(parent) { setFrameShape(QFrame::NoFrame); }

void PageFrame::SetFillColor(const QColor& colour) {
    // Setting the present colour again costs no repaint.
    if (mFill == colour)
        return;
    mFill = colour;
    update();
}

void PageFrame::SetBorder(const QColor& topLeft, const QColor& bottomRight, int thickness) {
    mTopLeft = topLeft;
    mBottomRight = bottomRight;
    mThickness = thickness;
    update();
}

void PageFrame::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), mFill);
    if (mThickness <= 0)
        return;
    const int t = mThickness;
    g.fillRect(0, 0, width(), t, mTopLeft);
    g.fillRect(0, 0, t, height(), mTopLeft);
    // Drawn last, the bottom and right strips take the two corners they share with the others.
    g.fillRect(0, height() - t, width(), t, mBottomRight);
    g.fillRect(width() - t, 0, t, height(), mBottomRight);
}

void PageFrame::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Directly connected slots run before the base class handles the press, and for any mouse
    // button.
    emit MouseDown(at.x(), at.y());
    HelpRectangle::mousePressEvent(event);
}
