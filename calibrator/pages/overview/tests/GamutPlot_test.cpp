/*
 * Tests the drawing of the chromaticity chart and the whole-number gamut coverage. The chart tests
 * pin the mapping from xy to chart coordinates, then look up single pixels of a drawn picture. The
 * coverage tests hold GamutCoverage::Percent against a reference worked out here: both triangles
 * are turned counter-clockwise, one is clipped by the other, and the common area is divided by the
 * standard's. At() makes the XYZ values that Percent takes, while the reference stays in xy
 * throughout.
 */
#include "calibrator/pages/overview/GamutCoverage.h"
#include "calibrator/pages/overview/GamutPlot.h"

#include "platform/simulation/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Chromaticity and luminance to XYZ, so c.y must not be 0. For {0.64, 0.33} at Y = 0.2 it gives X
// = 0.3879, Y = 0.2, Z = 0.0182.
XYZColor At(Types::xyColor c, double Y) { return {c.x / c.y * Y, Y, (1 - c.x - c.y) / c.y * Y}; }

TEST(GamutPlotGeometry, MapsChromaticitiesDensitiesAndFiles) {
    struct Point {
        Types::xyColor xy;
        double X, Y;
    };
    // The first two rows fix the scale: 0.8 in x spans 327 units and 0.9 in y spans 367, with y
    // counted downward. The third row follows from them: 39 + 0.3127 / 0.8 * 327 = 166.816 and 16
    // + (0.9 - 0.329) / 0.9 * 367 = 248.841.
    const Point points[] = {{{0.0, 0.9}, 39.0, 16.0},
                            {{0.8, 0.0}, 366.0, 383.0},
                            {{0.3127, 0.3290}, 166.816, 248.841},
                            {{0.64, 0.33}, 300.6, 248.433}};
    for (const Point& p : points) {
        const XYZColor at = GamutPlot::ScaleXY(p.xy);
        EXPECT_NEAR(at.X, p.X, 0.001) << p.xy.x << "," << p.xy.y;
        EXPECT_NEAR(at.Y, p.Y, 0.001) << p.xy.x << "," << p.xy.y;
        EXPECT_EQ(at.Z, 0.0);
    }
    // Ratios on both sides of each step: 1.75 already counts as 2, 2.999 is still 2, and 4.0 stays
    // at 3, the highest density that has a background file here.
    const std::pair<double, int64_t> densities[] = {{1.0, 1}, {1.7499, 1}, {1.75, 2}, {2.999, 2}, {3.0, 3}, {4.0, 3}};
    for (const auto& [ratio, k] : densities)
        EXPECT_EQ(GamutPlot::ScaleFactorFor(ratio), k) << ratio;
    EXPECT_EQ(GamutPlot::BackgroundFile(1), "CIE_Chart.png");
    EXPECT_EQ(GamutPlot::BackgroundFile(2), "CIE_Chart@2x.png");
    EXPECT_EQ(GamutPlot::BackgroundFile(3), "CIE_Chart@3x.png");
    // Black has no chromaticity, since X + Y + Z is 0. The result has to be NaN and not some point
    // that could be plotted.
    const Types::xyColor black = GamutPlot::XYZToxy({0, 0, 0});
    EXPECT_TRUE(std::isnan(black.x) && std::isnan(black.y));
}

TEST(GamutPlotPicture, DrawsAtTheDensityWithTrianglesAndMarkersWhereTheChartPutsThem) {
    QImage marker(10, 10, QImage::Format_ARGB32_Premultiplied);
    marker.fill(QColor(0xFF, 0x00, 0xFF));
    const GamutPlot::Standard& srgb = GamutPlot::Standards()[0];
    // A profile triangle drawn in a transparent colour, so only its markers show.
    const GamutPlot::Triangle profile{{0.64, 0.33}, {0.3, 0.6}, {0.15, 0.06}, QColor(0, 0, 0, 0)};
    const GamutPlot::Triangle standard{srgb.red, srgb.green, srgb.blue, QColor(0x05, 0xFF, 0x00)};
    const QImage picture =
        GamutPlot::Draw(QSize(404, 400), 2, QImage(), {standard}, {profile}, {marker, marker, marker});
    ASSERT_EQ(picture.size(), QSize(808, 800));
    // Green marker: ScaleXY times 2, less half its size, plus its 3-pixel offset; red with none.
    const XYZColor green = GamutPlot::ScaleXY({0.3, 0.6});
    // ScaleXY gives (161.625, 138.333) for this green, so the corner is (321, 274) after doubling,
    // the shift of -5 + 3 and rounding down. One pixel inside it must show the marker and two
    // pixels outside must not.
    const QPoint greenCorner(int(std::floor(green.X * 2 - 5 + 3)), int(std::floor(green.Y * 2 - 5 + 3)));
    EXPECT_EQ(picture.pixelColor(greenCorner + QPoint(1, 1)), QColor(0xFF, 0x00, 0xFF));
    EXPECT_NE(picture.pixelColor(greenCorner - QPoint(2, 2)), QColor(0xFF, 0x00, 0xFF));
    // The standard's red-blue edge, halfway: plot area at (77, 33) on the 2x picture, 654 x 734 pixels.
    const double x = 77 + (0.64 + 0.15) / 2 / 0.8 * 654, y = 33 + (0.9 - (0.33 + 0.06) / 2) / 0.9 * 734;
    // The halfway point is xy (0.395, 0.195), which lands on pixel (399, 607). Only the green
    // channel is compared, as the line's colour has it at full.
    EXPECT_EQ(picture.pixelColor(int(x), int(y)).green(), 0xFF);
    // This pixel lies inside the triangle, so it also shows that the triangle is outlined and not
    // filled.
    EXPECT_EQ(picture.pixelColor(int(x), int(y) - 30).alpha(), 0) << "nothing but lines on a missing background";
}

