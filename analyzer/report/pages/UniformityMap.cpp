/*
 * Draws up to nine cell values as a contour map with a number for each cell and a logo below. The
 * values are first brought to a fixed count, with NaN for the gaps, and that one list feeds both
 * the contour grid and the label points. The colour flag chooses between deltaE and luminance
 * settings for the scale, gradient, number format and ink.
 */
#include "analyzer/report/pages/UniformityMap.h"

#include "analyzer/report/fill/UniformityGrids.h"
#include "analyzer/report/pages/PageFormat.h"
#include "analyzer/report/pages/ToneCharts.h"
#include "platform/charts/XYChart.h"

#include <cmath>
#include <limits>

namespace UniformityMap {
namespace {

// The chart and CellCentre both use this rectangle. The colour bar at y 370 is placed separately,
// so it must be moved too if the plot grows past its present end at 357.
constexpr QRect kPlot(20, 20, 600, 337);
// The chart's height, and the top of the logo's band under the colour scale and its title.
constexpr int kHeight = 500;
constexpr int kLogoBand = 440;

const std::vector<QColor>& DeltaEColours() {
    static const std::vector<QColor> colours = [] {
        std::vector<QColor> list;
        for (unsigned rgb : {0xFFFFFFu, 0xFAFAC8u, 0xF6F696u, 0xF0F064u, 0xF0E132u, 0xF0D200u, 0xF0BE00u,
                             0xF0AA00u, 0xF09100u, 0xF07800u, 0xF05A00u, 0xF03200u, 0xDC1400u, 0xC80000u,
                             0xAF0000u, 0x8C0000u, 0x690000u, 0x460000u, 0x2D0000u, 0x000000u})
            list.emplace_back(QRgb(rgb));
        return list;
    }();
    return colours;
}

} // namespace

// Cells count from 0 along each row: cell 5 is column 2 of row 1, so its centre is x 520, y 188.5.
QPointF CellCentre(int cell) {
    return {kPlot.left() + (cell % 3 + 0.5) / 3.0 * kPlot.width(),
            kPlot.top() + (cell / 3 + 0.5) / 3.0 * kPlot.height()};
}

QImage Draw(const std::vector<double>& values, bool colour, const Texts& texts, const QImage& logo) {
    XYChart chart(640, kHeight);
    chart.setDropShadow(true);
    chart.setBorder(Qt::black);
    chart.setFontFamily(texts.font);
    const QColor grid = colour ? QColor(0xC0C0C0) : QColor(Qt::black);
    chart.setPlotArea(kPlot, grid, grid);
    chart.setGridOverLayers(true);
    chart.xAxis() = {0.0, 3.0, 1.0, {}, {}, false, true, Qt::black};
    chart.yAxis() = {3.0, 0.0, 1.0, {}, {}, false, true, Qt::black}; // the top screen row at the top

    // Missing cells become gaps in the grid rather than an error.
    std::vector<double> cells(values.begin(), values.begin() + std::ptrdiff_t(std::min(values.size(), size_t(9))));
    cells.resize(UniformityGrids::kCells, std::numeric_limits<double>::quiet_NaN());
    XYChart::Contour contour;
    UniformityGrids::BuildUniformityData(cells, contour.x, contour.y, contour.z, colour);
    // A band covers 0.5 deltaE (10 / 20) or 1 per cent (25 / 25), which is also the labelStep set
    // below.
    contour.scaleUpper = colour ? 10.0 : 25.0;
    contour.levels = colour ? 20 : 25;
    contour.gradient = colour ? DeltaEColours() : std::vector<QColor>{QColor(0xFFFFFF), QColor(0x7F7F7F)};
    contour.colourBar = QRect(20, 370, 600, 12);
    contour.labelStep = colour ? 0.5 : 1.0;
    contour.title = texts.scaleTitle;
    contour.fontFamily = texts.font;
    chart.setContour(contour);

    XYChart::Scatter labels;
    std::vector<double> z;
    UniformityGrids::BuildUniformityData1(cells, labels.x, labels.y, z, colour);
    for (size_t n = 0; n < z.size(); ++n) {
        if (!std::isfinite(z[n])) {
            labels.x[n] = std::numeric_limits<double>::quiet_NaN(); // no number for a missing cell
            // An empty text is still added so that the labels keep the same index as their points.
            labels.labels.emplace_back();
        } else {
            labels.labels.push_back(colour ? PageFormat::Fixed(z[n], 1) : PageFormat::Percent(z[n] / 100.0));
        }
    }
    labels.squareSize = 0;
    labels.labelFamily = QStringLiteral("Courier New");
    labels.labelPixels = 19;
    labels.labelColour = colour ? QColor(0x808080) : QColor(Qt::black);
    chart.addScatter(labels);

    QImage picture = chart.Render();
    // The bottom distance puts the logo's top at kLogoBand whatever its height: scaled to 40
    // pixels it gets 60 - 40 = 20 below it, and 500 - 20 - 40 = 440.
    ToneCharts::DrawLogo(picture, QSize(chart.width(), chart.height()), logo,
                         kHeight - kLogoBand - int(logo.height() / 1.5));
    return picture;
}

} // namespace UniformityMap
