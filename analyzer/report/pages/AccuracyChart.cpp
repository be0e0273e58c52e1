/*
 * Lays out the table first and derives the chart from its measures, so that each bar lies level
 * with the row of its patch. Chart fills the table, takes the plot area from the row positions
 * after layout, gets the value axis from AxisEnd and hands the finished chart back; Draw merely
 * renders it. The lists in the content run in parallel: row, deltaE and colour of one index belong
 * to the same patch.
 */
#include "analyzer/report/pages/AccuracyChart.h"

#include "analyzer/report/pages/TablePicture.h"
#include "platform/charts/XYChart.h"

#include <algorithm>
#include <cmath>

namespace AccuracyChart {

double AxisEnd(const std::vector<double>& deltaE, double* step) {
    double top = 0;
    for (double v : deltaE)
        if (std::isfinite(v))
            top = std::max(top, v);
    for (double s : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0}) {
        // The end lies strictly above the largest value. A top of 3.1 gives 4, raised to 8 on
        // return; a top of 8 gives 9 steps of 1, too many, and then 10 with steps of 2.
        const double end = s * (std::floor(top / s) + 1);
        if (end / s <= 8) {
            if (step)
                *step = s;
            return std::max(end, kAxisEnd);
        }
    }
    // No difference read comes near this; the readers pass none so large.
    if (step)
        *step = 2000;
    return 16000;
}

QImage Draw(const Content& content, Geometry* geometry) { return Chart(content, geometry)->Render(); }

std::shared_ptr<const XYChart> Chart(const Content& content, Geometry* geometry) {
    const int patches = int(content.patchRows.size());
    // One heading row, the patches and three summary rows.
    ChartTable table(4, patches + 4, content.font);
    table.setMargins(2, 2, 2, 2);
    table.setFontPixelSize(TablePicture::kFontPixels);
    for (int c = 0; c < content.header.size() && c < 4; ++c)
        table.setText(c, 0, content.header[c]);
    table.rowStyle(0).background = QColor(0xEEEEEE);
    table.colStyle(1).alignment = Qt::AlignLeft | Qt::AlignVCenter;
    table.colStyle(2).alignment = Qt::AlignLeft | Qt::AlignVCenter;
    for (int i = 0; i < patches; ++i) {
        if (i % 2 == 1)
            table.rowStyle(i + 1).background = QColor(0xEEEEEE);
        for (int c = 0; c < content.patchRows[i].size() && c < 4; ++c)
            table.setText(c, i + 1, content.patchRows[i][c]);
    }
    const int rows = table.rowCount();
    for (int s = 0; s < 3; ++s) {
        table.setText(2, rows - 3 + s, content.summaryLabels.value(s));
        table.setText(3, rows - 3 + s, content.summaryValues.value(s));
    }
    // Heights, widths and row positions are read from here on, so all texts have to be set before.
    table.layout();
    const int th = table.height(), tw = table.width(), hh = table.rowHeight(0);

    auto made = std::make_shared<XYChart>(600, th + 1 + 4 * hh);
    XYChart& chart = *made;
    chart.setDropShadow(true);
    chart.setFontFamily(content.font);
    chart.setSwapXY(true);
    // The plot area's rows are the patch rows of the table.
    const int patchTop = table.rowTop(1), patchHeight = table.rowTop(patches + 1) - patchTop;
    // Without patches the height is 0, and the plot area is kept one pixel high.
    chart.setPlotArea(QRect(tw, patchTop, 600 - tw, std::max(patchHeight, 1)), QColor(0xC0C0C0), QColor());
    // Patch i sits at the value i with half a unit on either side, which puts its bar at the
    // middle of its row.
    chart.xAxis() = {-0.5, patches - 0.5, 0.0, {}, {}, false, false, Qt::black};
    double step = 1;
    const double axisEnd = AxisEnd(content.deltaE, &step);
    chart.yAxis().lower = 0.0;
    chart.yAxis().upper = axisEnd;
    // A label at every step but the two ends.
    std::vector<QString> labels{QString()};
    // Stopping half a step short keeps rounding from labelling the end: 8 with step 1 gives 1 to
    // 7.
    for (double at = step; at < axisEnd - step / 2; at += step)
        labels.push_back(QString::number(at));
    labels.push_back(QString());
    chart.yAxis().labels = labels;
    chart.yAxis().showLine = false;
    chart.addText({QRect(tw, 0, 600 - tw, hh + 1), QColor(0xEEEEEE), {}});
    chart.setBars({content.deltaE, content.colours, {}, {}});
    chart.addTable(table, QPoint(0, 0));
    if (geometry) {
        geometry->plotLeft = tw;
        geometry->plotRight = 600;
        geometry->axisEnd = axisEnd;
        geometry->rowCentres.clear();
        for (int i = 0; i < patches; ++i)
            geometry->rowCentres.push_back(table.rowTop(i + 1) + table.rowHeight(i + 1) / 2);
    }
    return made;
}

} // namespace AccuracyChart
