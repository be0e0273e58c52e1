/*
 * Paints a chart in layers onto any painter, or into an image of its own through Render. Map turns
 * axis values into pixels of the plot area, and grid, lines, bars, points and axis labels go
 * through it, so they line up whether or not the axes are swapped. A value that cannot be placed
 * becomes not a number on the way and is skipped by the drawing code. Paint fixes the stacking
 * order: fills and contour lie lowest, data comes next, and axes, legend, tables and border go on
 * top. Painting changes none of the chart's own state, so one chart can be painted repeatedly.
 */
#include "platform/charts/XYChart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kShadowOffset = 5;
const QColor kShadow(0xAA, 0xAA, 0xAA);

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// The fraction of a value along an axis range; not a number for an empty range.
double Fraction(double value, double lower, double upper) {
    // The span keeps its sign, so an axis may run downwards: on a range from 100 to 0 the value 25
    // lies at -75 / -100 = 0.75.
    const double span = upper - lower;
    return span != 0.0 ? (value - lower) / span : std::nan("");
}

// Mixes each channel linearly, a at t = 0 and b at t = 1; the result is opaque whatever the alpha
// of the two.
QColor Mix(QColor a, QColor b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A smooth curve through the points (Catmull-Rom segments as cubic Bezier curves).
QPainterPath Spline(const std::vector<QPointF>& p) {
    QPainterPath path;
    if (p.empty())
        return path;
    path.moveTo(p[0]);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // The first and last segments have no outer neighbour and use their own end point instead.
        // The control points lie a sixth of the neighbours' distance from each end, which makes
        // the direction continuous where two segments meet. A single point gives a path without a
        // segment.
        const QPointF p0 = i > 0 ? p[i - 1] : p[i];
        const QPointF p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        path.cubicTo(p[i] + (p[i + 1] - p0) / 6.0, p[i + 1] - (p3 - p[i]) / 6.0, p[i + 1]);
    }
    return path;
}

// Bilinear interpolation in a grid (z row by row, x fastest); none outside it.
double Interpolate(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<double>& z, double x,
                   double y) {
    if (xs.size() < 2 || ys.size() < 2 || z.size() < xs.size() * ys.size())
        return std::nan("");
    // Finds the interval holding t in a list running up or down. A value on a shared border
    // belongs to the earlier interval, and not a number matches none.
    auto find = [](const std::vector<double>& v, double t) -> std::ptrdiff_t {
        for (size_t i = 0; i + 1 < v.size(); ++i)
            if (t >= std::min(v[i], v[i + 1]) && t <= std::max(v[i], v[i + 1]))
                return std::ptrdiff_t(i);
        return -1;
    };
    const std::ptrdiff_t i = find(xs, x), j = find(ys, y);
    if (i < 0 || j < 0)
        return std::nan("");
    const size_t n = xs.size();
    // Two equal neighbouring coordinates would divide by zero, so the first of them is taken.
    const double tx =
        xs[size_t(i) + 1] != xs[size_t(i)] ? (x - xs[size_t(i)]) / (xs[size_t(i) + 1] - xs[size_t(i)]) : 0.0;
    const double ty =
        ys[size_t(j) + 1] != ys[size_t(j)] ? (y - ys[size_t(j)]) / (ys[size_t(j) + 1] - ys[size_t(j)]) : 0.0;
    // Corners without a value are left out; where they outweigh the others there is no value.
    double sum = 0.0, weight = 0.0;
    const std::pair<size_t, double> corners[] = {{size_t(j) * n + size_t(i), (1 - tx) * (1 - ty)},
                                                 {size_t(j) * n + size_t(i) + 1, tx * (1 - ty)},
                                                 {(size_t(j) + 1) * n + size_t(i), (1 - tx) * ty},
                                                 {(size_t(j) + 1) * n + size_t(i) + 1, tx * ty}};
    // The sum is divided by the weight actually used. At tx = 0.25, ty = 0 the corners weigh 0.75
    // and 0.25: without the lighter one the result is the heavier one's value, without the heavier
    // one only 0.25 remains and there is no value. Corners of zero weight are skipped, so a
    // missing value there does no harm.
    for (const auto& [index, w] : corners) {
        if (w > 0.0 && std::isfinite(z[index])) {
            sum += z[index] * w;
            weight += w;
        }
    }
    return weight >= 0.5 ? sum / weight : std::nan("");
}

// Six significant digits hide the rounding left by repeated adding of a step, so
// 0.30000000000000004 reads 0.3.
QString Number(double value) { return QString::number(value, 'g', 6); }

} // namespace

