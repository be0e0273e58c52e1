#include "platform/charts/ChartTable.h"
#include "platform/charts/XYChart.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

XYChart Plot() {
    XYChart chart(200, 100);
    chart.setPlotArea(QRect(20, 10, 160, 80));
    chart.xAxis().lower = 0.0;
    chart.xAxis().upper = 0.8;
    chart.yAxis().lower = 0.0;
    chart.yAxis().upper = 0.9;
    return chart;
}

TEST(XYChart, MapsTheAxisRangesOntoThePlotArea) {
    XYChart chart = Plot();
    EXPECT_EQ(chart.Map(0.0, 0.9), QPointF(20, 10));
    EXPECT_EQ(chart.Map(0.8, 0.0), QPointF(180, 90));
    chart.yAxis().lower = 3.0; // reversed: the lower limit at the bottom, so 0 is at the top
    chart.yAxis().upper = 0.0;
    EXPECT_EQ(chart.Map(0.0, 0.0).y(), 10.0);
    chart.setSwapXY(true); // x runs down, y across
    chart.xAxis().lower = -0.5;
    chart.xAxis().upper = 3.5;
    EXPECT_EQ(chart.Map(0.0, 3.0), QPointF(20, 20));
}

TEST(XYChart, LinesSkipPointsThatAreNotFinite) {
    XYChart chart = Plot();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    chart.addLine({{0.0, 0.4, nan, 0.8}, {0.45, 0.45, nan, 0.45}, Qt::red, 3, {}, false, 0});
    const QImage image = chart.Render();
    EXPECT_EQ(image.pixel(100, 50), QColor(Qt::red).rgb());
    EXPECT_EQ(image.size(), QSize(200, 100));
}

TEST(XYChart, ContourBandsFollowTheGridValuesAndScale) {
    XYChart chart(100, 100);
    chart.setPlotArea(QRect(0, 0, 100, 100));
    chart.xAxis().upper = 1.0;
    chart.yAxis().upper = 1.0;
    XYChart::Contour contour;
    contour.x = {0.0, 1.0};
    contour.y = {0.0, 1.0};
    contour.z = {0.0, 10.0, 0.0, 10.0}; // 0 at the left edge, 10 at the right
    contour.scaleUpper = 10.0;
    contour.levels = 10;
    contour.gradient = {Qt::white, Qt::black};
    chart.setContour(contour);
    const QImage image = chart.Render();
    EXPECT_EQ(image.pixel(3, 50), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(55, 50), XYChart::BandColour(contour, 5.5).rgb());
    EXPECT_EQ(XYChart::BandColour(contour, 5.5).rgb(), XYChart::BandColour(contour, 5.0).rgb());
    EXPECT_NE(XYChart::BandColour(contour, 5.5).rgb(), XYChart::BandColour(contour, 6.0).rgb());
    EXPECT_EQ(XYChart::BandColour(contour, 99.0).rgb(),
              XYChart::BandColour(contour, 9.5).rgb()); // beyond the scale: last band
    EXPECT_FALSE(XYChart::BandColour(contour, std::nan("")).isValid());
}

TEST(XYChart, SwappedBarsRunFromZeroToTheirValue) {
    XYChart chart(200, 100);
    chart.setPlotArea(QRect(0, 0, 200, 100));
    chart.setSwapXY(true);
    chart.xAxis().lower = -0.5;
    chart.xAxis().upper = 1.5;
    chart.yAxis().upper = 8.0;
    chart.setBars({{2.0, 30.0}, {QColor(0x112233), QColor(0x445566)}, {}, {}});
    const QImage image = chart.Render();
    EXPECT_EQ(image.pixel(48, 25), QColor(0x112233).rgb());
    EXPECT_EQ(image.pixel(52, 25), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(199, 75), QColor(0x445566).rgb()); // cut at the end of the axis
}

TEST(ChartTable, LayoutAndWidening) {
    ChartTable table(3, 2, QString());
    table.setText(0, 0, QStringLiteral("Setting"));
    table.setText(2, 1, QStringLiteral("6500 (0.313,0.329)"));
    table.layout();
    const int before = table.width(), first = table.colWidth(0), last = table.colWidth(2);
    ASSERT_LT(before, 600);
    table.widenTo(before); // already wide enough: unchanged
    EXPECT_EQ(table.width(), before);
    table.widenTo(before + 4); // one pixel per column in turn, stopping once wide enough
    EXPECT_EQ(table.width(), before + 4);
    EXPECT_EQ(table.colWidth(0), first + 2);
    EXPECT_EQ(table.colWidth(2), last + 1);
    table.widenTo(100000); // at most 65 passes of a pixel per column
    EXPECT_EQ(table.width(), before + 4 + 65 * 3);

    ChartTable empty(0, 0, QString());
    empty.layout();
    empty.widenTo(600);
    EXPECT_EQ(empty.width(), 0);
}

} // namespace

// A chart drawn part by part, each part under its own clip (a picture cut across two printed pages), puts each
// text into the one part that holds it: in a PDF no part carries the other's texts, hidden or not.
TEST(XYChart, APartDrawsOnlyTheTextsItHolds) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    constexpr int kRows = 20;
    ChartTable table(1, kRows, QStringLiteral("Sans"));
    for (int r = 0; r < kRows; ++r)
        table.setText(0, r, QStringLiteral("Row%1x").arg(r, 2, 10, QLatin1Char('0')));
    table.layout();
    XYChart chart(200, table.height());
    chart.addTable(table, QPoint(0, 0));
    const int half = table.rowTop(kRows / 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("parts.pdf"));
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        for (const QRect part : {QRect(0, 0, 200, half), QRect(0, half, 200, table.height() - half)}) {
            if (part.top() > 0)
                writer.newPage();
            // Both parts drawn at the page's top, as a cut picture's pieces are.
            painter.save();
            painter.scale(4, 4);
            painter.translate(0, -part.top());
            painter.setClipRect(part);
            chart.Paint(painter);
            painter.restore();
        }
    }
    for (int page = 1; page <= 2; ++page) {
        QProcess process;
        process.start(pdftotext, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                  QString::number(page), path, QStringLiteral("-")});
        ASSERT_TRUE(process.waitForFinished(20000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        for (int r = 0; r < kRows; ++r) {
            const QString row = QStringLiteral("Row%1x").arg(r, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(text.contains(row), (r < kRows / 2) == (page == 1)) << row.toStdString() << " on " << page;
        }
    }
}
