#include "common/colour/ColorSpaces.h"

#include "common/colour/tests/ColourTestSupport.h"
#include "plugins/lutrix/LutrixModule.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <limits>
#include <optional>

namespace {

constexpr XYZColor kD50{0.9642, 1.0, 0.8249};

// CIELAB pairs of the CIEDE2000 test data of Sharma, Wu and Dalal (2005), rows 1, 2, 7, 17-20, 25-28, 31, 34.
struct LabPair {
    cmsCIELab first, second;
};
constexpr LabPair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}},
};

// The colour of a CIELAB value against D50, as chromaticity and luminance on the scale white Y = 100.
Types::xyYColor ToxyY(const cmsCIELab& lab) {
    const cmsCIEXYZ white{kD50.X, kD50.Y, kD50.Z};
    cmsCIEXYZ xyz;
    cmsLab2XYZ(&white, &xyz, &lab);
    cmsCIExyY xyY;
    cmsXYZ2xyY(&xyY, &xyz);
    return {xyY.x, xyY.y, xyY.Y * 100.0};
}

TEST(ColourDifferences, DeltaEMatchesLittleCmsOnPublishedPairs) {
    for (const LabPair& p : kSharmaPairs) {
        SCOPED_TRACE(testing::Message() << p.first.L << " " << p.first.a << " " << p.first.b << " / " << p.second.L);
        const double expected = cmsDeltaE(&p.first, &p.second);
        const Types::xyYColor c1 = ToxyY(p.first);
        const Types::xyYColor c2 = ToxyY(p.second);
        const std::optional<double> structForm = ColorSpaces::CalculateDeltaE(c1, c2, kD50);
        const double nineForm =
            ColorSpaces::CalculateDeltaE(c1.x, c1.y, c1.Y, c2.x, c2.y, c2.Y, kD50.X, kD50.Y, kD50.Z);
        ASSERT_TRUE(structForm.has_value());
        EXPECT_NEAR(*structForm, expected, 1e-3);
        EXPECT_EQ(nineForm, *structForm);
        EXPECT_EQ(ColorSpaces::CalculateDeltaE(c1, c1, kD50), 0.0);
    }
}

TEST(ColourDifferences, WorkedDeltaEValues) {
    XYZColor d50;
    ColorSpaces::cmsD50_XYZ(d50);
    EXPECT_NEAR(ColorSpaces::CalculateDeltaE({0.3457, 0.3585, 100}, {0.3127, 0.329, 100}, d50).value_or(-1), 19.5369,
                1e-4);
    EXPECT_NEAR(ColorSpaces::CalculateDeltaE({0.3127, 0.329, 100}, {0.3127, 0.329, 50}, d50).value_or(-1), 24.2683,
                1e-4);
    // The same pair through Little CMS.
    const cmsCIEXYZ white{d50.X, d50.Y, d50.Z};
    auto lab = [&](double x, double y, double Y) {
        const cmsCIExyY xyY{x, y, Y};
        cmsCIEXYZ xyz;
        cmsxyY2XYZ(&xyz, &xyY);
        cmsCIELab out;
        cmsXYZ2Lab(&white, &out, &xyz);
        return out;
    };
    const cmsCIELab a = lab(0.3457, 0.3585, 1.0), b = lab(0.3127, 0.329, 1.0);
    EXPECT_NEAR(cmsDeltaE(&a, &b), 19.5369, 1e-4);
}

// Inputs that are not numbers give no difference, without a word to the user; zeros are divided as 1 and still
// give a finite figure.
TEST(ColourDifferences, DeltaEOfOddInputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Types::xyYColor d65{0.3127, 0.329, 100};
    struct Case {
        const char* what;
        Types::xyYColor first, second;
        XYZColor white;
        std::optional<double> expected; // empty: no answer
    };
    const Case cases[] = {
        {"same colour", d65, d65, kD50, 0.0},
        {"x not a number", {nan, 0.329, 100}, d65, kD50, std::nullopt},
        {"Y infinite", d65, {0.3127, 0.329, inf}, kD50, std::nullopt},
        {"Y minus infinite", {0.3127, 0.329, -inf}, d65, kD50, std::nullopt},
        {"white not a number", d65, {0.3457, 0.3585, 100}, {nan, 1.0, 0.8249}, std::nullopt},
        {"white infinite", d65, {0.3457, 0.3585, 100}, {0.9642, inf, 0.8249}, std::nullopt},
        // y = 0 is divided as 1 with the luminance kept: black against a white of L* 100.
        {"y of zero", {0.0, 0.0, 0.0}, {0.3457, 0.3585, 100}, kD50, 100.0},
        {"both black", {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, kD50, 0.0},
        // A white of zeros is divided as 1 in each component.
        {"white of zeros", d65, d65, {0, 0, 0}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colourtest::MessageRecorder recorder;
        const std::optional<double> d = ColorSpaces::CalculateDeltaE(c.first, c.second, c.white);
        if (!c.expected) {
            EXPECT_EQ(d, std::nullopt);
        } else {
            ASSERT_TRUE(d.has_value());
            EXPECT_NEAR(*d, *c.expected, 1e-3);
        }
        EXPECT_TRUE(recorder.texts.isEmpty());
    }
}

// The temperature whose own Planckian white the approximation maps back to itself, if any in 9000..10000 K.
std::optional<int64_t> SelfConsistentTemperature() {
    for (int64_t T = 9000; T <= 10000; ++T) {
        XYZColor w;
        Kelvin2XYZ(T, w.X, w.Y, w.Z);
        if (ColorSpaces::XYZ2Kelvin(w) == T)
            return T;
    }
    return std::nullopt;
}

TEST(ColourDifferences, DeltaABDependsOnlyOnChromaticities) {
    const XYZColor readings[] = {{0.95047, 1.0, 1.08883}, {0.5, 0.4, 0.1}, {0.3, 0.3, 0.4}};
    for (const XYZColor& q : readings) {
        const double reference = ColorSpaces::CalculateDeltaAB(q, kD50);
        EXPECT_GT(reference, 0.0);
        for (double factor : {0.01, 3.0, 250.0}) {
            EXPECT_NEAR(ColorSpaces::CalculateDeltaAB({q.X * factor, q.Y * factor, q.Z * factor}, kD50), reference,
                        1e-9);
            const XYZColor white{kD50.X * factor, kD50.Y * factor, kD50.Z * factor};
            EXPECT_NEAR(ColorSpaces::CalculateDeltaAB(q, white), reference, 1e-9);
        }
    }
    // D65 lies about 0.003 above the Planckian locus: a small difference, well under one unit.
    EXPECT_LT(ColorSpaces::CalculateDeltaAB({0.95047, 1.0, 1.08883}, kD50), 1.0);
}

TEST(ColourDifferences, DeltaABIsZeroOnTheLocusAndForBlack) {
    const std::optional<int64_t> T = SelfConsistentTemperature();
    ASSERT_TRUE(T.has_value());
    XYZColor onLocus;
    Kelvin2XYZ(*T, onLocus.X, onLocus.Y, onLocus.Z);
    EXPECT_NEAR(ColorSpaces::CalculateDeltaAB({onLocus.X * 80, onLocus.Y * 80, onLocus.Z * 80}, kD50), 0.0, 1e-9);
    // Black has no temperature, hence no white to be compared with.
    EXPECT_EQ(ColorSpaces::CalculateDeltaAB({0, 0, 0}, kD50), 0.0);
}

} // namespace
