#pragma once

#include "common/colour/ColorSpaces.h"
#include "common/colour/Types.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The gamut page's chart: the CIE 1931 xy diagram (x 0..0.8, y 0..0.9 on the plot area 36, 16, 327 x 367 of a
// 404 x 400 picture) with reference triangles, the measured triangle and a marker on each measured primary, drawn
// at k times the size on the background picture of that scale and reduced to 404 x 400.
namespace GamutChart {

constexpr int kWidth = 404, kHeight = 400;

struct Triangle {
    Types::xyColor red, green, blue;
    QColor colour;
};
struct Reference {
    Triangle triangle;
    ColorSpaces::Standard standard; // for ColorSpaces::PercentOfColorspace_xy
};
// sRGB, Adobe RGB, DCI-P3 and NTSC in their drawing order, in the legend labels' colours.
const std::array<Reference, 4>& References();

// The picture scale of a window scale factor: 1 below 1.75, 2 below 3, else 3.
int ScaleFor(double windowScale);
// "CIE_Chart.png", "CIE_Chart@2x.png", "CIE_Chart@3x.png".
QString BackgroundFile(int scale);
// The point of a chromaticity on the 404 x 400 picture. Triangles and markers share this one mapping, so every
// marker is centred on its triangle's vertex.
QPointF ScaleXY(Types::xyColor xy);

struct Markers {
    QImage red, green, blue;
};
// The chart at the given scale, reduced to 404 x 400. Triangles with a vertex that is not finite are left out,
// as are markers on such a vertex.
QImage Draw(int scale, const QImage& background, const std::vector<Triangle>& references, const Triangle& measured,
            const Markers& markers);

} // namespace GamutChart
