#include "bench/CalibrationCheck.h"
#include "bench/PanelFloor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using panelfloor::BestCodes;
using panelfloor::SolveDrives;

// The built-in panel whose green stays almost flat from 90 % to 95 % drive and then rises steeply to its top.
simulation::Panel FlatGreen(int outputBits) {
    simulation::Panel panel = simulation::World::BuiltIn().panels.front();
    panel.uniformity.clear();
    panel.outputBits = outputBits;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= 18; ++i)
        points.push_back({i * 0.05, 0.75 * std::pow(i / 18.0, 2.25)});
    points.push_back({0.95, 0.755});
    points.push_back({1.0, 1.0});
    panel.tone[1].points = points;
    return panel;
}

XYZColor LightOf(const simulation::Panel& panel, double r, double g, double b) {
    const simulation::Tristimulus t = panel.Emit(r, g, b);
    return {t.X, t.Y, t.Z};
}

// The drives found give the light asked for wherever the panel shows it, on the flat stretch and either side of
// it, at full drive and near black, and grays of its own white; beyond the panel's reach and for no number they
// say they do not.
TEST(PanelFloor, SolveDrivesGivesTheLightAskedForOrSaysItCannot) {
    const simulation::Panel panel = FlatGreen(30);
    const XYZColor full = LightOf(panel, 1.0, 1.0, 1.0);
    std::vector<XYZColor> wants;
    for (const std::array<double, 3>& d : {std::array<double, 3>{0.92, 0.93, 0.91},
                                           {0.97, 0.96, 0.95},
                                           {0.3, 0.5, 0.2},
                                           {0.999, 0.999, 0.999},
                                           {0.05, 0.05, 0.05},
                                           {0.0, 0.9, 0.0},
                                           {0.9, 0.9, 0.9},
                                           {1.0, 0.7, 1.0}})
        wants.push_back(LightOf(panel, d[0], d[1], d[2]));
    for (double y : {20.0, 150.0, 240.0})
        wants.push_back(calibrationcheck::Neutral(full, y));
    for (const XYZColor& want : wants) {
        SCOPED_TRACE(testing::Message() << want.X << " " << want.Y << " " << want.Z);
        const panelfloor::Drives solved = SolveDrives(panel, want);
        ASSERT_TRUE(solved.exact);
        const XYZColor shown = LightOf(panel, solved.d[0], solved.d[1], solved.d[2]);
        EXPECT_NEAR(shown.X, want.X, 1e-7 * want.Y);
        EXPECT_NEAR(shown.Y, want.Y, 1e-7 * want.Y);
        EXPECT_NEAR(shown.Z, want.Z, 1e-7 * want.Y);
    }
    EXPECT_FALSE(SolveDrives(panel, {full.X * 1.2, full.Y * 1.2, full.Z * 1.2}).exact);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(SolveDrives(panel, {nan, full.Y, full.Z}).exact);
}

// On a small stage (5 bits) the codes chosen around the solved drives are the best of all codes, as a search of
// every code triple finds them: whites of two chromaticities at several luminances and grays about the flat stretch.
TEST(PanelFloor, BestCodesAreThoseOfASearchOfEveryCode) {
    const simulation::Panel panel = FlatGreen(5);
    simulation::Panel exact = panel;
    exact.outputBits = 30;
    const int levels = 31;
    const XYZColor native = LightOf(panel, 1.0, 1.0, 1.0);
    const XYZColor d65{0.95047, 1.0, 1.08883};
    for (const XYZColor& white : {native, d65}) {
        const double brightest = panelfloor::BrightestWhite(panel, white);
        for (double y : {0.99 * brightest, 0.6 * brightest, 0.3 * brightest}) {
            SCOPED_TRACE(testing::Message() << white.X / white.Y << " " << y);
            const XYZColor want = calibrationcheck::Neutral(white, y);
            const panelfloor::Drives solved = SolveDrives(exact, want);
            ASSERT_TRUE(solved.exact);
            const XYZColor chosen = BestCodes(panel, solved.d, want, want, {levels, levels, levels});
            double best = 1e300;
            for (int r = 0; r <= levels; ++r)
                for (int g = 0; g <= levels; ++g)
                    for (int b = 0; b <= levels; ++b)
                        best =
                            std::min(best, calibrationcheck::DeltaE00(LightOf(panel, double(r) / levels,
                                                                              double(g) / levels, double(b) / levels),
                                                                      want, want));
            EXPECT_NEAR(calibrationcheck::DeltaE00(chosen, want, want), best, 1e-12);
        }
    }
}

// The brightest white of the panel's own chromaticity is its full white; one of another chromaticity is shown by
// drives within reach, one of them near full drive, and a little more is not.
TEST(PanelFloor, BrightestWhiteIsWhatTheDrivesReach) {
    const simulation::Panel panel = FlatGreen(8);
    simulation::Panel exact = panel;
    exact.outputBits = 30;
    const XYZColor native = LightOf(exact, 1.0, 1.0, 1.0);
    EXPECT_NEAR(panelfloor::BrightestWhite(panel, native), native.Y, 1e-6 * native.Y);
    // D65 and the black body at 5000 K.
    for (const XYZColor& white : {XYZColor{0.95047, 1.0, 1.08883}, XYZColor{0.981495, 1.0, 0.862566}}) {
        SCOPED_TRACE(white.Z);
        const double brightest = panelfloor::BrightestWhite(panel, white);
        const panelfloor::Drives below = SolveDrives(exact, calibrationcheck::Neutral(white, 0.999 * brightest));
        ASSERT_TRUE(below.exact);
        EXPECT_GT(std::max({below.d[0], below.d[1], below.d[2]}), 0.99);
        const panelfloor::Drives above = SolveDrives(exact, calibrationcheck::Neutral(white, 1.001 * brightest));
        EXPECT_FALSE(above.exact && std::max({above.d[0], above.d[1], above.d[2]}) < 1.0);
    }
}

} // namespace
