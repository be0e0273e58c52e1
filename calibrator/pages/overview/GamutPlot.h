#pragma once

#include "common/colour/ColorSpaces.h"
#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The gamut plot of the profile overview: the CIE 1931 xy chart (x 0..0.8, y 0..0.9 on a plot area of 327 x 367
// points at (39, 16) of the canvas) with one standard colour space's triangle and the triangles of display
// profiles, their primaries marked. Plain functions; the picture is drawn at a pixel density of 1, 2 or 3.
namespace GamutPlot {

// A standard colour space of the overview's radio buttons (radio order): its primaries and its code for
// ColorSpaces::PercentOfColorspace_xy.
struct Standard {
    const char* name;
    Types::xyColor red, green, blue;
    ColorSpaces::Standard code;
};
// sRGB, NTSC, Adobe RGB, DCI-P3.
const std::array<Standard, 4>& Standards();

// x = X / (X + Y + Z), y = Y / (X + Y + Z); black gives not-a-number.
Types::xyColor XYZToxy(const XYZColor& colour);
// The point of a chromaticity on the chart at density 1 (origin top left, y downward) in X and Y; Z is 0.
XYZColor ScaleXY(Types::xyColor colour);
// The density of a picture for a window's device-pixel ratio: 1 below 1.75, 2 below 3, else 3.
int64_t ScaleFactorFor(double devicePixelRatio);
// The background picture's file name at a density: "CIE_Chart.png", "CIE_Chart@2x.png", "CIE_Chart@3x.png".
QString BackgroundFile(int64_t scaleFactor);
// Whether three primaries make a triangle on the chart: finite chromaticities spanning an area. Primaries never
// read (all black) do not.
bool HasTriangle(const XYZColor& red, const XYZColor& green, const XYZColor& blue);

struct Triangle {
    Types::xyColor red, green, blue;
    QColor colour;
};
struct Markers {
    QImage red, green, blue;
};

// The chart picture: canvas size times the density, the background centred on the plot area, the triangles as
// 2-pixel lines red-green, red-blue, green-blue in their colours, and for each profile triangle the markers on its
// primaries (drawn at their own size, centred, red offset 0, green 3 and blue 2 pixels).
QImage Draw(QSize canvas, int64_t scaleFactor, const QImage& background, const std::vector<Triangle>& standards,
            const std::vector<Triangle>& profiles, const Markers& markers);

} // namespace GamutPlot