// ---- Coverage against the exact area of the triangles' intersection on the xy diagram ----

using Polygon = std::vector<Types::xyColor>;

// Shoelace formula. The absolute value makes the winding irrelevant, and an empty polygon gives 0,
// which is what triangles without a common part need.
double Area(const Polygon& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::abs(a) / 2;
}

// The sign of the same sum tells the winding. Swapping two corners reverses a triangle, but would
// scramble a polygon with more corners, so this is for triangles only.
Polygon CounterClockwise(Polygon p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    if (a < 0)
        std::swap(p[1], p[2]);
    return p;
}

// The part of the subject inside the convex clip polygon (both counter-clockwise).
Polygon Intersection(Polygon subject, const Polygon& clip) {
    // Each pass cuts the subject by the line through one clip edge and hands the rest to the next
    // pass. Once nothing is left the loop ends.
    for (size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const Types::xyColor a = clip[i], b = clip[(i + 1) % clip.size()];
        // Positive to the left of the edge from a to b, 0 on its line. Left is inside only because
        // the clip polygon runs counter-clockwise.
        auto side = [&](Types::xyColor p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        Polygon out;
        for (size_t j = 0; j < subject.size(); ++j) {
            const Types::xyColor s = subject[j], e = subject[(j + 1) % subject.size()];
            const double ss = side(s), se = side(e);
            // Called only when s and e lie on different sides, so ss - se is never 0. With ss = 1
            // and se = -3 the cut is a quarter of the way from s to e.
            auto cut = [&] {
                return Types::xyColor{s.x + (e.x - s.x) * ss / (ss - se), s.y + (e.y - s.y) * ss / (ss - se)};
            };
            // Each step adds the end point e if it is inside, preceded by the crossing when the
            // edge comes in from outside. An edge that leaves adds just its crossing; s was added
            // by the step before.
            if (se >= 0) {
                if (ss < 0)
                    out.push_back(cut());
                out.push_back(e);
            } else if (ss >= 0) {
                out.push_back(cut());
            }
        }
        subject = out;
    }
    return subject;
}

double ExactPercent(const Polygon& standard, const Polygon& display) {
    return Area(Intersection(CounterClockwise(standard), CounterClockwise(display))) / Area(standard) * 100.0;
}

TEST(GamutCoverage, StandardsAgainstEachOtherAndTheDefaultPanelAgainstSRGB) {
    const auto& standards = GamutPlot::Standards();
    for (size_t d = 0; d < standards.size(); ++d) {
        const GamutPlot::Standard& display = standards[d];
        for (size_t s = 0; s < standards.size(); ++s) {
            const GamutPlot::Standard& standard = standards[s];
            // The luminances differ between the primaries, yet the reference knows only xy, so the
            // coverage must not depend on them.
            const std::optional<int64_t> percent =
                GamutCoverage::Percent(int(s), At(display.red, 0.2), At(display.green, 0.7), At(display.blue, 0.1));
            ASSERT_TRUE(percent.has_value());
            // Rounding to a whole percent can account for 0.5, and 0.3 is left for the method's
            // own error. A standard against itself must therefore give exactly 100, as 99 and 101
            // are both out of reach.
            EXPECT_NEAR(
                double(*percent),
                ExactPercent({standard.red, standard.green, standard.blue}, {display.red, display.green, display.blue}),
                0.5 + 0.3)
                << display.name << " display against " << standard.name;
        }
    }
    // The simulated default panel, by its primaries.
    const simulation::Panel panel = simulation::World::BuiltIn().panels[0];
    const Types::xyColor r{panel.red.x, panel.red.y}, g{panel.green.x, panel.green.y}, b{panel.blue.x, panel.blue.y};
    const std::optional<int64_t> percent = GamutCoverage::Percent(0, At(r, 0.2), At(g, 0.7), At(b, 0.1));
    ASSERT_TRUE(percent.has_value());
    const double exact = ExactPercent({standards[0].red, standards[0].green, standards[0].blue}, {r, g, b});
    EXPECT_NEAR(double(*percent), exact, 0.8);
    EXPECT_EQ(GamutCoverage::Text(0, *percent), QString::number(*percent) + "% of sRGB");
}

TEST(GamutCoverage, PrimariesThatMakeNoTriangleHaveNoCoverage) {
    const XYZColor black{0, 0, 0}, red = At({0.64, 0.33}, 0.2), green = At({0.3, 0.6}, 0.7),
                                   blue = At({0.15, 0.06}, 0.1);
    struct Case {
        const char* what;
        XYZColor r, g, b;
        int radio;
    };
    // Each row must give no value at all, as a 0 or 100 would read like a measured result. The
    // last row has good primaries and fails by its radio number alone.
    const Case cases[] = {
        {"never read", black, black, black, 0},
        {"one primary black", red, black, blue, 1},
        {"two primaries alike", red, red, blue, 2},
        {"not a number", {kNaN, 1, 1}, green, blue, 3},
        {"infinite", {std::numeric_limits<double>::infinity(), 1, 1}, green, blue, 0},
        {"a radio without a standard", red, green, blue, 4},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(GamutCoverage::Percent(c.radio, c.r, c.g, c.b).has_value()) << c.what;
    // Red and green are swapped, which reverses the winding of the triangle but not the area it
    // covers.
    EXPECT_EQ(GamutCoverage::Percent(0, green, red, blue), 100) << "primaries in either order";
    EXPECT_EQ(GamutCoverage::Text(3, 97), "97% of P3");
    EXPECT_EQ(GamutCoverage::Text(1, 0), "0% of NTSC");
    EXPECT_EQ(GamutCoverage::Text(2, 100), "100% of AdobeRGB");
}

} // namespace
