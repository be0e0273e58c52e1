/*
 * Checks the ColorSpaces conversions against two kinds of evidence: Little CMS run on the same
 * inputs, and fixed figures written into the tests. The comparisons with Little CMS walk a shared
 * table of colours, or a range of temperatures, and allow a tolerance suited to each formula. The
 * later tests pin down single values, including the results for black, for zero divisors and for
 * whites with zero components. Scale is the point to watch: the tables hold colours at white Y =
 * 1, while the L*a*b* and L*u*v* functions read them at white Y = 100.
 */
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/LutrixModule.h"

#include "common/colour/tests/ColourTestSupport.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstring>

namespace {

using colourtest::FromxyY;

// These whites are on the scale Y = 1, like the colours below, so Little CMS can take both without
// scaling.
constexpr XYZColor kD50{0.9642, 1.0, 0.8249};
constexpr XYZColor kD65{0.95047, 1.0, 1.08883};
constexpr XYZColor kIlluminantA{1.09850, 1.0, 0.35585};

// Colours on the scale white Y = 1: saturated, near-neutral, and dark ones in the linear branch of L*.
constexpr XYZColor kColours[] = {
    {0.4124564, 0.2126729, 0.0193339},
    {0.3575761, 0.7151522, 0.1191920},
    {0.1804375, 0.0721750, 0.9503041},
    {0.5, 0.5, 0.5},
    {0.05, 0.04, 0.02},
    {0.006, 0.005, 0.004},
    {0.0005, 0.0008, 0.0012},
    {0.9642, 1.0, 0.8249},
};

TEST(ColourConversions, LabAgreesWithLittleCmsForEveryWhite) {
    for (const XYZColor& white : {kD50, kD65, kIlluminantA}) {
        // Little CMS divides colour by white component by component, so it needs both on one
        // scale; the project's function does not.
        const cmsCIEXYZ lcmsWhite{white.X, white.Y, white.Z};
        for (const XYZColor& c : kColours) {
            SCOPED_TRACE(testing::Message() << c.X << " " << c.Y << " " << c.Z << " against " << white.X);
            cmsCIELab expected;
            const cmsCIEXYZ xyz{c.X, c.Y, c.Z};
            cmsXYZ2Lab(&lcmsWhite, &expected, &xyz);
            // The colour is read on the scale on which the white has Y = 100, whatever the white's own scale.
            const XYZColor scaledWhite{white.X * 3.0, white.Y * 3.0, white.Z * 3.0};
            // The factor 100 puts the colour on the expected scale, and the factor 3 on the white
            // must cancel. A conversion that divided by the white as given would be wrong by that
            // factor.
            const Types::LabColor lab = ColorSpaces::XYZ2Lab({c.X * 100.0, c.Y * 100.0, c.Z * 100.0}, scaledWhite);
            EXPECT_NEAR(lab.L, expected.L, 1e-4);
            EXPECT_NEAR(lab.a, expected.a, 1e-4);
            EXPECT_NEAR(lab.b, expected.b, 1e-4);

            // The same colour as chromaticity and luminance.
            cmsCIExyY xyY;
            cmsXYZ2xyY(&xyY, &xyz);
            // Only the luminance is multiplied by 100; x and y are ratios and have no scale.
            const Types::LabColor fromxyY = ColorSpaces::xyY2Lab({xyY.x, xyY.y, xyY.Y * 100.0}, white);
            EXPECT_NEAR(fromxyY.L, expected.L, 1e-4);
            EXPECT_NEAR(fromxyY.a, expected.a, 1e-4);
            EXPECT_NEAR(fromxyY.b, expected.b, 1e-4);
        }
    }
}

TEST(ColourConversions, ChromaticityAgreesWithLittleCmsAndRoundTrips) {
    for (const XYZColor& c : kColours) {
        const cmsCIEXYZ xyz{c.X, c.Y, c.Z};
        cmsCIExyY expected;
        cmsXYZ2xyY(&expected, &xyz);
        // No white is involved here, so the colour goes in unscaled and the tolerance can be close
        // to rounding error.
        const Types::xyYColor xyY = ColorSpaces::XYZ2xyY(c);
        EXPECT_NEAR(xyY.x, expected.x, 1e-12);
        EXPECT_NEAR(xyY.y, expected.y, 1e-12);
        EXPECT_DOUBLE_EQ(xyY.Y, c.Y);

        cmsCIEXYZ back;
        cmsxyY2XYZ(&back, &expected);
        // The return trip starts from the project's own xyY, so an error in either direction shows
        // against the original colour.
        const XYZColor ours = ColorSpaces::xyY2XYZ(xyY);
        EXPECT_NEAR(ours.X, back.X, 1e-12);
        EXPECT_NEAR(ours.X, c.X, 1e-12);
        EXPECT_NEAR(ours.Y, c.Y, 1e-12);
        EXPECT_NEAR(ours.Z, c.Z, 1e-12);

        // XYZNormalize changes its argument, hence the copy. Dividing by X + Y + Z turns X and Y
        // into x and y and leaves a sum of 1.
        XYZColor normalised = c;
        ColorSpaces::XYZNormalize(normalised);
        EXPECT_NEAR(normalised.X, expected.x, 1e-12);
        EXPECT_NEAR(normalised.Y, expected.y, 1e-12);
        EXPECT_NEAR(normalised.X + normalised.Y + normalised.Z, 1.0, 1e-12);
    }
}

TEST(ColourConversions, UniformChromaticityIsCie1976FromEitherForm) {
    // Published CIE 1976 u', v' of the standard illuminants and of the sRGB primaries.
    struct Case {
        double x, y, u, v;
    };
    // Worked for the sRGB red: the denominator is -2 * 0.64 + 12 * 0.33 + 3 = 5.68, so u' = 4 *
    // 0.64 / 5.68 = 0.45070 and v' = 9 * 0.33 / 5.68 = 0.52289.
    const Case cases[] = {
        {0.3127, 0.3290, 0.19783, 0.46832}, {0.3457, 0.3585, 0.20918, 0.48808}, {0.44757, 0.40745, 0.25597, 0.52430},
        {0.64, 0.33, 0.45070, 0.52289},     {0.30, 0.60, 0.12500, 0.56250},     {0.15, 0.06, 0.17544, 0.15789},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const Types::uvColor fromxy = ColorSpaces::xy2uv({c.x, c.y});
        // The table has five decimals, which limits this comparison; the two forms are held to
        // each other far more tightly below.
        EXPECT_NEAR(fromxy.u, c.u, 5e-5);
        EXPECT_NEAR(fromxy.v, c.v, 5e-5);
        // Tristimulus values of any luminance land on the same point.
        for (double Y : {0.01, 1.0, 180.0}) {
            const Types::uvColor fromXYZ = ColorSpaces::XYZ2uv(FromxyY(c.x, c.y, Y));
            EXPECT_NEAR(fromXYZ.u, fromxy.u, 1e-12);
            EXPECT_NEAR(fromXYZ.v, fromxy.v, 1e-12);
        }
    }
    // No chromaticity: black, and a point whose denominator vanishes, give 0, 0 rather than NaN.
    EXPECT_EQ(ColorSpaces::XYZ2uv({0, 0, 0}).u, 0.0);
    EXPECT_EQ(ColorSpaces::XYZ2uv({0, 0, 0}).v, 0.0);
    // The denominator is -2 * 1.5 + 12 * 0 + 3 = 0.
    EXPECT_EQ(ColorSpaces::xy2uv({1.5, 0.0}).u, 0.0);
    EXPECT_EQ(ColorSpaces::xy2uv({1.5, 0.0}).v, 0.0);
}

TEST(ColourConversions, LabAndLuvOfSrgbRedMatchPublishedValues) {
    // sRGB red under D65, as published: L* 53.2408, a* 80.0925, b* 67.2032; u* 175.0150, v* 37.7564.
    const XYZColor red{41.24564, 21.26729, 1.93339};
    const XYZColor white{95.047, 100.0, 108.883};
    // L* depends on Y alone: the cube root of 0.2126729 is about 0.5969, and 116 * 0.5969 - 16
    // gives about 53.24. The same figure is therefore expected from the L*u*v* conversion below.
    const Types::LabColor lab = ColorSpaces::XYZ2Lab(red, white);
    EXPECT_NEAR(lab.L, 53.2408, 2e-4);
    EXPECT_NEAR(lab.a, 80.0925, 2e-4);
    EXPECT_NEAR(lab.b, 67.2032, 2e-4);
    const Types::LuvColor luv = ColorSpaces::XYZ2Luv(red, white);
    EXPECT_NEAR(luv.L, 53.2408, 2e-4);
    EXPECT_NEAR(luv.u, 175.0150, 2e-4);
    EXPECT_NEAR(luv.v, 37.7564, 2e-4);
}

TEST(ColourConversions, TemperatureAgreesWithRobertsonOnBothLoci) {
    // The approximation stays within 0.4 % of Little CMS's isotemperature-line method on the Planckian locus
    // (Kelvin2XYZ) and on the daylight locus from 2500 K (4000 K for daylight) to 12000 K.
    for (int64_t T = 2500; T <= 12000; T += 250) {
        SCOPED_TRACE(T);
        double X = 0, Y = 0, Z = 0;
        Kelvin2XYZ(T, X, Y, Z);
        const cmsCIEXYZ planck{X, Y, Z};
        cmsCIExyY xyY;
        cmsXYZ2xyY(&xyY, &planck);
        double expected = 0;
        // Little CMS reports failure through its return value, and expected would then hold no
        // usable temperature, so the test stops here.
        ASSERT_TRUE(cmsTempFromWhitePoint(&expected, &xyY));
        // The factor 40 must not matter, because temperature depends on chromaticity only. The
        // tolerance is relative: 10 K at 2500 K, 48 K at 12000 K.
        EXPECT_NEAR(double(ColorSpaces::XYZ2Kelvin({X * 40.0, Y * 40.0, Z * 40.0})), expected, expected * 0.004);

        // Little CMS has no daylight white below 4000 K, and the assertion on the next call would
        // fail there.
        if (T >= 4000) {
            cmsCIExyY daylight;
            ASSERT_TRUE(cmsWhitePointFromTemp(&daylight, double(T)));
            ASSERT_TRUE(cmsTempFromWhitePoint(&expected, &daylight));
            // Taking Z as 1 - x - y makes the components sum to 1, so X and Y are the chromaticity
            // itself.
            const XYZColor d{daylight.x, daylight.y, 1.0 - daylight.x - daylight.y};
            EXPECT_NEAR(double(ColorSpaces::XYZ2Kelvin(d)), expected, expected * 0.004);
        }
    }
}

TEST(ColourConversions, TemperatureWorkedValuesAndNoResult) {
    // The two usual notations of D65 differ slightly after rounding, which is enough to move the
    // whole-number result by 1 K.
    EXPECT_EQ(ColorSpaces::XYZ2Kelvin({0.95047, 1.0, 1.08883}), 6500);
    EXPECT_EQ(ColorSpaces::XYZ2Kelvin({0.3127, 0.329, 1.0 - 0.3127 - 0.329}), 6501);
    EXPECT_EQ(ColorSpaces::XYZ2Kelvin(kD50), 4991);
    // A black reading has no temperature.
    EXPECT_EQ(ColorSpaces::XYZ2Kelvin({0.0, 0.0, 0.0}), 0);
    // v = 0.245 (to rounding): the approximation diverges; the answer is "no result", not an overflowed value.
    const double y = 0.588 / 3.06; // 6y = 0.245 (-2 * 0.3 + 12y + 3) with x = 0.3
    // Solving for y gives 0.588 / (6 - 12 * 0.245) = 0.588 / 3.06, about 0.19216. Zero is the same
    // answer as for black, so callers have one value to test for.
    EXPECT_EQ(ColorSpaces::XYZ2Kelvin({0.3, y, 1.0 - 0.3 - y}), 0);
}

TEST(ColourConversions, WorkedExamples) {
    // Black has a sum of 0 and must come back unchanged instead of being divided into
    // not-a-number.
    XYZColor zero{};
    ColorSpaces::XYZNormalize(zero);
    EXPECT_EQ(zero.X, 0.0);
    EXPECT_EQ(zero.Y, 0.0);
    EXPECT_EQ(zero.Z, 0.0);
    const Types::xyYColor blackxyY = ColorSpaces::XYZ2xyY({0, 0, 0});
    EXPECT_EQ(blackxyY.x, 0.0);
    EXPECT_EQ(blackxyY.y, 0.0);
    EXPECT_EQ(blackxyY.Y, 0.0);
    const Types::xyYColor grey = ColorSpaces::XYZ2xyY({1, 1, 1});
    EXPECT_DOUBLE_EQ(grey.x, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(grey.y, 1.0 / 3.0);
    EXPECT_EQ(grey.Y, 1.0);

    const XYZColor d65 = ColorSpaces::xyY2XYZ({0.3127, 0.329, 100.0});
    EXPECT_NEAR(d65.X, 95.0456, 1e-4);
    EXPECT_NEAR(d65.Y, 100.0, 1e-12);
    EXPECT_NEAR(d65.Z, 108.9058, 1e-4);
    // A y of 0 is divided as 1: X = 0.2 * 50 = 10, Y = 0 * 50 = 0 and Z = (1 - 0.2 - 0) * 50 = 40.
    const XYZColor flat = ColorSpaces::xyY2XYZ({0.2, 0.0, 50.0});
    EXPECT_DOUBLE_EQ(flat.X, 10.0);
    EXPECT_DOUBLE_EQ(flat.Y, 0.0);
    EXPECT_DOUBLE_EQ(flat.Z, 40.0);

    XYZColor d50;
    ColorSpaces::cmsD50_XYZ(d50);
    EXPECT_EQ(d50.X, 0.9642);
    EXPECT_EQ(d50.Y, 1.0);
    EXPECT_EQ(d50.Z, 0.8249);
    // For the same input xyY2Lab keeps the luminance of 50, where xyY2XYZ gives Y = 0. The result
    // must therefore equal that of X = 10, Y = 50, Z = 40.
    const Types::LabColor flatLab = ColorSpaces::xyY2Lab({0.2, 0.0, 50.0}, d50);
    const Types::LabColor direct = ColorSpaces::XYZ2Lab({10.0, 50.0, 40.0}, d50);
    // Comparing bytes demands identical results, not merely close ones; it works because LabColor
    // is three doubles with no padding between them.
    EXPECT_EQ(std::memcmp(&flatLab, &direct, sizeof flatLab), 0);
    EXPECT_NEAR(direct.L, 76.07, 0.01);

    const Types::LabColor white = ColorSpaces::XYZ2Lab({96.42, 100, 82.49}, d50);
    EXPECT_NEAR(white.L, 100.0, 1e-9);
    EXPECT_NEAR(white.a, 0.0, 1e-9);
    EXPECT_NEAR(white.b, 0.0, 1e-9);
    // The D50 white passed as a colour has Y = 1 where white is 100, a ratio of 0.01. L* is then
    // 116 * 0.215443 - 16 = 8.9914, and a* and b* stay 0 because all three ratios are equal.
    const Types::LabColor dim = ColorSpaces::XYZ2Lab(d50, d50);
    EXPECT_NEAR(dim.L, 8.9914, 1e-4);
    EXPECT_NEAR(dim.a, 0.0, 1e-9);
    EXPECT_NEAR(dim.b, 0.0, 1e-9);
    const Types::LabColor black = ColorSpaces::XYZ2Lab({0, 0, 0}, d50);
    EXPECT_EQ(black.L, 0.0);
    EXPECT_NEAR(black.a, 0.0, 1e-12);
    EXPECT_NEAR(black.b, 0.0, 1e-12);
    // At r = 0.008856 exactly L* takes the cube root while the companding takes the linear branch.
    EXPECT_NEAR(ColorSpaces::XYZ2Lab({0.0, 0.8856, 0.0}, {1, 1, 1}).L, 7.99959, 1e-5);
    // The linear branch gives 7.787 * 0.008856 + 16 / 116 = 0.2068927, the cube root about
    // 0.2068930. The tolerance is narrow enough to tell them apart, so changing the comparison at
    // the threshold breaks this line.
    EXPECT_NEAR(ColorSpaces::f(0.008856), 0.2068927, 1e-7);

    // Black has no chromaticity to subtract from the white's, yet u* and v* must be exactly 0.
    const Types::LuvColor luvBlack = ColorSpaces::XYZ2Luv({0, 0, 0}, d50);
    EXPECT_EQ(luvBlack.L, 0.0);
    EXPECT_EQ(luvBlack.u, 0.0);
    EXPECT_EQ(luvBlack.v, 0.0);
    const Types::LuvColor luvWhite = ColorSpaces::XYZ2Luv({96.42, 100, 82.49}, d50);
    EXPECT_NEAR(luvWhite.L, 100.0, 1e-9);
    EXPECT_NEAR(luvWhite.u, 0.0, 1e-9);
    EXPECT_NEAR(luvWhite.v, 0.0, 1e-9);

    EXPECT_NEAR(ColorSpaces::XYZ2FootLamberts({0, 100, 0}), 29.19696, 1e-5);
}

TEST(ColourConversions, DegenerateWhitesGiveFiniteResults) {
    const XYZColor colour{20, 30, 10};
    // The three whites put a zero in every component, in Y alone, which sets the white's scale,
    // and in Z alone. Only finiteness is required; no particular figure is promised.
    for (const XYZColor& white : {XYZColor{0, 0, 0}, XYZColor{1, 0, 1}, XYZColor{0.9, 1.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << white.X << " " << white.Y << " " << white.Z);
        const Types::LabColor lab = ColorSpaces::XYZ2Lab(colour, white);
        EXPECT_TRUE(std::isfinite(lab.L) && std::isfinite(lab.a) && std::isfinite(lab.b));
        const Types::LuvColor luv = ColorSpaces::XYZ2Luv(colour, white);
        EXPECT_TRUE(std::isfinite(luv.L) && std::isfinite(luv.u) && std::isfinite(luv.v));
    }
}

TEST(ColourConversions, DaylightChromaticitiesMatchTheStandardIlluminants) {
    // CIE 1931 2-degree chromaticities of D50, D55, D65, D75 (CIE 15) and of D60 (x 0.32168, y 0.33767); a number
    // outside the daylight series (D40 .. D249) has none.
    struct Case {
        int64_t number;
        std::optional<std::pair<double, double>> xy;
    };
    const Case cases[] = {
        {50, {{0.34567, 0.35850}}}, {55, {{0.33242, 0.34743}}}, {65, {{0.31271, 0.32902}}}, {75, {{0.29902, 0.31485}}},
        {60, {{0.32168, 0.33767}}}, {40, {{0.38240, 0.38376}}}, {39, std::nullopt},         {250, std::nullopt},
        {0, std::nullopt},          {-65, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::optional<XYZColor> d = ColorSpaces::DValueToXYZ(c.number);
        // Presence is compared before either optional is read, so a missing or an unexpected
        // result ends the test instead of being dereferenced.
        ASSERT_EQ(d.has_value(), c.xy.has_value());
        if (!d)
            continue;
        EXPECT_NEAR(d->X, c.xy->first, 2e-4);
        EXPECT_NEAR(d->Y, c.xy->second, 2e-4);
        // The components sum to 1, which is why X and Y could be compared directly with the
        // published x and y.
        EXPECT_DOUBLE_EQ(d->X + d->Y + d->Z, 1.0);
    }
}

} // namespace
