/*
 * Checks the analysis colour routines in two ways: against values worked out by hand, including
 * not-a-number, infinities and zero whites, and against Little CMS on a set of colours. The
 * hand-made cases sit in tables that a loop runs through, with ExpectSame choosing the comparison
 * that suits the expected value. Names qualified with LCMS:: are the routines under test; the
 * unqualified cms names in the last test belong to the library.
 */
#include "analyzer/measurements/colour/AnalysisLCMS.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Equal values, both not-a-number, or within the tolerance.
void ExpectSame(double actual, double expected, double tolerance, const char* what) {
    // Not-a-number is unequal even to itself, so it needs its own test. An infinity must match
    // exactly, since a difference of two infinities is not-a-number and lies within no tolerance.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    else if (std::isinf(expected) || tolerance == 0.0)
        EXPECT_EQ(actual, expected) << what;
    else
        EXPECT_NEAR(actual, expected, tolerance) << what;
}

TEST(LabFunction, BranchesMeetAtTheExactCieFractions) {
    struct Case {
        double t, f, inverse;
    };
    const double limit = 216.0 / 24389.0;
    // The value just above the limit takes the cube root and must still give 6/29 within 1e-15,
    // which shows that the curve has no step there.
    const Case cases[] = {
        {0.0, 4.0 / 29.0, 0.0},
        {limit, 6.0 / 29.0, 0.0}, // the linear branch, where both branches give 6/29
        {std::nextafter(limit, 1.0), 6.0 / 29.0, 0.0},
        {4.0 / 29.0, 0.0, 0.0}, // the inverse is 0 up to 4/29
        {6.0 / 29.0, 0.0, limit},
        {1.0, 1.0, 1.0},
        {8.0, 2.0, 512.0},
        {-1.0, -841.0 / 108.0 + 4.0 / 29.0, 0.0}, // never negative on the way back
        {kNaN, kNaN, kNaN},
        {kInf, kInf, kInf},
        {-kInf, -kInf, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // The rows at 4/29 and 6/29 are there for the inverse; their f column holds only a filler
        // 0.0, while cmsf(4/29) is about 0.517.
        if (c.t != 4.0 / 29.0 && c.t != 6.0 / 29.0)
            ExpectSame(LCMS::cmsf(c.t), c.f, 1e-15, "f");
        // The two rows at the limit are there for the forward function, so the inverse is not
        // checked on them.
        if (c.t != limit && c.t != std::nextafter(limit, 1.0))
            ExpectSame(LCMS::cmsf_1(c.t), c.inverse, 1e-15, "inverse");
    }
    EXPECT_EQ(0.008856451679035631, 216.0 / 24389.0);
    EXPECT_EQ(7.787037037037037, 841.0 / 108.0);
}

TEST(LabConversion, WhitesNanAndZeros) {
    XYZColor d65;
    ColorSpaces::cmsD65_XYZ(d65);
    EXPECT_EQ(d65.X, 0.95047);
    EXPECT_EQ(d65.Z, 1.08883);
    struct Case {
        const char* what;
        double X, Y, Z, Xw, Yw, Zw;
        double L, a, b;
    };
    // L depends on Y alone, so a bad X reaches only a. An infinite Y reaches all three: a = 500 *
    // (fx - inf) is -inf and b = 200 * (inf - fz) is +inf. With a zero white, 0.5 / 0 gives an
    // infinity but 0 / 0 not-a-number.
    const Case cases[] = {
        {"the white itself", 0.95047, 1.0, 1.08883, 0.95047, 1.0, 1.08883, 100.0, 0.0, 0.0},
        {"black", 0.0, 0.0, 0.0, 0.95047, 1.0, 1.08883, 0.0, 0.0, 0.0},
        {"not a number", kNaN, 0.5, 0.5, 0.9642, 1.0, 0.8249, 116.0 * std::cbrt(0.5) - 16.0, kNaN, 0.0},
        {"infinite luminance", 0.5, kInf, 0.5, 0.9642, 1.0, 0.8249, kInf, -kInf, kInf},
        {"a zero white component", 0.5, 0.5, 0.5, 0.0, 1.0, 0.8249, 116.0 * std::cbrt(0.5) - 16.0, kInf, 0.0},
        {"zero over a zero white", 0.0, 0.5, 0.5, 0.0, 1.0, 0.8249, 116.0 * std::cbrt(0.5) - 16.0, kNaN, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double L, a, b;
        LCMS::cmsXYZ2Lab(c.X, c.Y, c.Z, L, a, b, c.Xw, c.Yw, c.Zw);
        ExpectSame(L, c.L, 1e-12, "L");
        ExpectSame(a, c.a, 1e-12, "a");
        // In the rows skipped here the b column is a filler: Y = Z = 0.5 against the D50 white
        // really gives about -10.5.
        if (!std::isnan(c.X) && c.Xw != 0.0)
            ExpectSame(b, c.b, 1e-12, "b");
    }
    double X, Y, Z;
    // L = 100 gives fy = 116 / 116 = 1 and a = b = 0 keep all three at 1, so the white itself must
    // come back.
    LCMS::cmsLab2XYZ(100.0, 0.0, 0.0, X, Y, Z, d65.X, d65.Y, d65.Z);
    EXPECT_NEAR(X, d65.X, 1e-15);
    EXPECT_NEAR(Y, 1.0, 1e-15);
    EXPECT_NEAR(Z, d65.Z, 1e-15);
    LCMS::cmsLab2XYZ(kNaN, 0.0, 0.0, X, Y, Z, d65.X, d65.Y, d65.Z);
    EXPECT_TRUE(std::isnan(X) && std::isnan(Y) && std::isnan(Z));
}

TEST(XyYConversion, ZeroSumGivesNotANumber) {
    struct Case {
        double X, Y, Z, x, y;
    };
    // One not-a-number component spoils the sum and with it both x and y. An infinite X makes the
    // sum infinite: x is inf / inf, not-a-number, while y is 1 / inf = 0.
    const Case cases[] = {
        {0.9642, 1.0, 0.8249, 0.9642 / 2.7891, 1.0 / 2.7891},
        {0.0, 0.0, 0.0, kNaN, kNaN},
        {kNaN, 1.0, 1.0, kNaN, kNaN},
        {kInf, 1.0, 1.0, kNaN, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        LCMS::cmsCIEXYZ source;
        LCMS::cmsCIEXYZinit(source, c.X, c.Y, c.Z);
        LCMS::cmsCIExyY xyY;
        LCMS::cmsXYZ2xyY(xyY, source);
        ExpectSame(xyY.x, c.x, 1e-15, "x");
        ExpectSame(xyY.y, c.y, 1e-15, "y");
        EXPECT_EQ(xyY.Y, c.Y);
    }
}

// Takes the nine elements row by row.
LCMS::MAT3 Matrix(double a, double b, double c, double d, double e, double f, double g, double h, double i) {
    LCMS::MAT3 m;
    LCMS::VEC3init(m.v[0], a, b, c);
    LCMS::VEC3init(m.v[1], d, e, f);
    LCMS::VEC3init(m.v[2], g, h, i);
    return m;
}

TEST(Adaptation, BradfordMatrixBetweenWhites) {
    LCMS::MAT3 m;
    // Equal whites make every cone ratio 1, so the product is the inverse times the cone matrix,
    // the identity up to rounding.
    LCMS::cmsAdaptationMatrix(m, 0.95047, 1.0, 1.08883, 0.95047, 1.0, 1.08883);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(m.v[i].n[j], i == j ? 1.0 : 0.0, 1e-12) << i << j;

    double X, Y, Z;
    // Adapting the source white itself must land on the destination white, whatever the cone
    // matrix, as the ratios are defined by that pair.
    LCMS::cmsAdaptToIlluminant(0.95047, 1.0, 1.08883, 0.95047, 1.0, 1.08883, 0.9642, 1.0, 0.8249, X, Y, Z);
    EXPECT_NEAR(X, 0.9642, 1e-12);
    EXPECT_NEAR(Y, 1.0, 1e-12);
    EXPECT_NEAR(Z, 0.8249, 1e-12);

    // A source white with a zero cone response: the matrix holds infinities or not-a-number, no error.
    LCMS::cmsAdaptationMatrix(m, 0.0, 0.0, 0.0, 0.9642, 1.0, 0.8249);
    // One non-finite element is enough; the test does not fix which elements are infinite and
    // which are not-a-number.
    bool nonFinite = false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            nonFinite |= !std::isfinite(m.v[i].n[j]);
    EXPECT_TRUE(nonFinite);
    LCMS::cmsAdaptToIlluminant(0.5, 0.5, 0.5, 0.0, 0.0, 0.0, 0.9642, 1.0, 0.8249, X, Y, Z);
    EXPECT_EQ(X, 0.5) << "a black source white leaves the colour as it is";

    // Von Kries in the identity cone space is the plain ratio of the whites.
    LCMS::ComputeChromaticAdaptation(m, 2.0, 4.0, 5.0, 1.0, 1.0, 10.0, Matrix(1, 0, 0, 0, 1, 0, 0, 0, 1));
    // The ratios are 1/2, 1/4 and 10/5.
    EXPECT_DOUBLE_EQ(m.v[0].n[0], 0.5);
    EXPECT_DOUBLE_EQ(m.v[1].n[1], 0.25);
    EXPECT_DOUBLE_EQ(m.v[2].n[2], 2.0);
    EXPECT_EQ(m.v[0].n[1], 0.0);
}

TEST(MatrixProduct, ResultMayBeOneOfItsInputs) {
    // Small whole numbers and halves are exact in binary, so the products can be compared without
    // a tolerance; element (0, 0) is -1 + 6 + 1.5 = 6.5.
    const LCMS::MAT3 a = Matrix(1, 2, 3, 4, 5, 6, 7, 8, 10), b = Matrix(-1, 0, 2, 3, 1, -2, 0.5, 4, 1);
    LCMS::MAT3 separate;
    LCMS::MAT3per(separate, a, b);
    EXPECT_EQ(separate.v[0].n[0], 1 * -1 + 2 * 3 + 3 * 0.5);
    EXPECT_EQ(separate.v[2].n[1], LCMS::ROWCOL(a, b, 2, 1));
    EXPECT_EQ(LCMS::ROWCOL(a, b, 2, 1), 7 * 0 + 8 * 1 + 10 * 4);
    LCMS::MAT3 left = a, right = b;
    // The result is first the left operand, then the right one; both must equal the product
    // written to a separate matrix.
    LCMS::MAT3per(left, left, b);
    LCMS::MAT3per(right, a, right);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(left.v[i].n[j], separate.v[i].n[j]);
            EXPECT_EQ(right.v[i].n[j], separate.v[i].n[j]);
        }
}

// The analysis program's CIELAB and adaptation routines against Little CMS, on colours across the gamut, black,
// values beyond white and the companding knee; not-a-number passes through.
TEST(AnalysisConversions, AgreeWithLittleCms) {
    const cmsCIEXYZ d50{0.9642, 1.0, 0.8249};
    const cmsCIEXYZ d65{0.95047, 1.0, 1.08883};
    // The Y of 0.008856 lies just under 216/24389, about 0.0088565, so that colour tests the
    // linear branch close to the knee.
    const cmsCIEXYZ colours[] = {{0.9642, 1.0, 0.8249},    {0.4124, 0.2126, 0.0193}, {0.3576, 0.7152, 0.1192},
                                 {0.1805, 0.0722, 0.9505}, {0.0, 0.0, 0.0},          {0.008, 0.008856, 0.007},
                                 {1.2, 1.3, 1.1},          {0.05, 0.04, 0.3}};
    for (const cmsCIEXYZ& c : colours) {
        double L, a, b;
        LCMS::cmsXYZ2Lab(c.X, c.Y, c.Z, L, a, b, d50.X, d50.Y, d50.Z);
        cmsCIELab want;
        cmsXYZ2Lab(&d50, &want, &c);
        EXPECT_NEAR(L, want.L, 1e-4);
        EXPECT_NEAR(a, want.a, 1e-4);
        EXPECT_NEAR(b, want.b, 1e-4);

        double X, Y, Z;
        // Both inverses start from the library's Lab values, so an error in the forward conversion
        // cannot hide or cause a difference here.
        LCMS::cmsLab2XYZ(want.L, want.a, want.b, X, Y, Z, d50.X, d50.Y, d50.Z);
        cmsCIEXYZ back;
        cmsLab2XYZ(&d50, &back, &want);
        EXPECT_NEAR(X, back.X, 1e-4);
        EXPECT_NEAR(Y, back.Y, 1e-4);
        EXPECT_NEAR(Z, back.Z, 1e-4);

        cmsCIEXYZ adapted;
        ASSERT_TRUE(cmsAdaptToIlluminant(&adapted, &d65, &d50, &c));
        LCMS::cmsAdaptToIlluminant(c.X, c.Y, c.Z, d65.X, d65.Y, d65.Z, d50.X, d50.Y, d50.Z, X, Y, Z);
        EXPECT_NEAR(X, adapted.X, 1e-4);
        EXPECT_NEAR(Y, adapted.Y, 1e-4);
        EXPECT_NEAR(Z, adapted.Z, 1e-4);
    }
    double X, Y, Z;
    LCMS::cmsAdaptToIlluminant(d65.X, d65.Y, d65.Z, d65.X, d65.Y, d65.Z, d50.X, d50.Y, d50.Z, X, Y, Z);
    EXPECT_NEAR(X, d50.X, 1e-12);
    EXPECT_NEAR(Z, d50.Z, 1e-12);
    // Far outside the gamut the inverse companding gives negative components, which come out as 0.
    LCMS::cmsLab2XYZ(10.0, -200.0, 200.0, X, Y, Z, d50.X, d50.Y, d50.Z);
    // L = 10 gives fy = 26/116, about 0.224. Then fx = 0.224 - 0.4 and fz = 0.224 - 1.0 are both
    // below 4/29, where the inverse returns exactly 0.
    EXPECT_EQ(X, 0.0);
    EXPECT_EQ(Z, 0.0);
    double L, a, b;
    LCMS::cmsXYZ2Lab(kNaN, 0.5, 0.5, L, a, b, d50.X, d50.Y, d50.Z);
    EXPECT_TRUE(std::isnan(a));
    LCMS::cmsAdaptToIlluminant(0.5, 0.5, 0.5, 0.0, 0.0, 0.0, d50.X, d50.Y, d50.Z, X, Y, Z);
    EXPECT_EQ(X, 0.5) << "a black source white leaves the colour as it is";
}

} // namespace
