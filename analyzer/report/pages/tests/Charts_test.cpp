// The chart pictures of the report pages, checked at pixels whose positions the page layouts fix.
#include "analyzer/report/pages/AccuracyChart.h"
#include "analyzer/report/pages/GamutChart.h"
#include "analyzer/report/pages/RatingChart.h"
#include "analyzer/report/pages/ReportPages.h"
#include "analyzer/report/pages/ToneCharts.h"
#include "analyzer/report/pages/UniformityMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A solid marker whose centre pixel has a colour of its own, to see where it landed.
QImage Marker(QColor colour, QColor centre) {
    QImage marker(9, 9, QImage::Format_ARGB32);
    marker.fill(colour);
    marker.setPixelColor(4, 4, centre);
    return marker;
}

bool Near(QRgb a, QRgb b, int tolerance = 1) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QRgb At(const QImage& image, QPointF p) { return image.pixel(int(std::floor(p.x())), int(std::floor(p.y()))); }

TEST(GamutChart, MarkersSitOnTheirTriangleVerticesAtEveryScale) {
    EXPECT_EQ(GamutChart::ScaleXY({0.0, 0.9}), QPointF(36, 16)); // the plot area's corners
    EXPECT_EQ(GamutChart::ScaleXY({0.8, 0.0}), QPointF(363, 383));
    struct {
        double windowScale;
        int scale;
        const char* file;
    } scales[] = {{1.0, 1, "CIE_Chart.png"},
                  {1.75, 2, "CIE_Chart@2x.png"},
                  {2.0, 2, "CIE_Chart@2x.png"},
                  {3.0, 3, "CIE_Chart@3x.png"},
                  {std::nan(""), 1, "CIE_Chart.png"}};
    for (const auto& s : scales) {
        EXPECT_EQ(GamutChart::ScaleFor(s.windowScale), s.scale) << s.windowScale;
        EXPECT_EQ(GamutChart::BackgroundFile(s.scale), s.file);
    }

    const GamutChart::Triangle srgb = GamutChart::References()[0].triangle;
    const GamutChart::Triangle measured{{0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}, QColor(0xFF0000)};
    const GamutChart::Markers markers{Marker(Qt::red, Qt::magenta), Marker(Qt::green, Qt::cyan),
                                      Marker(Qt::blue, Qt::yellow)};
    const QImage chart = GamutChart::Draw(1, QImage(), {srgb}, measured, markers);
    ASSERT_EQ(chart.size(), QSize(404, 400));
    EXPECT_EQ(At(chart, GamutChart::ScaleXY(measured.red)), QColor(Qt::magenta).rgb());
    EXPECT_EQ(At(chart, GamutChart::ScaleXY(measured.green)), QColor(Qt::cyan).rgb());
    EXPECT_EQ(At(chart, GamutChart::ScaleXY(measured.blue)), QColor(Qt::yellow).rgb());
    // The middle of the sRGB red-green edge is drawn in the sRGB colour, that of the measured one in red.
    const QRgb srgbEdge = At(chart, GamutChart::ScaleXY({0.47, 0.465}));
    EXPECT_GT(qGreen(srgbEdge), 200);
    EXPECT_LT(qRed(srgbEdge), 60);
    const QRgb measuredEdge = At(chart, GamutChart::ScaleXY({0.4725, 0.505}));
    EXPECT_GT(qRed(measuredEdge), 200);
    EXPECT_LT(qGreen(measuredEdge), 60);

    // Drawn three times larger and reduced, the page picture keeps its size and its markers' places.
    const QImage large = GamutChart::Draw(3, QImage(), {}, measured, {Marker(Qt::red, Qt::red), {}, {}});
    ASSERT_EQ(large.size(), QSize(404, 400));
    EXPECT_TRUE(Near(At(large, GamutChart::ScaleXY(measured.red)), QColor(Qt::red).rgb(), 8));

    // A primary never measured has no chromaticity: its triangle and marker are left out.
    const GamutChart::Triangle unread{{std::nan(""), std::nan("")}, measured.green, measured.blue, Qt::red};
    const QImage partial = GamutChart::Draw(1, QImage(), {}, unread, markers);
    EXPECT_EQ(At(partial, GamutChart::ScaleXY(measured.green)), QColor(Qt::cyan).rgb());
    EXPECT_EQ(At(partial, GamutChart::ScaleXY({0.2075, 0.375})), QColor(Qt::white).rgb()); // no green-blue edge
}

