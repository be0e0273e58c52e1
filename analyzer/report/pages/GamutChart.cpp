/*
 * Draws colour triangles over a chromaticity picture and marks the measured corners. Draw builds
 * the chart at one to three times its size, renders it, paints the markers on the pixels and
 * scales the result back to the plain size. ScaleXY maps chromaticities with the same plot
 * constants as the chart, which is what keeps markers and corners together.
 */
#include "analyzer/report/pages/GamutChart.h"

#include "platform/charts/XYChart.h"

#include <QPainter>

#include <cmath>

namespace GamutChart {
namespace {

constexpr int kPlotLeft = 36, kPlotTop = 16, kPlotWidth = 327, kPlotHeight = 367;
constexpr double kMaxX = 0.8, kMaxY = 0.9;

bool Finite(Types::xyColor c) { return std::isfinite(c.x) && std::isfinite(c.y); }
bool Finite(const Triangle& t) { return Finite(t.red) && Finite(t.green) && Finite(t.blue); }

// One corner that is not finite drops the whole triangle.
void AddTriangle(XYChart& chart, const Triangle& t) {
    if (!Finite(t))
        return;
    // The edges red-green, red-blue and green-blue.
    for (const auto& [a, b] : {std::pair{t.red, t.green}, std::pair{t.red, t.blue}, std::pair{t.green, t.blue}})
        chart.addLine({{a.x, b.x}, {a.y, b.y}, t.colour, 2, {}, false, 0});
}

} // namespace

const std::array<Reference, 4>& References() {
    static const std::array<Reference, 4> references{{
        {{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, QColor(0x00FF00)}, ColorSpaces::Standard::SRGB},
        {{{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}, QColor(0xAA55FF)}, ColorSpaces::Standard::AdobeRGB},
        {{{0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}, QColor(0x2B94E6)}, ColorSpaces::Standard::P3},
        {{{0.67, 0.33}, {0.21, 0.71}, {0.14, 0.08}, QColor(0xFF8040)}, ColorSpaces::Standard::NTSC},
    }};
    return references;
}

int ScaleFor(double windowScale) {
    // The negated comparison also sends NaN to 1. From 1.75 on the scale is 2, from 3.0 on it is
    // 3.
    if (!(windowScale >= 1.75))
        return 1;
    return windowScale < 3.0 ? 2 : 3;
}

QString BackgroundFile(int scale) {
    if (scale <= 1)
        return QStringLiteral("CIE_Chart.png");
    return scale == 2 ? QStringLiteral("CIE_Chart@2x.png") : QStringLiteral("CIE_Chart@3x.png");
}

// In pixels of the unscaled chart, with y turned over as it grows downwards there: (0.4, 0.45),
// the middle of both ranges, lands at (199.5, 199.5).
QPointF ScaleXY(Types::xyColor xy) {
    return {kPlotLeft + xy.x / kMaxX * kPlotWidth, kPlotTop + (kMaxY - xy.y) / kMaxY * kPlotHeight};
}

QImage Draw(int scale, const QImage& background, const std::vector<Triangle>& references, const Triangle& measured,
            const Markers& markers) {
    const int k = std::clamp(scale, 1, 3);
    XYChart chart(kWidth * k, kHeight * k);
    chart.setPlotArea(QRect(kPlotLeft * k, kPlotTop * k, kPlotWidth * k, kPlotHeight * k));
    chart.setPlotBackground(background);
    for (XYChart::Axis* axis : {&chart.xAxis(), &chart.yAxis()}) {
        axis->showLabels = false;
        axis->showLine = false;
    }
    chart.xAxis().upper = kMaxX;
    chart.yAxis().upper = kMaxY;
    for (const Triangle& t : references)
        AddTriangle(chart, t);
    // Added after the references, so that the measured triangle is drawn over them.
    AddTriangle(chart, measured);
    QImage picture = chart.Render();

    QPainter painter(&picture);
    for (const auto& [xy, marker] : {std::pair{measured.red, &markers.red}, std::pair{measured.green, &markers.green},
                                     std::pair{measured.blue, &markers.blue}}) {
        if (!Finite(xy) || marker->isNull())
            continue;
        // The position is multiplied by k but the marker keeps its own pixel size, so at k = 2 it
        // ends up at half of it after the scaling below.
        const QPointF at = ScaleXY(xy) * k;
        painter.drawImage(QPointF(at.x() - marker->width() / 2.0, at.y() - marker->height() / 2.0), *marker);
    }
    painter.end();
    if (k == 1)
        return picture;
    // The caller gets kWidth by kHeight at any scale.
    return picture.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace GamutChart
