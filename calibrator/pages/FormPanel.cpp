/*
 * Paints the fill over the whole widget and then four border strips inside its edges, from values
 * that SetColours stores before it asks for a repaint.
 */
#include "calibrator/pages/FormPanel.h"

#include <QPainter>

FormPanel::FormPanel(QWidget* parent) : HelpRectangle(parent) {}

void FormPanel::SetColours(const QColor& fill, const QColor& topLeft, const QColor& bottomRight, int thickness) {
    mFill = fill;
    mTopLeft = topLeft;
    mBottomRight = bottomRight;
    mThickness = thickness;
    update();
}

void FormPanel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), mFill);
    const int t = mThickness;
    if (t <= 0)
        return;
    painter.fillRect(0, 0, width(), t, mTopLeft);
    painter.fillRect(0, 0, t, height(), mTopLeft);
    // Painted after the top and left strips, so the bottom-right colour wins in the top-right and
    // bottom-left corners.
    painter.fillRect(0, height() - t, width(), t, mBottomRight);
    painter.fillRect(width() - t, 0, t, height(), mBottomRight);
}