// Sizes are at least one pixel, here and in setSize, so that Render has an image to paint into.
XYChart::XYChart(int width, int height) : mWidth(std::max(width, 1)), mHeight(std::max(height, 1)) {}

// An invalid or fully transparent colour switches off the grid lines of that direction.
void XYChart::setPlotArea(QRect rect, QColor hGrid, QColor vGrid) {
    mPlot = rect;
    mHGrid = hGrid;
    mVGrid = vGrid;
}

void XYChart::setSize(int width, int height) {
    mWidth = std::max(width, 1);
    mHeight = std::max(height, 1);
}

// Pixel rows count downwards, so y is subtracted from the bottom: with the plot top at 10, a
// height of 200 and a y axis from 0 to 100, y = 25 lands at 10 + 200 - 50 = 160. Swapped, x runs
// from top to bottom and y from left to right. An axis with an empty range gives a point that is
// not finite, which callers must test for.
QPointF XYChart::Map(double x, double y) const {
    const double fx = Fraction(x, mX.lower, mX.upper), fy = Fraction(y, mY.lower, mY.upper);
    if (mSwap)
        return {mPlot.left() + fy * mPlot.width(), mPlot.top() + fx * mPlot.height()};
    return {mPlot.left() + fx * mPlot.width(), mPlot.top() + mPlot.height() - fy * mPlot.height()};
}

// Rounds a value down to its band and picks the band's colour from the gradient. With a scale from
// 0 to 10, 5 levels and 3 colours, the value 7 falls in band 3, t is 3 / 5 * 2 = 1.2, and the
// result is a fifth of the way from the second colour to the third. Values outside the scale take
// the nearest end band; a missing value gives an invalid colour.
QColor XYChart::BandColour(const Contour& contour, double value) {
    if (!std::isfinite(value) || contour.gradient.empty() || contour.levels < 1)
        return {};
    const double f = Fraction(value, contour.scaleLower, contour.scaleUpper);
    if (!std::isfinite(f))
        return contour.gradient.front();
    const double band = std::clamp(std::floor(f * contour.levels), 0.0, double(contour.levels - 1));
    if (contour.gradient.size() == 1)
        return contour.gradient.front();
    const double t = band / contour.levels * double(contour.gradient.size() - 1);
    // Held at the last but one colour, so that k + 1 is still in the gradient; a gradient of one
    // colour has returned above.
    const size_t k = std::min(size_t(t), contour.gradient.size() - 2);
    return Mix(contour.gradient[k], contour.gradient[k + 1], t - double(k));
}

void XYChart::DrawContour(QPainter& painter) const {
    if (!mContour)
        return;
    QImage fill(mPlot.size(), QImage::Format_ARGB32);
    fill.fill(Qt::transparent);
    for (int py = 0; py < mPlot.height(); ++py) {
        // Each pixel is sampled at its centre, and row 0 is the top, so the fraction counts from
        // the bottom: in a plot 100 pixels high row 0 reads 0.995.
        const double fy = (mPlot.height() - (py + 0.5)) / mPlot.height();
        const double y = mY.lower + fy * (mY.upper - mY.lower);
        for (int px = 0; px < mPlot.width(); ++px) {
            const double x = mX.lower + (px + 0.5) / mPlot.width() * (mX.upper - mX.lower);
            const QColor colour = BandColour(*mContour, Interpolate(mContour->x, mContour->y, mContour->z, x, y));
            // Pixels without a value stay transparent, so the background or plot picture shows
            // through.
            if (colour.isValid())
                fill.setPixel(px, py, colour.rgb());
        }
    }
    painter.drawImage(mPlot.topLeft(), fill);

    // An empty rectangle leaves out the bar together with its labels and title.
    const QRect bar = mContour->colourBar;
    if (bar.isEmpty())
        return;
    for (int px = 0; px < bar.width(); ++px) {
        const double v =
            mContour->scaleLower + (px + 0.5) / bar.width() * (mContour->scaleUpper - mContour->scaleLower);
        // Uses the same band function as the plot, so the bar's steps match the colours in the
        // fill.
        painter.fillRect(QRect(bar.left() + px, bar.top(), 1, bar.height()), BandColour(*mContour, v));
    }
    painter.setPen(Qt::black);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    QFont font(mContour->fontFamily);
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const double span = mContour->scaleUpper - mContour->scaleLower;
    // A step or span that is not positive would keep the loop from ending or divide by zero. The
    // small allowance in the loop keeps the last label when the added steps end slightly above the
    // upper limit.
    if (mContour->labelStep > 0.0 && span > 0.0) {
        for (double v = mContour->scaleLower; v <= mContour->scaleUpper + 1e-9; v += mContour->labelStep) {
            const int x = bar.left() + int(std::lround((v - mContour->scaleLower) / span * bar.width()));
            const QString label = Number(v);
            ChartText::Draw(
                painter, QPointF(x - metrics.horizontalAdvance(label) / 2, bar.bottom() + 2 + metrics.ascent()), label);
        }
    }
    font.setPixelSize(16);
    painter.setFont(font);
    // The metrics still belong to the 11 pixel label font, which places the title below the row of
    // labels.
    ChartText::Draw(painter, QRect(bar.left(), bar.bottom() + metrics.height() + 4, bar.width(), 24), Qt::AlignCenter,
                    mContour->title);
}

