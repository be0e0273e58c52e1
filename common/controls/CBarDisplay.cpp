/*
 * Paints the gauge from stored values. The first showEvent runs Event_Open, which replaces
 * whatever the setters stored before it; later shows keep the values. Each paint passes from
 * paintEvent through Event_Paint to DrawHorizontal, which uses Percent to turn values into pixel
 * lengths and paints background, frame, bar and target mark in that order, each over the last.
 */
#include "common/controls/CBarDisplay.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A floating result as a whole number, held within the 64-bit range (NaN gives 0).
int64_t Whole(double value) {
    // Tested first because clamp passes NaN through, and casting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // A little below 2^63 (about 9.22e18), so the cast stays in range.
    constexpr double limit = 9.0e18;
    return static_cast<int64_t>(std::clamp(value, -limit, limit));
}
} // namespace

CBarDisplay::CBarDisplay(QWidget* parent) : QWidget(parent) {}

void CBarDisplay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

void CBarDisplay::Event_Open() {
    mMinVal = 0;
    mMaxVal = 1.0;
    mTgtVal = 0.3;
    mCurVal = 0;
    mFromColor = QColor(0x00, 0x00, 0x80);
    mToColor = QColor(0x60, 0x60, 0xFF);
    mHasTickMarks = true;
}

// The maximum is applied last and wins if the range is reversed. NaN fails both comparisons and is
// stored as it is; Percent then gives 0 for it.
void CBarDisplay::SetValue(double value) {
    double v = value;
    if (v < mMinVal)
        v = mMinVal;
    if (v > mMaxVal)
        v = mMaxVal;
    mCurVal = v;
}

void CBarDisplay::SetBarColor(const QColor& from, const QColor& to) {
    mFromColor = from;
    mToColor = to;
}

int64_t CBarDisplay::Percent(double value) const {
    const double span = mMaxVal - mMinVal;
    if (span == 0 || !std::isfinite(span))
        return 0;
    // Rounds by way of whole thousandths: in the range 0 to 1, 0.125 gives 125, then 130 / 10 =
    // 13, while 0.124 gives 12. The result is not limited to 0 to 100.
    const int64_t perMille = Whole(std::floor((value - mMinVal) / span * 1000));
    return (perMille + 5) / 10;
}

void CBarDisplay::GetClientRect(Types::rbRect& rect) const { rect = {0, 0, width(), height()}; }

// Moves all four sides inward, hence twice the amount off each size. A small rectangle can end up
// with a negative size, which FillRect and FrameRect skip.
void CBarDisplay::DeflateRect(Types::rbRect& rect, int64_t dx, int64_t dy) {
    rect.left += dx;
    rect.width -= 2 * dx;
    rect.top += dy;
    rect.height -= 2 * dy;
}

void CBarDisplay::SetPoint(Types::rbPoint& point, int64_t x, int64_t y) { point = {x, y}; }

void CBarDisplay::MovePoint(Types::rbPoint& point, int64_t dx, int64_t dy) {
    point.x += dx;
    point.y += dy;
}

void CBarDisplay::FillRect(QPainter& g, const Types::rbRect& rect, const QColor& color) {
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // rbRect lists top first, QRect takes left first.
    g.fillRect(QRect(int(rect.left), int(rect.top), int(rect.width), int(rect.height)), color);
}

void CBarDisplay::FrameRect(QPainter& g, const Types::rbRect& rect, const QColor& color) {
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // r and b are the last column and row inside the rectangle (left 0 and width 10 give r = 9),
    // so the one-pixel frame does not spill over.
    const int l = int(rect.left), t = int(rect.top), r = int(rect.left + rect.width - 1),
              b = int(rect.top + rect.height - 1);
    g.fillRect(QRect(l, t, r - l + 1, 1), color);
    g.fillRect(QRect(l, b, r - l + 1, 1), color);
    g.fillRect(QRect(l, t, 1, b - t + 1), color);
    g.fillRect(QRect(r, t, 1, b - t + 1), color);
}

void CBarDisplay::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Event_Paint(g);
}

void CBarDisplay::Event_Paint(QPainter& g) {
    if (width() < height())
        DrawVertical(g);
    else
        DrawHorizontal(g);
}

void CBarDisplay::DrawVertical(QPainter&) {}

