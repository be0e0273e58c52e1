/*
 * Tests the gamut coverage percentages of ColorSpaces against an exact reference worked out here.
 * Spaces are given by their primaries; StandardOf turns one into the reference asked for,
 * DisplayOf turns one into measured primaries, and ExactCoverage clips one triangle with the other
 * on the u', v' or the x, y diagram. The remaining tests fix the whole-number figures, then cover
 * the order of the primaries, triangles without area, values outside the enumeration and unusable
 * readings. The last one checks the tables of primaries that the module writes into a caller's
 * vector.
 */
#include "common/colour/ColorSpaces.h"

#include "common/colour/tests/ColourTestSupport.h"
#include "platform/framework/RuntimeException.h"

#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using colourtest::FromxyY;
using colourtest::MessageRecorder;

struct Chromaticity {
    double x, y;
};
// Red, green, blue run counter-clockwise on both diagrams for the spaces below; Area and Clip
// depend on that order.
struct Space {
    std::string name;
    Chromaticity red, green, blue;
};

// Published primaries: IEC 61966-2-1, Adobe RGB (1998), SMPTE EG 432-1 (P3), NTSC 1953, ITU-R BT.2020.
const Space kSRGB{"sRGB", {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
const Space kAdobe{"AdobeRGB", {0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}};
const Space kP3{"P3", {0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}};
const Space kNTSC{"NTSC", {0.67, 0.33}, {0.21, 0.71}, {0.14, 0.08}};
// This space serves only as a display: StandardOf has no case for it and would answer P3.
const Space kRec2020{"Rec2020", {0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}};

using ColorSpaces::Standard;

// The standard of PercentOfColorspace that a space is.
Standard StandardOf(const Space& s) {
    // Spaces are recognised by address, so the argument must be one of the constants above. A copy
    // with equal contents would fall through to P3.
    if (&s == &kAdobe)
        return Standard::AdobeRGB;
    if (&s == &kSRGB)
        return Standard::SRGB;
    if (&s == &kNTSC)
        return Standard::NTSC;
    return Standard::P3;
}

// A display whose primaries have the space's chromaticities, at typical relative luminances.
struct Display {
    // Tristimulus values, the form in which the coverage functions take a display's primaries.
    XYZColor red, green, blue;
};
Display DisplayOf(const Space& s) {
    // The luminances differ between primaries but leave the chromaticities alone, so they should
    // not influence coverage.
    return {FromxyY(s.red.x, s.red.y, 0.23), FromxyY(s.green.x, s.green.y, 0.69), FromxyY(s.blue.x, s.blue.y, 0.08)};
}

// ---- Exact coverage: the area of the intersection of two counter-clockwise triangles ----

struct P {
    // Horizontal and vertical position on whichever diagram is in use.
    double h, v;
};
using Polygon = std::vector<P>;

// Shoelace formula: positive for counter-clockwise corners, 0 for an empty polygon. The corners
// (0,0), (1,0), (0,1) add up to 1, which gives an area of 0.5.
double Area(const Polygon& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const P& s = p[i];
        // The remainder joins the last corner to the first and closes the outline.
        const P& e = p[(i + 1) % p.size()];
        a += s.h * e.v - e.h * s.v;
    }
    return a / 2;
}

// Sutherland-Hodgman: the part of subject inside the convex counter-clockwise clip polygon.
Polygon Clip(Polygon subject, const Polygon& clip) {
    // Each pass cuts the subject along the line through one clip edge. Once nothing is left the
    // loop ends, as the two do not overlap.
    for (size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const P a = clip[i], b = clip[(i + 1) % clip.size()];
        // Positive to the left of the line from a to b, which is the inside for a
        // counter-clockwise polygon, and 0 on the line. Its size grows in proportion to the
        // distance from the line, which the crossing points below rely on.
        auto side = [&](const P& p) { return (b.h - a.h) * (p.v - a.v) - (b.v - a.v) * (p.h - a.h); };
        Polygon out;
        for (size_t j = 0; j < subject.size(); ++j) {
            const P s = subject[j], e = subject[(j + 1) % subject.size()];
            const double ss = side(s), se = side(e);
            // An edge that enters adds the crossing and then its end, one that stays inside adds
            // its end, one that leaves adds the crossing only, and one wholly outside adds
            // nothing. The crossing goes first to keep the corners in order. With ss = -1 and se =
            // 3 the fraction is -1 / -4, a quarter of the way from s to e. The signs of ss and se
            // differ in both branches, so the divisor cannot be 0.
            if (se >= 0) {
                if (ss < 0)
                    out.push_back({s.h + (e.h - s.h) * ss / (ss - se), s.v + (e.v - s.v) * ss / (ss - se)});
                out.push_back(e);
            } else if (ss >= 0) {
                out.push_back({s.h + (e.h - s.h) * ss / (ss - se), s.v + (e.v - s.v) * ss / (ss - se)});
            }
        }
        // The next edge must cut what this one left, not the original subject.
        subject = out;
    }
    return subject;
}

// CIE 1976 u', v'. The mapping keeps straight lines straight, so a triangle on x, y is still a
// triangle here and the clipping stays exact.
P uv(Chromaticity c) {
    const double d = -2 * c.x + 12 * c.y + 3;
    return {4 * c.x / d, 9 * c.y / d};
}
P xy(Chromaticity c) { return {c.x, c.y}; }

// The share in percent of the reference triangle that the display triangle covers.
double ExactCoverage(const Space& reference, const Space& display, P (*diagram)(Chromaticity)) {
    // The diagram function is applied to the corners alone; the edges follow from them.
    const Polygon ref{diagram(reference.red), diagram(reference.green), diagram(reference.blue)};
    const Polygon dis{diagram(display.red), diagram(display.green), diagram(display.blue)};
    // Dividing by the reference's area makes this coverage and not relative size: a display larger
    // than the reference still gives 100.
    return Area(Clip(ref, dis)) / Area(ref) * 100.0;
}

TEST(GamutCoverage, AgreesWithExactTriangleIntersection) {
    const Space* references[] = {&kAdobe, &kSRGB, &kNTSC, &kP3};
    const Space* displays[] = {&kSRGB, &kAdobe, &kP3, &kNTSC, &kRec2020};
    for (const Space* d : displays) {
        const Display display = DisplayOf(*d);
        for (const Space* r : references) {
            SCOPED_TRACE(d->name + " display, " + r->name + " reference");
            const auto uvFigure =
                ColorSpaces::PercentOfColorspace(StandardOf(*r), display.red, display.green, display.blue);
            const auto xyFigure =
                ColorSpaces::PercentOfColorspace_xy(StandardOf(*r), display.red, display.green, display.blue);
            // Both figures are optional, so they are checked before being read.
            ASSERT_TRUE(uvFigure && xyFigure);
            // The figures are whole percentages, so one point of slack is allowed against the
            // exact area.
            EXPECT_NEAR(double(*uvFigure), ExactCoverage(*r, *d, uv), 1.0);
            EXPECT_NEAR(double(*xyFigure), ExactCoverage(*r, *d, xy), 1.0);
        }
    }
}

TEST(GamutCoverage, StandardDisplaysGiveTheseFigures) {
    struct Case {
        const Space& display;
        Standard standard;
        int64_t uv, xy;
    };
    // Coverage can be lower than the ratio of areas. On x, y the sRGB triangle has 0.1121 / 0.1582
    // = 71 % of NTSC's area, but its blue corner lies outside NTSC, which leaves 68.
    const Case cases[] = {
        // A display with a standard's primaries covers all of it, on either diagram.
        {kSRGB, Standard::SRGB, 100, 100},
        {kAdobe, Standard::AdobeRGB, 100, 100},
        {kNTSC, Standard::NTSC, 100, 100},
        {kP3, Standard::P3, 100, 100},
        {kRec2020, Standard::P3, 100, 100},
        // NTSC coverage of the other standards' displays (the wide-gamut question asks P3's).
        {kSRGB, Standard::NTSC, 78, 68},
        {kAdobe, Standard::NTSC, 93, 93},
        {kP3, Standard::NTSC, 90, 86},
        // sRGB coverage of the gamut overview.
        {kAdobe, Standard::SRGB, 100, 100},
        {kP3, Standard::SRGB, 100, 100},
        {kNTSC, Standard::SRGB, 90, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display.name + " display, standard " + std::to_string(int(c.standard)));
        const Display d = DisplayOf(c.display);
        EXPECT_EQ(ColorSpaces::PercentOfColorspace(c.standard, d.red, d.green, d.blue), c.uv);
        EXPECT_EQ(ColorSpaces::PercentOfColorspace_xy(c.standard, d.red, d.green, d.blue), c.xy);
    }
}

// The triangle is the same whichever way round its corners are given: clockwise primaries cover as much.
TEST(GamutCoverage, PrimariesInEitherOrderCoverTheSame) {
    // An NTSC display covers sRGB only in part, so a wrong intersection would show; a full 100
    // could hide it.
    const Display d = DisplayOf(kNTSC);
    // The first order is counter-clockwise; each of the others swaps two corners and so runs
    // clockwise.
    const std::array<XYZColor, 3> orders[] = {
        {d.red, d.green, d.blue}, {d.green, d.red, d.blue}, {d.blue, d.green, d.red}, {d.red, d.blue, d.green}};
    for (const auto& o : orders) {
        EXPECT_EQ(ColorSpaces::PercentOfColorspace(Standard::SRGB, o[0], o[1], o[2]), 90);
        EXPECT_EQ(ColorSpaces::PercentOfColorspace_xy(Standard::SRGB, o[0], o[1], o[2]), 97);
    }
}

TEST(GamutCoverage, PrimariesWithoutAreaGiveNoFigure) {
    const Display d = DisplayOf(kSRGB);
    const XYZColor black{0, 0, 0};
    // Both functions have the same signature, so one loop can call either through a pointer.
    for (auto coverage : {ColorSpaces::PercentOfColorspace, ColorSpaces::PercentOfColorspace_xy}) {
        for (Standard standard : {Standard::AdobeRGB, Standard::SRGB, Standard::NTSC, Standard::P3}) {
            EXPECT_EQ(coverage(standard, black, black, black), std::nullopt) << "never read, " << int(standard);
            // With red given twice the triangle collapses to a line, which must not be reported as
            // 0 percent.
            EXPECT_EQ(coverage(standard, d.red, d.red, d.blue), std::nullopt) << "two corners at one point";
        }
    }
}

// A value outside the enumeration (a stored number cast without a check) gives no figure, and the colour maths
// says nothing to the user about it.
TEST(GamutCoverage, UnknownStandardGivesNoFigureAndNoMessage) {
    const Display d = DisplayOf(kSRGB);
    for (int value : {-1, 4, 99}) {
        // A new recorder for each value starts with no texts and puts the previous hook back when
        // it goes out of scope.
        MessageRecorder recorder;
        const auto standard = static_cast<Standard>(value);
        EXPECT_EQ(ColorSpaces::PercentOfColorspace_xy(standard, d.red, d.green, d.blue), std::nullopt);
        EXPECT_EQ(ColorSpaces::PercentOfColorspace(standard, d.red, d.green, d.blue), std::nullopt);
        EXPECT_TRUE(recorder.texts.isEmpty()) << recorder.texts.join(", ").toStdString();
    }
}

TEST(GamutCoverage, BadReadingsEndWithAnAnswer) {
    const Display d = DisplayOf(kSRGB);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        XYZColor red;
        // The negative values are markers of this table, not results of the functions.
        int64_t expected; // -1: any figure from 0 to 100, -2: no figure
    };
    // In the first near-zero case X + Y + Z is about 1e-15, so x comes to about 1e15. A single
    // black primary still gives a figure, unlike the three black ones tested above.
    const Case cases[] = {
        {"black red", {0, 0, 0}, -1},
        // Denominators close to 0 put the corner far off the diagram.
        {"near-zero X + Y + Z", {1.0, -0.5, -0.5 + 1e-15}, -1},
        {"near-zero X + 15Y + 3Z", {1.0, 0.0, -1.0 / 3.0 + 1e-15}, -1},
        {"not a number", {nan, 0.2, 0.02}, -2},
        {"infinite", {std::numeric_limits<double>::infinity(), 0.2, 0.02}, -2},
        {"minus infinite", {-std::numeric_limits<double>::infinity(), 0.2, 0.02}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto coverage : {ColorSpaces::PercentOfColorspace, ColorSpaces::PercentOfColorspace_xy}) {
            const std::optional<int64_t> p = coverage(Standard::NTSC, c.red, d.green, d.blue);
            if (c.expected == -2) {
                EXPECT_EQ(p, std::nullopt);
            } else {
                ASSERT_TRUE(p.has_value());
                EXPECT_GE(*p, 0);
                EXPECT_LE(*p, 100);
            }
        }
    }
}