void XYChart::DrawGrid(QPainter& painter) const {
    auto lines = [&](const Axis& axis, bool alongX, QColor colour) {
        if (!colour.isValid() || colour.alpha() == 0)
            return;
        painter.setPen(QPen(colour, 1));
        std::vector<double> at;
        // Labels are spread evenly with one at each end of the axis, so five labels on 0 to 100
        // stand at 0, 25, 50, 75 and 100. A single label would divide by zero and falls through to
        // the step.
        if (!axis.labels.empty() && axis.labels.size() > 1) {
            for (size_t k = 0; k < axis.labels.size(); ++k)
                at.push_back(axis.lower + double(k) * (axis.upper - axis.lower) / double(axis.labels.size() - 1));
        } else if (axis.majorStep != 0.0 && std::isfinite(axis.majorStep)) {
            // The sign of the step and the direction of the axis do not matter here. Steps count
            // from the smaller end, not from zero: a range from 5 to 20 with step 10 gives lines
            // at 5 and 15.
            const double step = std::fabs(axis.majorStep);
            const double from = std::min(axis.lower, axis.upper), to = std::max(axis.lower, axis.upper);
            for (double v = from; v <= to + step * 1e-9; v += step)
                at.push_back(v);
        }
        for (double v : at) {
            const QPointF p = alongX ? Map(v, mY.lower) : Map(mX.lower, v);
            if (!Finite(p))
                continue;
            // The x axis gives vertical lines normally and horizontal ones when swapped; for y it
            // is the reverse.
            const bool vertical = alongX != mSwap;
            if (vertical)
                painter.drawLine(QPointF(p.x(), mPlot.top()), QPointF(p.x(), mPlot.bottom()));
            else
                painter.drawLine(QPointF(mPlot.left(), p.y()), QPointF(mPlot.right(), p.y()));
        }
    };
    // Horizontal lines belong to the value axis drawn vertically.
    lines(mSwap ? mX : mY, mSwap, mHGrid);
    lines(mSwap ? mY : mX, !mSwap, mVGrid);
}

