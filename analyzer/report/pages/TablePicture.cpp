/*
 * Lays texts out as a styled table on a chart just tall enough to hold it. Draw renders the chart
 * that Chart builds, so the picture and the print drawing share one layout.
 */
#include "analyzer/report/pages/TablePicture.h"

#include "platform/charts/XYChart.h"

namespace TablePicture {

QImage Draw(const QString& font, const QStringList& header, const QList<QStringList>& rows,
            const std::vector<int>& leftColumns) {
    return Chart(font, header, rows, leftColumns)->Render();
}

std::shared_ptr<const XYChart> Chart(const QString& font, const QStringList& header, const QList<QStringList>& rows,
                                     const std::vector<int>& leftColumns) {
    // Row 0 is the header, so entry r goes to row r + 1: four entries make a table of five rows.
    ChartTable table(int(header.size()), int(rows.size()) + 1, font);
    table.setMargins(12, 12, 2, 2);
    table.setFontPixelSize(kFontPixels);
    for (int c = 0; c < header.size(); ++c)
        table.setText(c, 0, header[c]);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            table.setText(c, r + 1, rows[r][c]);
        for (int c : leftColumns)
            if (c >= 0 && c < table.colCount())
                table.cellStyle(c, r + 1).alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    table.rowStyle(0).background = QColor(0xEEEEEE);
    // The chart takes its height from the table, so layout and widening must come before it is
    // created.
    table.layout();
    table.widenTo(kWidth);
    auto chart = std::make_shared<XYChart>(kWidth, table.height() + 1);
    chart->setDropShadow(true);
    chart->setFontFamily(font);
    chart->addTable(table, QPoint(0, 0));
    return chart;
}

} // namespace TablePicture
