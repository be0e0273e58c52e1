/*
 * Builds the rating picture as one XYChart with a ChartTable laid over its left side. The table is
 * laid out first, because its width and header height place the plot area beside it. The scores
 * then become two scatter sets, whole and half pictures, whose positions come from WholePositions
 * and HalfPosition. Draw renders the same chart that Chart returns, so screen and print agree.
 */
#include "analyzer/report/pages/RatingChart.h"

#include "analyzer/report/pages/PageFormat.h"
#include "analyzer/report/pages/TablePicture.h"
#include "platform/charts/XYChart.h"

#include <cmath>

namespace RatingChart {
namespace {

constexpr int kRowHeight = 40;
constexpr int kRows = 8;

} // namespace

std::vector<int> WholePositions(double score) {
    std::vector<int> positions;
    const double h = Ratings::HalfPoint(score);
    if (score == Ratings::kNotRated || !std::isfinite(h) || h < 0.0)
        return positions;
    // A score of 3.4 snaps to 3.5 and gives 1, 2 and 3; the remaining half is left to
    // HalfPosition.
    for (int p = 1; p <= int(std::min(std::floor(h), 5.0)); ++p)
        positions.push_back(p);
    return positions;
}

int HalfPosition(double score) {
    const double h = Ratings::HalfPoint(score);
    if (score == Ratings::kNotRated || !std::isfinite(h) || h < 0.0 || h > 5.0)
        return 0;
    // The half picture takes the place after the last whole one: 3.5 gives 4, and 4.0 gives 0 for
    // none.
    return h - std::floor(h) >= 0.5 ? int(std::floor(h)) + 1 : 0;
}

QImage Draw(const Content& content, Geometry* geometry) { return Chart(content, geometry)->Render(); }

std::shared_ptr<const XYChart> Chart(const Content& content, Geometry* geometry) {
    ChartTable table(3, kRows + 1, content.font);
    table.setMargins(12, 12, 2, 2);
    table.setFontPixelSize(TablePicture::kFontPixels);
    for (int r = 1; r <= kRows; ++r)
        table.rowStyle(r).height = kRowHeight;
    table.rowStyle(0).background = QColor(0xEEEEEE);
    table.setText(0, 0, content.header.value(0));
    table.setText(1, 0, content.header.value(1));
    table.colStyle(0).alignment = Qt::AlignLeft | Qt::AlignVCenter;
    for (int k = 0; k < kRows; ++k) {
        table.setText(0, k + 1, content.categories.value(k));
        const double s = content.scores[size_t(k)];
        if (s != Ratings::kNotRated && std::isfinite(s))
            table.setText(1, k + 1, PageFormat::Fixed(Ratings::HalfPoint(s), 1));
    }
    table.layout();
    const int th = table.height(), tw = table.width(), hh = table.rowHeight(0);

    auto made = std::make_shared<XYChart>(600, hh + th + 1);
    XYChart& chart = *made;
    chart.setDropShadow(true);
    chart.setFontFamily(content.font);
    chart.setSwapXY(true);
    chart.setPlotArea(QRect(tw, hh, 600 - tw, kRows * kRowHeight), QColor(0xC0C0C0), QColor());
    // The axes are swapped, so this one runs down the rows. With half a unit spare at each end,
    // eight units fill 8 x 40 pixels and category k falls on the middle of its table row.
    chart.xAxis() = {-0.5, kRows - 0.5, 0.0, {}, {}, false, false, Qt::black};
    chart.yAxis().upper = 6.0;
    chart.yAxis().labels = {QString(),
                            QStringLiteral("1"),
                            QStringLiteral("2"),
                            QStringLiteral("3"),
                            QStringLiteral("4"),
                            QStringLiteral("5"),
                            QString()};
    chart.yAxis().showLine = false;
    chart.addText({QRect(tw, 0, 600 - tw, hh + 1), QColor(0xEEEEEE), {}});

    XYChart::Scatter whole, half;
    whole.symbol = content.whole;
    whole.squareColour = QColor(0xFF3333);
    half.symbol = content.half;
    half.squareColour = QColor(0x33FF33);
    for (int k = 0; k < kRows; ++k) {
        for (int p : WholePositions(content.scores[size_t(k)])) {
            whole.x.push_back(k);
            whole.y.push_back(p);
        }
        if (const int p = HalfPosition(content.scores[size_t(k)])) {
            half.x.push_back(k);
            half.y.push_back(p);
        }
    }
    chart.addScatter(whole);
    chart.addScatter(half);
    // The bars have zero length and serve to carry the notes, one per category.
    chart.setBars({std::vector<double>(kRows, 0.0), {}, {content.notes.begin(), content.notes.end()}, content.font});
    chart.addTable(table, QPoint(0, 0));
    if (geometry) {
        geometry->plotLeft = tw;
        geometry->plotWidth = 600 - tw;
        geometry->rowCentres.clear();
        // Must follow the same row arithmetic as the plot area and axis above: the centre of row k
        // is 40k + 20 pixels below the header.
        for (int k = 0; k < kRows; ++k)
            geometry->rowCentres.push_back(hh + k * kRowHeight + kRowHeight / 2);
    }
    return made;
}

} // namespace RatingChart
