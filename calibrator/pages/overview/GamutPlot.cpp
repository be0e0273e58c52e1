/*
 * Turns measured colours into chart positions and paints the chart picture. XYZToxy reduces a
 * colour to its chromaticity, and HasTriangle tells whether three of them can be drawn. Draw then
 * layers background, standard triangles, profile triangles and markers into a new image. It does
 * not check the corners itself, so callers filter with HasTriangle first. The plot constants tie
 * Draw and ScaleXY together, and the functions keep no changing state.
 */
#include "calibrator/pages/overview/GamutPlot.h"

#include <QPainter>

#include <cmath>

namespace GamutPlot {

namespace {

constexpr double kPlotLeft = 39.0;
constexpr double kPlotTop = 16.0;
constexpr double kPlotWidth = 327.0;
constexpr double kPlotHeight = 367.0;
constexpr double kMaxX = 0.8;
constexpr double kMaxY = 0.9;

} // namespace

// Built on the first call and kept, so the reference stays valid. GamutCoverage::Percent indexes
// this table by radio number, so the order must match the buttons.
const std::array<Standard, 4>& Standards() {
    static const std::array<Standard, 4> standards{{
        {"sRGB", {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, ColorSpaces::Standard::SRGB},
        {"NTSC", {0.67, 0.33}, {0.21, 0.71}, {0.14, 0.08}, ColorSpaces::Standard::NTSC},
        {"AdobeRGB", {0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}, ColorSpaces::Standard::AdobeRGB},
        {"DCI-P3", {0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}, ColorSpaces::Standard::P3},
    }};
    return standards;
}

Types::xyColor XYZToxy(const XYZColor& colour) {
    const double s = colour.X + colour.Y + colour.Z;
    return {colour.X / s, colour.Y / s};
}

XYZColor ScaleXY(Types::xyColor colour) {
    const double x = kPlotLeft + colour.x * (kPlotWidth / kMaxX);
    // The two terms reduce to kPlotTop + (kMaxY - y) * 367 / 0.9. The sRGB red (0.64, 0.33) lands
    // at about (300.6, 248.4).
    const double y = kPlotTop + (kPlotHeight / kMaxY) * (1.0 - colour.y) - (kPlotHeight / kMaxY) * (1.0 - kMaxY);
    return {x, y, 0.0};
}

int64_t ScaleFactorFor(double devicePixelRatio) {
    if (devicePixelRatio < 1.75)
        return 1;
    return devicePixelRatio < 3.0 ? 2 : 3;
}

QString BackgroundFile(int64_t scaleFactor) {
    if (scaleFactor == 1)
        return QStringLiteral("CIE_Chart.png");
    return scaleFactor == 2 ? QStringLiteral("CIE_Chart@2x.png") : QStringLiteral("CIE_Chart@3x.png");
}

bool HasTriangle(const XYZColor& red, const XYZColor& green, const XYZColor& blue) {
    const Types::xyColor r = XYZToxy(red), g = XYZToxy(green), b = XYZToxy(blue);
    for (const Types::xyColor& c : {r, g, b}) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y))
            return false;
    }
    // The cross product's sign depends on the corner order, so abs accepts both directions. The
    // sRGB primaries give about 0.224; corners on one line give about 0 and are refused.
    const double twiceArea = (g.x - r.x) * (b.y - r.y) - (b.x - r.x) * (g.y - r.y);
    return std::abs(twiceArea) > 1e-9;
}

QImage Draw(QSize canvas, int64_t scaleFactor, const QImage& background, const std::vector<Triangle>& standards,
            const std::vector<Triangle>& profiles, const Markers& markers) {
    const double k = double(scaleFactor);
    QImage picture(canvas * int(scaleFactor), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // The plot area at the density, nudged as the chart's own drawing nudges it.
    const double dx = -1.0, dy = scaleFactor == 1 ? 0.0 : 1.0;
    const QRectF plot(kPlotLeft * k + dx, kPlotTop * k + dy, kPlotWidth * k, kPlotHeight * k);

    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (!background.isNull()) {
        const QSizeF size = background.size();
        p.drawImage(QPointF(plot.center().x() - size.width() / 2, plot.center().y() - size.height() / 2), background);
    }
    // Same mapping as ScaleXY, but in picture pixels and including the nudge.
    auto point = [&](Types::xyColor c) {
        return QPointF(plot.left() + c.x / kMaxX * plot.width(), plot.top() + (kMaxY - c.y) / kMaxY * plot.height());
    };
    auto triangle = [&](const Triangle& t) {
        p.setPen(QPen(t.colour, 2.0));
        p.drawLine(point(t.red), point(t.green));
        p.drawLine(point(t.red), point(t.blue));
        p.drawLine(point(t.green), point(t.blue));
    };
    for (const Triangle& t : standards)
        triangle(t);
    for (const Triangle& t : profiles)
        triangle(t);
    // Markers go on in a second pass, so no profile's lines cross another's markers.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Triangle& t : profiles) {
        const std::pair<Types::xyColor, const QImage*> corners[] = {
            {t.red, &markers.red}, {t.green, &markers.green}, {t.blue, &markers.blue}};
        const double offsets[] = {0.0, 3.0, 2.0};
        for (size_t i = 0; i < 3; ++i) {
            const QImage& marker = *corners[i].second;
            if (marker.isNull())
                continue;
            // ScaleXY knows neither density nor nudge: k is applied here, while the offsets stay
            // in picture pixels at every density.
            const XYZColor at = ScaleXY(corners[i].first);
            p.drawImage(
                QPointF(at.X * k - marker.width() / 2.0 + offsets[i], at.Y * k - marker.height() / 2.0 + offsets[i]),
                marker);
        }
    }
    p.end();
    return picture;
}

} // namespace GamutPlot