void XYChart::DrawAxes(QPainter& painter) const {
    QFont font(mFamily);
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Positions follow the same rule as the grid lines and must be changed together with them, or
    // labels and lines drift apart.
    auto labelsOf = [](const Axis& axis) {
        std::vector<std::pair<double, QString>> out;
        if (!axis.showLabels)
            return out;
        if (axis.labels.size() > 1) {
            for (size_t k = 0; k < axis.labels.size(); ++k)
                out.emplace_back(axis.lower + double(k) * (axis.upper - axis.lower) / double(axis.labels.size() - 1),
                                 axis.labels[k]);
        } else if (axis.majorStep != 0.0 && std::isfinite(axis.majorStep)) {
            const double step = std::fabs(axis.majorStep);
            const double from = std::min(axis.lower, axis.upper), to = std::max(axis.lower, axis.upper);
            for (double v = from; v <= to + step * 1e-9; v += step)
                out.emplace_back(v, Number(v));
        }
        return out;
    };
    // The horizontal axis: x below the plot area, or the value axis above it when swapped.
    const Axis& horizontal = mSwap ? mY : mX;
    const Axis& vertical = mSwap ? mX : mY;
    const int hy = mSwap ? mPlot.top() : mPlot.bottom();
    if (horizontal.showLine) {
        painter.setPen(QPen(horizontal.lineColour, 2));
        painter.drawLine(mPlot.left(), hy, mPlot.right(), hy);
    }
    painter.setPen(Qt::black);
    for (const auto& [v, text] : labelsOf(horizontal)) {
        const QPointF p = mSwap ? Map(mX.lower, v) : Map(v, mY.lower);
        if (!Finite(p))
            continue;
        const int w = metrics.horizontalAdvance(text);
        const double y = mSwap ? hy - 4 : hy + 3 + metrics.ascent();
        ChartText::Draw(painter, QPointF(p.x() - w / 2.0, y), text);
    }
    if (!horizontal.title.isEmpty())
        ChartText::Draw(painter, QRect(mPlot.left(), hy + metrics.height() + 4, mPlot.width(), metrics.height() + 4),
                        Qt::AlignCenter, horizontal.title);
    if (vertical.showLine) {
        painter.setPen(QPen(vertical.lineColour, 2));
        painter.drawLine(mPlot.left(), mPlot.top(), mPlot.left(), mPlot.bottom());
    }
    painter.setPen(Qt::black);
    // Stays zero when the axes are swapped, as the labels of the vertical axis are drawn in the
    // unswapped layout only; the title then moves close to the plot.
    int widest = 0;
    if (!mSwap) {
        for (const auto& [v, text] : labelsOf(vertical)) {
            const QPointF p = Map(mX.lower, v);
            if (!Finite(p))
                continue;
            const int w = metrics.horizontalAdvance(text);
            widest = std::max(widest, w);
            ChartText::Draw(painter, QPointF(mPlot.left() - 4 - w, p.y() + metrics.ascent() / 2.0 - 1), text);
        }
    }
    if (!vertical.title.isEmpty()) {
        painter.save();
        // The origin moves left of the widest label and to the middle of the plot before the turn,
        // so the title is centred and reads upwards. After the turn, negative y in the rectangle
        // points left, away from the labels.
        painter.translate(mPlot.left() - widest - 8 - metrics.descent(), mPlot.center().y());
        painter.rotate(-90);
        ChartText::Draw(painter, QRect(-mPlot.height() / 2, -metrics.height(), mPlot.height(), metrics.height()),
                        Qt::AlignCenter, vertical.title);
        painter.restore();
    }
}

void XYChart::DrawLegend(QPainter& painter) const {
    if (!mHasLegend)
        return;
    QFont font(mFamily);
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Entries run in one row: a 16 pixel line sample, the name from 20 pixels on and a gap of 12,
    // so a name 50 pixels wide moves the next entry by 82. Lines without a name take no space.
    int x = mLegend.x();
    for (const Line& line : mLines) {
        if (line.name.isEmpty())
            continue;
        const int y = mLegend.y() + metrics.height() / 2;
        painter.setPen(QPen(line.colour, std::max(line.width, 1)));
        painter.drawLine(x, y, x + 16, y);
        painter.setPen(Qt::black);
        ChartText::Draw(painter, QPointF(x + 20, mLegend.y() + metrics.ascent()), line.name);
        x += 20 + metrics.horizontalAdvance(line.name) + 12;
    }
}

QImage XYChart::Render() const {
    const QSize size = paintedSize();
    QImage image(size.width(), size.height(), QImage::Format_ARGB32);
    // The strips beside the offset shadow are not painted and stay transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Paint(painter);
    painter.end();
    return image;
}

// The shadow lies to the right and below, so it adds its offset to both sizes while the chart
// itself keeps its place at the origin.
QSize XYChart::paintedSize() const {
    const int extra = mShadow ? kShadowOffset : 0;
    return {mWidth + extra, mHeight + extra};
}

