/*
 * Shows a line as a widget filled with one colour: the end points and the border width become its
 * geometry, so painting is a plain fill.
 */
#include "calibrator/softproof/proof/ProofFrameLine.h"

#include <QPainter>

#include <algorithm>

namespace softproof {

ProofFrameLine::ProofFrameLine(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ProofFrameLine::SetPoints(int x1, int y1, int x2, int y2) {
    mStart = {x1, y1};
    mEnd = {x2, y2};
    Place();
}

void ProofFrameLine::SetBorder(int width, QColor colour) {
    // A width below 1 would leave a straight line without any area.
    mBorder = std::max(1, width);
    mColour = colour;
    Place();
    update();
}

void ProofFrameLine::Place() {
    // The line's pen is centred on the line between the end points.
    const int left = std::min(mStart.x(), mEnd.x()) - mBorder / 2;
    // From (10, 20) to (110, 20) with border 3, the widget sits at (9, 19) and measures 103 x 3.
    const int top = std::min(mStart.y(), mEnd.y()) - mBorder / 2;
    const int width = std::abs(mEnd.x() - mStart.x()) + mBorder;
    const int height = std::abs(mEnd.y() - mStart.y()) + mBorder;
    setGeometry(left, top, width, height);
}

void ProofFrameLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), mColour);
}

} // namespace softproof
