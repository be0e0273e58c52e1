#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

// The tone page's charts: the tone curve (output against input in per cent, 540 x 540, plot area 50, 20,
// 470 x 470) with reference power curves, and the grey ramp (colour temperature of each level above black,
// 540 x 270, plot area 55, 20, 465 x 200). Both carry the logo 20 pixels inside a corner of the plot area where
// no data is drawn (PlaceLogo).
namespace ToneCharts {

// The curves of a tone set over i = 0..N: input i * 100 / N, output (Y(i) - Y(0)) / (Y(N) - Y(0)) * 100. Empty
// when the set has fewer than two levels or its top does not lie above its black by a finite amount (a curve turned
// upside down shows nothing of the display).
struct Percentages {
    std::vector<double> input, output;
    bool valid() const { return !input.empty(); }
};
Percentages Curves(const std::vector<XYZColor>& levels);
// output(0) + (output(N) - output(0)) * (i / N)^gamma.
std::vector<double> Reference(const Percentages& curves, double gamma);

struct Curve {
    std::vector<double> y;
    QColor colour;
    QString name;
    int width = 1;
};
struct Titles {
    QString font, x, y;
};
QImage DrawToneCurve(const std::vector<double>& input, const std::vector<Curve>& curves, const Titles& titles,
                     const QImage& logo);
// Level k + 1 at input (k + 1) * 100 / N; levels with no colour temperature (0) are left out of the curve.
QImage DrawGreyRamp(const std::vector<double>& positions, const std::vector<double>& kelvins, const Titles& titles,
                    const QImage& logo);

// The logo at two thirds of its size, its lower right corner 40 pixels from the right and `bottom` pixels from
// the bottom of a chart of the given size.
void DrawLogo(QImage& picture, QSize chart, const QImage& logo, int bottom);
// The logo at two thirds of its size 20 pixels inside the first corner of the plot area (lower right, upper
// right, upper left, lower left) where the chart drew nothing but its white ground and light grey grid; none
// where data covers every corner. Returns the logo's place (empty when it was left out).
QRect PlaceLogo(QImage& picture, const QRect& plot, const QImage& logo);

} // namespace ToneCharts