void XYChart::Paint(QPainter& painter) const {
    painter.save();
    if (mShadow)
        painter.fillRect(QRect(kShadowOffset, kShadowOffset, mWidth, mHeight), kShadow);
    painter.fillRect(QRect(0, 0, mWidth, mHeight), mBackground);
    if (!mPlotPicture.isNull())
        painter.drawImage(mPlot.topLeft() + QPoint((mPlot.width() - mPlotPicture.width()) / 2,
                                                   (mPlot.height() - mPlotPicture.height()) / 2),
                          mPlotPicture);
    // These fills come before contour, grid and data, which are therefore drawn over them.
    for (const Text& text : mTexts)
        if (text.background.isValid())
            painter.fillRect(text.rect, text.background);
    DrawContour(painter);
    if (!mGridOver)
        DrawGrid(painter);

    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Line& line : mLines) {
        std::vector<QPointF> points;
        // Stops at the shorter list. A point that cannot be placed is dropped and its neighbours
        // are joined across the gap.
        for (size_t i = 0; i < std::min(line.x.size(), line.y.size()); ++i) {
            const QPointF p = Map(line.x[i], line.y[i]);
            if (Finite(p))
                points.push_back(p);
        }
        painter.setPen(QPen(line.colour, line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (line.smooth)
            painter.drawPath(Spline(points));
        else if (points.size() > 1)
            painter.drawPolyline(points.data(), int(points.size()));
        if (line.circleSymbol > 0) {
            painter.setBrush(line.colour);
            for (const QPointF& p : points)
                painter.drawEllipse(p, line.circleSymbol / 2.0, line.circleSymbol / 2.0);
        }
    }
    // Smoothing is for the curves and their symbols; grid, bars and axes after this are drawn with
    // hard pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (mGridOver)
        DrawGrid(painter);

    if (mBars) {
        const Bars& bars = *mBars;
        const size_t n = bars.values.size();
        QFont font(bars.noteFamily);
        font.setPixelSize(11);
        painter.setFont(font);
        // Entry i sits at x = i, and notes may outnumber values, so a row can carry a note without
        // a bar.
        for (size_t i = 0; i < std::max(n, bars.notes.size()); ++i) {
            const QPointF start = Map(double(i), 0.0);
            if (!Finite(start))
                continue;
            // The height of one unit along x: a plot 200 pixels high over a range of 10 gives 20,
            // and the bar takes 0.6 of it, 12 pixels centred on the row. Without the swap the
            // height, and with it the bar's thickness, is zero.
            const double rowHeight = mSwap ? mPlot.height() / std::max(std::fabs(mX.upper - mX.lower), 1.0) : 0.0;
            if (i < n && std::isfinite(bars.values[i]) && bars.values[i] > 0.0) {
                // The bar starts at the value zero and is cut at the larger end of the axis, so a
                // large value does not run out of the plot.
                const QPointF end = Map(double(i), std::min(bars.values[i], std::max(mY.lower, mY.upper)));
                const double thick = rowHeight * 0.6;
                const QRectF bar(QPointF(start.x(), start.y() - thick / 2), QPointF(end.x(), start.y() + thick / 2));
                painter.fillRect(bar, i < bars.colours.size() ? bars.colours[i] : QColor(Qt::gray));
            }
            if (i < bars.notes.size() && !bars.notes[i].isEmpty()) {
                painter.setPen(Qt::black);
                const QFontMetrics metrics(font);
                ChartText::Draw(painter, QPointF(start.x() + 4, start.y() + metrics.ascent() / 2.0 - 1), bars.notes[i]);
            }
        }
    }

    for (const Scatter& scatter : mScatters) {
        QFont font(scatter.labelFamily);
        font.setPixelSize(scatter.labelPixels);
        font.setBold(true);
        const QFontMetrics metrics(font);
        for (size_t i = 0; i < std::min(scatter.x.size(), scatter.y.size()); ++i) {
            const QPointF p = Map(scatter.x[i], scatter.y[i]);
            if (!Finite(p))
                continue;
            // A picture takes precedence over the square; a square size of 1 or less draws no
            // mark, leaving the label alone.
            if (!scatter.symbol.isNull())
                painter.drawImage(QPointF(p.x() - scatter.symbol.width() / 2.0, p.y() - scatter.symbol.height() / 2.0),
                                  scatter.symbol);
            else if (scatter.squareSize > 1)
                painter.fillRect(QRectF(p.x() - scatter.squareSize / 2.0, p.y() - scatter.squareSize / 2.0,
                                        scatter.squareSize, scatter.squareSize),
                                 scatter.squareColour);
            if (i < scatter.labels.size()) {
                painter.setFont(font);
                painter.setPen(scatter.labelColour);
                const int w = metrics.horizontalAdvance(scatter.labels[i]);
                // The baseline is raised by the descent, so the text's lower edge rests on the
                // point.
                ChartText::Draw(painter, QPointF(p.x() - w / 2.0, p.y() - metrics.descent()), scatter.labels[i]);
            }
        }
    }

    DrawAxes(painter);
    DrawLegend(painter);
    // Tables draw with the sizes from their last layout, so they must have been laid out before
    // this.
    for (const PlacedTable& placed : mTables)
        placed.table.draw(painter, placed.topLeft);
    if (mBorder.isValid() && mBorder.alpha() > 0) {
        painter.setPen(mBorder);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, mWidth - 1, mHeight - 1);
    }
    painter.restore();
}