void CBarDisplay::DrawHorizontal(QPainter& g) {
    const int64_t W = width();
    const int64_t H = height();
    Types::rbRect rect;
    GetClientRect(rect);
    FillRect(g, rect, backColor);

    // Rounded down to an even height: H = 21 gives evenH = 20, q = 5 and a band 10 high from row
    // 5.
    const int64_t evenH = 2 * (H / 2);
    // A value far outside a changed range gives a bar far beyond the control's edge; its length is held where the
    // product cannot overflow (it is clipped at the edge anyway).
    const int64_t L = (W - 2) * std::clamp<int64_t>(Percent(mCurVal), -100000, 100000) / 100;
    const int64_t q = evenH / 4;

    Types::rbRect band{q, 0, W, evenH - 2 * q};
    FrameRect(g, band, borderColor);
    DeflateRect(band, 1, 1);
    // Set after the deflation, which would otherwise take 2 off the bar's length. The bar now
    // starts just inside the frame.
    band.width = L;

    const int64_t n = band.height / 2;
    double red = mFromColor.red(), green = mFromColor.green(), blue = mFromColor.blue();
    // n - 1 steps make the last pass use mToColor exactly: with n = 4, red goes from 0 to 96 as 0,
    // 32, 64, 96. The other branch avoids dividing by zero when n is 1.
    const double steps = n > 1 ? double(n - 1) : 1.0;
    const double dr = (mToColor.red() - red) / steps;
    const double dg = (mToColor.green() - green) / steps;
    const double db = (mToColor.blue() - blue) / steps;
    QColor current = mFromColor;
    // Each pass paints over all but a one-pixel rim of the pass before, which produces the shading
    // from edge to centre. On a short bar the width runs out first and the remaining fills do
    // nothing.
    for (int64_t i = 1; i <= n; ++i) {
        FillRect(g, band, current);
        DeflateRect(band, 1, 1);
        red += dr;
        green += dg;
        blue += db;
        current = QColor(std::clamp(int(red), 0, 255), std::clamp(int(green), 0, 255), std::clamp(int(blue), 0, 255));
    }

    if (mHasTickMarks) {
        const double span = mMaxVal - mMinVal;
        const int64_t T = Percent(mTgtVal);
        // k is 4 units of the value's scale in percent. For a range of 0 to 100, a target of 50
        // and W = 202, k is 4 and the mark runs from a = 92 to b = 108. An empty range gives a = b
        // = 0, so nothing is painted.
        const double k = span == 0 ? 0 : 400 / span;
        const int64_t a = Whole(std::floor((W - 2) * (T - k) / 100));
        const int64_t b = Whole(std::floor((W - 2) * (T + k) / 100));
        DrawTargetRect(g, Types::rbRect{0, 0, W, evenH}, a, b, q);
    }
}

// a and b are offsets from the left edge, h the height of each part. The lower part reaches 4
// pixels past the rectangle, which also covers the row that evenH drops from an odd height.
void CBarDisplay::DrawTargetRect(QPainter& g, const Types::rbRect& rect, int64_t a, int64_t b, int64_t h) {
    const QColor green(0x00, 0xBB, 0x00);
    FillRect(g, Types::rbRect{rect.top + rect.height - h, rect.left + a, b - a, h + 4}, green);
    FillRect(g, Types::rbRect{rect.top, rect.left + a, b - a, h}, green);
}

// Covers size - 1 rows and leaves the top row free: size 5 at top 0 fills rows 1 to 4, and size 1
// draws nothing.
void CBarDisplay::DrawTopTickH(QPainter& g, const Types::rbRect& rect, int64_t x, int64_t size) {
    const int px = int(rect.left + x);
    const int from = int(rect.top + 1), to = int(rect.top + size - 1);
    if (to >= from)
        g.fillRect(QRect(px, from, 1, to - from + 1), borderColor);
}

// The counterpart at the lower edge: for height 20 and size 5 it fills rows 16 to 19.
void CBarDisplay::DrawBottomTickH(QPainter& g, const Types::rbRect& rect, int64_t x, int64_t size) {
    const int px = int(rect.left + x);
    const int from = int(rect.top + rect.height - size + 1), to = int(rect.top + rect.height - 1);
    if (to >= from)
        g.fillRect(QRect(px, from, 1, to - from + 1), borderColor);
}
