/*
 * Reports pointer entry, exit and presses as signals and paints a filled rectangle with a
 * two-coloured border. Entry asks for help before its signal is raised. The setters store a value
 * and schedule a repaint, and paintEvent reads those stored values.
 */
#include "common/controls/HelpRectangle.h"

#include "common/controls/ControlHelp.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

void HelpRectangle::Event_MouseEnter() {
    ControlHelp::DisplayControlHelp(this, false);
    emit MouseEnter();
}

void HelpRectangle::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    Event_MouseEnter();
}

void HelpRectangle::Event_MouseExit() { emit MouseExit(); }

void HelpRectangle::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    Event_MouseExit();
}

void HelpRectangle::SetFillColor(const QColor& colour) {
    mFillColor = colour;
    update();
}

void HelpRectangle::SetBorderColors(const QColor& topLeft, const QColor& bottomRight) {
    mTopLeftColor = topLeft;
    mBottomRightColor = bottomRight;
    update();
}

void HelpRectangle::SetBorderThickness(int thickness) {
    mBorderThickness = std::max(0, thickness);
    update();
}

void HelpRectangle::SetTransparent(bool transparent) {
    mTransparent = transparent;
    update();
}

void HelpRectangle::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
    // QWidget's handler, reached through QFrame, ignores the press, so it also goes on to the
    // parent widget.
    QFrame::mousePressEvent(event);
}

void HelpRectangle::paintEvent(QPaintEvent* event) {
    if (mTransparent) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter g(this);
    g.fillRect(rect(), mFillColor);
    // A border thicker than the area is cut to its smaller side: 10 on a 40 by 6 area gives 6.
    const int t = std::min({mBorderThickness, width(), height()});
    if (t > 0) {
        g.fillRect(0, 0, width(), t, mTopLeftColor);
        g.fillRect(0, 0, t, height(), mTopLeftColor);
        // Drawn last, so the bottom-right colour takes the two corners it shares with the top-left
        // strips.
        g.fillRect(0, height() - t, width(), t, mBottomRightColor);
        g.fillRect(width() - t, 0, t, height(), mBottomRightColor);
    }
}