TEST(GamutCoverage, TablesWritePublishedPrimaries) {
    struct Case {
        void (*xyY)(std::vector<Types::xyYColor>&);
        void (*uv)(std::vector<Types::uvColor>&);
        const Space& space;
    };
    const Case cases[] = {
        {ColorSpaces::GetColorspaceAdobeRGB_xyY, ColorSpaces::GetColorspaceAdobeRGB_uv, kAdobe},
        {ColorSpaces::GetColorspaceSRGB_xyY, ColorSpaces::GetColorspaceSRGB_uv, kSRGB},
        {ColorSpaces::GetColorspaceNTSC_xyY, ColorSpaces::GetColorspaceNTSC_uv, kNTSC},
        {ColorSpaces::GetColorspaceP3_xyY, ColorSpaces::GetColorspaceP3_uv, kP3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space.name);
        // Five entries are more than the three primaries need: the size must stay as it is, and
        // the fourth entry must keep its zero.
        std::vector<Types::xyYColor> primaries(5);
        c.xyY(primaries);
        ASSERT_EQ(primaries.size(), 5u);
        const Chromaticity expected[] = {c.space.red, c.space.green, c.space.blue};
        std::vector<Types::uvColor> uvPrimaries(3);
        c.uv(uvPrimaries);
        for (size_t i = 0; i < 3; ++i) {
            // The x and y values are compared exactly because they are table entries; u' and v'
            // are allowed rounding error.
            EXPECT_EQ(primaries[i].x, expected[i].x);
            EXPECT_EQ(primaries[i].y, expected[i].y);
            EXPECT_NEAR(uvPrimaries[i].u, uv(expected[i]).h, 1e-12);
            EXPECT_NEAR(uvPrimaries[i].v, uv(expected[i]).v, 1e-12);
        }
        EXPECT_EQ(primaries[3].x, 0.0);

        // Two entries cannot hold three primaries, and both table functions must throw rather than
        // write past the end.
        std::vector<Types::xyYColor> shortArray(2);
        std::vector<Types::uvColor> shortUv(2);
        EXPECT_THROW(c.xyY(shortArray), framework::OutOfBoundsException);
        EXPECT_THROW(c.uv(shortUv), framework::OutOfBoundsException);
    }
}

} // namespace