TEST(UniformityMap, CellsTakeTheColourOfTheirLevelAndMissingCellsStayBlank) {
    // Luminance: 25 bands from white at 0 % to 0x7F7F7F at 25 %; the cells' centres lie on the grid's nodes.
    const QImage full = UniformityMap::Draw({0.5, 0.5, 0.5, 12.5, 12.5, 12.5, 24.5, 24.5, 24.5}, false, {}, QImage());
    ASSERT_EQ(full.size(), QSize(645, 505)); // 640 x 500 and the shadow
    EXPECT_EQ(UniformityMap::CellCentre(0), QPointF(120, 20 + 337 / 6.0));
    EXPECT_EQ(UniformityMap::CellCentre(8), QPointF(520, 20 + 337 * 5 / 6.0));
    EXPECT_TRUE(Near(At(full, UniformityMap::CellCentre(1)), qRgb(0xFF, 0xFF, 0xFF)));
    EXPECT_TRUE(Near(At(full, UniformityMap::CellCentre(4)), qRgb(193, 193, 193), 2));
    EXPECT_TRUE(Near(At(full, UniformityMap::CellCentre(7)), qRgb(132, 132, 132), 2));
    // The colour scale runs along the bottom: white at its start, grey at its end.
    EXPECT_TRUE(Near(full.pixel(22, 376), qRgb(0xFF, 0xFF, 0xFF)));
    EXPECT_TRUE(Near(full.pixel(617, 376), qRgb(132, 132, 132), 2));

    // Colour: 20 bands from white to black over 0 to 10; only five cells measured.
    const QImage shortMap = UniformityMap::Draw({9.9, 9.9, 9.9, 0.1, 0.1}, true, {}, QImage());
    EXPECT_TRUE(Near(At(shortMap, UniformityMap::CellCentre(1)), qRgb(0x2D, 0, 0), 40));
    EXPECT_EQ(At(shortMap, UniformityMap::CellCentre(4)), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(At(shortMap, UniformityMap::CellCentre(8)), qRgb(0xFF, 0xFF, 0xFF)); // nothing drawn there
}

// The scale reaches past the largest difference, so that 8, 10 and 30 are told apart; up to 7 it ends at 8.
TEST(AccuracyChart, TheScaleReachesTheLargestDifference) {
    const struct {
        std::vector<double> deltaE;
        double end, step;
    } cases[] = {{{}, 8, 1},    {{0.5, 6.9}, 8, 1}, {{7.99}, 8, 1}, {{8}, 10, 2}, {{13, std::nan("")}, 14, 2},
                 {{30}, 35, 5}, {{999}, 1000, 200}};
    for (const auto& c : cases) {
        double step = 0;
        EXPECT_EQ(AccuracyChart::AxisEnd(c.deltaE, &step), c.end) << c.end;
        EXPECT_EQ(step, c.step) << c.end;
    }
}

TEST(AccuracyChart, BarsEndAtTheirDeltaE) {
    AccuracyChart::Content content;
    content.header = {"ID", "Patch Lab", "Result Lab", "Delta-E"};
    content.patchRows = {{"Red", "", "", "  0.50"}, {"Green", "", "", "  2.25"}, {"Blue", "", "", " 30.00"}};
    content.deltaE = {0.5, 2.25, 30.0};
    content.colours = {QColor(0xC03030), QColor(0x30C030), QColor(0x3030C0)};
    content.summaryLabels = {"Min:", "Max:", "Average:"};
    content.summaryValues = {"  0.50", " 30.00", " 10.92"};
    AccuracyChart::Geometry g;
    const QImage chart = AccuracyChart::Draw(content, &g);
    ASSERT_EQ(g.rowCentres.size(), 3u);
    EXPECT_EQ(g.axisEnd, 35);
    auto end = [&](double v) { return g.plotLeft + v / g.axisEnd * (g.plotRight - g.plotLeft); };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chart.pixel(int(end(content.deltaE[i])) - 2, g.rowCentres[i]), content.colours[i].rgb()) << i;
        EXPECT_NE(chart.pixel(int(end(content.deltaE[i])) + 2, g.rowCentres[i]), content.colours[i].rgb()) << i;
    }
}

TEST(RatingChart, PicturesStandAtTheirHalfPointPositions) {
    EXPECT_EQ(RatingChart::WholePositions(3.5), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(RatingChart::HalfPosition(3.5), 4);
    EXPECT_EQ(RatingChart::HalfPosition(3.24), 0);
    EXPECT_TRUE(RatingChart::WholePositions(0).empty());
    EXPECT_TRUE(RatingChart::WholePositions(Ratings::kNotRated).empty());
    EXPECT_TRUE(RatingChart::WholePositions(std::nan("")).empty());
    EXPECT_EQ(RatingChart::HalfPosition(std::nan("")), 0);

    RatingChart::Content content;
    content.categories = {"Gamut", "Tone", "White", "Contrast", "Lum", "Col", "Acc", "Overall"};
    content.notes = {"", "", "", "", "", "", "Test Not Performed", "Available After All Tests Are Performed"};
    content.scores = {3.5, 5.0, 0.0, 1.0, 2.0, 2.5, Ratings::kNotRated, Ratings::kNotRated};
    content.whole = Marker(QColor(0x102030), QColor(0x102030));
    content.half = Marker(QColor(0x405060), QColor(0x405060));
    RatingChart::Geometry g;
    const QImage chart = RatingChart::Draw(content, &g);
    auto at = [&](int row, int position) {
        return chart.pixel(g.plotLeft + position * g.plotWidth / 6, g.rowCentres[size_t(row)]);
    };
    EXPECT_EQ(at(0, 3), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(at(0, 4), qRgb(0x40, 0x50, 0x60));
    EXPECT_NE(at(0, 5), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(at(1, 5), qRgb(0x10, 0x20, 0x30));
    EXPECT_NE(at(2, 1), qRgb(0x10, 0x20, 0x30));
    EXPECT_NE(at(6, 1), qRgb(0x10, 0x20, 0x30));
}

TEST(ToneCharts, CurvesAndTheMeasuredLine) {
    std::vector<XYZColor> levels;
    for (int i = 0; i <= 8; ++i)
        levels.push_back({0, 0.5 + 100.0 * std::pow(i / 8.0, 2.2), 0});
    const ToneCharts::Percentages curves = ToneCharts::Curves(levels);
    ASSERT_TRUE(curves.valid());
    EXPECT_EQ(curves.input[1], 12.5);
    EXPECT_EQ(curves.output.front(), 0.0);
    EXPECT_EQ(curves.output.back(), 100.0);
    const std::vector<double> reference = ToneCharts::Reference(curves, 2.2);
    EXPECT_NEAR(reference[4], curves.output[4], 1e-9);

    EXPECT_FALSE(ToneCharts::Curves({}).valid());
    EXPECT_FALSE(ToneCharts::Curves({{0, 1, 0}}).valid());
    EXPECT_FALSE(ToneCharts::Curves({{0, 5, 0}, {0, 5, 0}}).valid());                // equal ends
    EXPECT_FALSE(ToneCharts::Curves({{0, 5, 0}, {0, 9, 0}, {0, 0.011, 0}}).valid()); // a top below black

    const QImage chart =
        ToneCharts::DrawToneCurve(curves.input, {{curves.output, Qt::black, "Measured", 3}}, {}, QImage());
    // Input 50 % on the plot area 50, 20, 470 x 470.
    const QRgb middle = chart.pixel(50 + 235, int(490 - curves.output[4] * 4.7));
    EXPECT_LT(qRed(middle) + qGreen(middle) + qBlue(middle), 3 * 90);
    EXPECT_EQ(chart.pixel(50 + 240, 490 - 300), qRgb(0xFF, 0xFF, 0xFF));
}

} // namespace

namespace {

// The pixels a logo changes in a chart: each must have shown only the chart's white ground or light grey grid
// without it, so the logo hides no curve, marker, label or value. The number of pixels changed, -1 for a covered
// data pixel.
int LogoPixelsOverGround(const QImage& plain, const QImage& withLogo) {
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) == withLogo.pixel(x, y))
                continue;
            const QColor c = plain.pixelColor(x, y);
            const int low = std::min({c.red(), c.green(), c.blue()});
            const int high = std::max({c.red(), c.green(), c.blue()});
            if (low < 0xB0 || high - low > 8)
                return -1;
            ++changed;
        }
    return changed;
}

QImage Logo() {
    QImage logo(300, 80, QImage::Format_ARGB32);
    logo.fill(QColor(0x30, 0x30, 0x30));
    return logo;
}

} // namespace

// The logo's inverted form turns light to dark and dark to light and keeps its hues: its cyan never turns brown.
TEST(ReportPictures, TheInvertedLogoKeepsItsHues) {
    const struct {
        QColor given;
        bool light; // after inverting
    } cases[] = {{QColor(0x30, 0x30, 0x30), true},
                 {QColor(Qt::white), false},
                 {QColor(0x5B, 0xC8, 0xE0), false},
                 {QColor(0x10, 0x40, 0x60, 0x80), true}};
    QImage picture(int(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int i = 0; i < picture.width(); ++i)
        picture.setPixelColor(i, 0, cases[i].given);
    const QImage inverted = ReportPages::InvertedLightness(picture);
    for (int i = 0; i < picture.width(); ++i) {
        const QColor before = cases[i].given, after = inverted.pixelColor(i, 0);
        EXPECT_EQ(after.lightness() > 127, cases[i].light) << i;
        EXPECT_NEAR(after.alpha(), before.alpha(), 1) << i;
        if (before.hslSaturation() > 20) {
            EXPECT_NEAR(after.hslHue(), before.hslHue(), 3) << i;
        }
    }
}

// The grey ramp's axis title stands inside the picture and clear of the five-digit temperatures beside it.
TEST(GreyRamp, TheAxisTitleClearsTheTickLabels) {
    const std::vector<double> positions = {12.5, 25, 37.5, 50, 62.5, 75, 87.5, 100};
    const std::vector<double> kelvins = {13000, 10300, 9000, 8200, 7600, 7300, 7200, 7100};
    const QImage plain = ToneCharts::DrawGreyRamp(positions, kelvins, {}, QImage());
    const QImage titled = ToneCharts::DrawGreyRamp(positions, kelvins, {QString(), QString(), "Kelvin"}, QImage());
    ASSERT_EQ(plain.size(), titled.size());
    // Left of the plot area: the title's pixels (where the two differ) and the tick labels' (dark in both).
    int titleLeft = plain.width(), titleRight = -1, labelsLeft = plain.width();
    for (int y = 20; y < 220; ++y)
        for (int x = 0; x < 70; ++x) {
            if (plain.pixel(x, y) != titled.pixel(x, y)) {
                titleLeft = std::min(titleLeft, x);
                titleRight = std::max(titleRight, x);
            } else if (qGray(plain.pixel(x, y)) < 128 && x > 1) {
                labelsLeft = std::min(labelsLeft, x);
            }
        }
    ASSERT_GE(titleRight, 0) << "no title drawn";
    EXPECT_GT(titleLeft, 1) << "the title runs off the picture";
    EXPECT_LT(titleRight, labelsLeft) << "the title runs into the tick labels";
}

// The logo stands where the chart draws no data: on grey ramps whose points fill one corner or another (the
// simulated panel's falls from 13000 K towards 7000 K through the lower right), and on the uniformity maps below
// their colour scale.
TEST(ChartLogo, CoversNoData) {
    const std::vector<double> positions = {12.5, 25, 37.5, 50, 62.5, 75, 87.5, 100};
    const struct {
        const char* what;
        std::vector<double> kelvins;
    } ramps[] = {
        {"falling to the lower right", {13000, 10300, 9000, 8200, 7600, 7300, 7200, 7100}},
        {"rising to the upper right", {6000, 6100, 6200, 6300, 6500, 7000, 8000, 9500}},
        {"flat", {6500, 6500, 6500, 6500, 6500, 6500, 6500, 6500}},
    };
    for (const auto& c : ramps) {
        SCOPED_TRACE(c.what);
        const QImage plain = ToneCharts::DrawGreyRamp(positions, c.kelvins, {}, QImage());
        const QImage marked = ToneCharts::DrawGreyRamp(positions, c.kelvins, {}, Logo());
        EXPECT_GT(LogoPixelsOverGround(plain, marked), 5000) << "the logo is drawn, over nothing but ground";
    }
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour map" : "luminance map");
        const std::vector<double> cells = {0.4, 1.1, 1.3, 0.0, 2.3, 0.7, 0.6, 0.7, 1.5};
        const QImage plain = UniformityMap::Draw(cells, colour, {}, QImage());
        const QImage marked = UniformityMap::Draw(cells, colour, {}, Logo());
        EXPECT_GT(LogoPixelsOverGround(plain, marked), 5000);
    }
}
