/*
 * Checks the colour matrix routines in LCMS against three kinds of reference: the Little CMS
 * library, eliminations worked by hand and published luminance figures. Make turns a literal table
 * into a matrix and ExpectMatrixNear compares a result with such a table, so the tests can state
 * inputs and answers as rows. The tests go from inversion, its refusals and the state a failure
 * leaves behind, through vector operations and xyY conversion, to the RGB to XYZ matrix. They
 * share no state and can run in any order.
 */
#include "common/colour/LCMS.h"

#include "platform/framework/RuntimeException.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <lcms2_plugin.h>

#include <cmath>
#include <string>

namespace {

using Rows = double[3][3];

// v[i] is row i, so the table reads as the matrix is written. The result is returned by value and
// can be passed straight to MAT3inverse as a temporary.
LCMS::MAT3 Make(const Rows& rows) {
    LCMS::MAT3 m;
    for (int i = 0; i < 3; ++i)
        LCMS::VEC3init(m.v[i], rows[i][0], rows[i][1], rows[i][2]);
    return m;
}

// A tolerance of 0.0 demands equal values, though -0.0 still passes for 0.0. EXPECT_NEAR does not
// stop at a mismatch, so one run reports all the wrong elements.
void ExpectMatrixNear(const LCMS::MAT3& m, const Rows& expected, double tolerance) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(m.v[i].n[j], expected[i][j], tolerance) << "element " << i << ", " << j;
    }
}

TEST(LCMSMatrices, InverseAgreesWithLittleCmsAndUndoesTheMatrix) {
    const Rows cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, // a zero in (0, 0), removed by the row exchange
        {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}},
        {{3, 1, 4}, {1, 5, 9}, {2, 6, 5}},
        {{0, 0, 2}, {0, 3, 0}, {-4, 0, 0}},
    };
    for (const Rows& rows : cases) {
        const LCMS::MAT3 a = Make(rows);
        LCMS::MAT3 b;
        // ASSERT ends the test here, because the comparisons below mean nothing if the inversion
        // was refused.
        ASSERT_TRUE(LCMS::MAT3inverse(a, b));

        // The library has its own matrix struct, so the same rows are copied into it element by
        // element.
        cmsMAT3 la, lb;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                la.v[i].n[j] = rows[i][j];
        ASSERT_TRUE(_cmsMAT3inverse(&la, &lb));
        Rows expected;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                expected[i][j] = lb.v[i].n[j];
        ExpectMatrixNear(b, expected, 1e-12);

        // b * (a * e_k) = e_k.
        for (int k = 0; k < 3; ++k) {
            // e is the unit vector k, its components made from the three comparisons (true is 1,
            // false is 0). Multiplying a by it picks out column k: for the rows 3 1 4, 1 5 9, 2 6
            // 5 and k = 0, ae is 3, 1, 2, and b must bring that back to 1, 0, 0.
            LCMS::VEC3 e, ae, back;
            LCMS::VEC3init(e, k == 0, k == 1, k == 2);
            LCMS::MAT3eval(ae, a, e);
            LCMS::MAT3eval(back, b, ae);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(back.n[i], i == k ? 1.0 : 0.0, 1e-12);
        }
    }
    // The permutation is its own inverse, exactly.
    LCMS::MAT3 b;
    ASSERT_TRUE(LCMS::MAT3inverse(Make({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}), b));
    ExpectMatrixNear(b, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, 0.0);
    // Ill-conditioned but invertible: no tolerance on small pivots.
    ASSERT_TRUE(LCMS::MAT3inverse(Make({{1, 0, 0}, {0, 1, 0}, {0, 0, 1e-9}}), b));
    EXPECT_DOUBLE_EQ(b.v[2].n[2], 1e9);
}

TEST(LCMSMatrices, SingularMatricesAreRefused) {
    struct Case {
        std::string what;
        Rows rows;
    };
    // In the rounding case the first and third rows add up to twice the middle row; in the
    // dependent case the same holds for the columns. NaN needs its own case because it compares
    // false with every number, so a "pivot too small" test alone would let it through.
    const Case cases[] = {
        {"two equal rows", {{1, 2, 3}, {1, 2, 3}, {0, 0, 1}}},
        {"zero", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        // Singular in exact arithmetic; elimination leaves a rounding residue instead of a zero pivot.
        {"rounding residue", {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}}},
        {"dependent columns", {{0.3, 0.6, 0.9}, {0.2, 0.5, 0.8}, {0.1, 0.4, 0.7}}},
        {"not finite", {{1, 0, 0}, {0, NAN, 0}, {0, 0, 1}}},
    };
    for (const Case& c : cases) {
        LCMS::MAT3 b;
        EXPECT_FALSE(LCMS::MAT3inverse(Make(c.rows), b)) << c.what;
    }
}

TEST(LCMSMatrices, FailedInverseLeavesTheStepsDoneSoFar) {
    LCMS::MAT3 b;
    ASSERT_FALSE(LCMS::MAT3inverse(Make({{1, 2, 3}, {1, 2, 3}, {0, 0, 1}}), b));
    // The result starts as the identity. Subtracting row 0 from row 1 gives -1, 1, 0 there and
    // turns row 1 of the input into zeros. Column 1 then has no pivot in rows 1 and 2, so the work
    // stops with that one step recorded.
    ExpectMatrixNear(b, {{1, 0, 0}, {-1, 1, 0}, {0, 0, 1}}, 0.0);
    // |a(1, 0)| = |a(2, 0)| > |a(0, 0)|: the earlier row, row 1, is the first pivot.
    ASSERT_FALSE(LCMS::MAT3inverse(Make({{0, 1, 1}, {2, 1, 0}, {-2, -1, 0}}), b));
    // Rows 0 and 1 are exchanged and the pivot row is halved, giving 0, 0.5, 0; adding twice that
    // row to row 2 gives 0, 1, 1. The second pivot is 1, and taking half its row from row 0 gives
    // -0.5, 0.5, 0. Row 2 of the input is now zero, so the third pivot fails. Choosing row 2 first
    // would leave other numbers.
    ExpectMatrixNear(b, {{-0.5, 0.5, 0}, {1, 0, 0}, {0, 1, 1}}, 0.0);
}

TEST(LCMSMatrices, VectorOperationsAllowAliasingAndCheckIndices) {
    LCMS::VEC3 a, b;
    LCMS::VEC3init(a, 1, 2, 3);
    LCMS::VEC3init(b, 0.5, 0.5, 0.5);
    // a is both source and destination. The values run 1, 2, 3, then 2, 4, 6, then 1.5, 3.5, 5.5,
    // and after the division by 0.5 they are 3, 7, 11. All are exact in binary, so EXPECT_EQ is
    // enough.
    LCMS::VEC3perK(a, a, 2);
    LCMS::VEC3minus(a, a, b);
    EXPECT_EQ(a.n[0], 1.5);
    EXPECT_EQ(a.n[1], 3.5);
    EXPECT_EQ(a.n[2], 5.5);
    LCMS::VEC3divK(a, a, 0.5);
    EXPECT_EQ(a.n[2], 11.0);
    LCMS::VEC3swap(a, b);
    EXPECT_EQ(a.n[0], 0.5);
    EXPECT_EQ(b.n[0], 3.0);

    LCMS::MAT3 m;
    EXPECT_EQ(m.v[2].n[2], 0.0); // zero when created
    EXPECT_THROW(m.v[3], framework::OutOfBoundsException);
    EXPECT_THROW(a.n[-1], framework::OutOfBoundsException);
}

TEST(LCMSMatrices, XyYToXYZAgreesWithLittleCms) {
    // The Y of 20 shows that the result scales with luminance: X = 0.15 / 0.06 * 20 = 50. With Y =
    // 1 throughout, a forgotten factor would go unnoticed.
    const LCMS::cmsCIExyY cases[] = {{0.313, 0.329, 1.0}, {0.64, 0.33, 0.212656}, {0.15, 0.06, 20.0}};
    for (const LCMS::cmsCIExyY& c : cases) {
        LCMS::cmsCIEXYZ ours;
        LCMS::cmsxyY2XYZ(ours, c);
        // The leading :: selects the library's struct and function; the LCMS:: names are the ones
        // under test.
        const ::cmsCIExyY theirs{c.x, c.y, c.Y};
        ::cmsCIEXYZ expected;
        ::cmsxyY2XYZ(&expected, &theirs);
        EXPECT_NEAR(ours.X, expected.X, 1e-12);
        EXPECT_NEAR(ours.Y, expected.Y, 1e-12);
        EXPECT_NEAR(ours.Z, expected.Z, 1e-12);
    }
    LCMS::cmsCIExyY white;
    LCMS::cms_sRGB_White(white);
    LCMS::cmsCIEXYZ w;
    LCMS::cmsxyY2XYZ(w, white);
    // X is 0.313 / 0.329 and Z is (1 - 0.313 - 0.329) / 0.329.
    EXPECT_NEAR(w.X, 0.951368, 1e-6);
    EXPECT_EQ(w.Y, 1.0);
    EXPECT_NEAR(w.Z, 1.088146, 1e-6);
}

// A white given as XYZ is turned into chromaticities by dividing by X + Y + Z: 0.95047 + 1 +
// 1.08883 = 3.0393 for D65, and 3.16306 for illuminant C.
TEST(LCMSMatrices, RGBToXYZMatchesPublishedLuminanceRows) {
    // The D65 white of XYZ 0.95047, 1, 1.08883 and the matrices published for it.
    const LCMS::cmsCIExyY kD65{0.95047 / 3.0393, 1.0 / 3.0393, 1.0};
    // Illuminant C of XYZ 0.98074, 1, 1.18232.
    const LCMS::cmsCIExyY kC{0.98074 / 3.16306, 1.0 / 3.16306, 1.0};
    struct Case {
        std::string name;
        LCMS::cmsCIExyYTRIPLE primaries;
        LCMS::cmsCIExyY white;
        double luminance[3]; // the matrix's middle row, as published (Rec. 2020 and NTSC: the rounded luma weights)
        // Follows the digits of the reference: 2e-7 for seven decimals, 6e-5 for four, 6e-4 for
        // three.
        double tolerance;
    };
    const Case cases[] = {
        {"sRGB", {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}}, kD65, {0.2126729, 0.7151522, 0.0721750}, 2e-7},
        {"Rec. 2020",
         {{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}},
         {0.3127, 0.3290, 1},
         {0.2627, 0.6780, 0.0593},
         6e-5},
        {"NTSC 1953 (illuminant C)",
         {{0.67, 0.33, 1}, {0.21, 0.71, 1}, {0.14, 0.08, 1}},
         kC,
         {0.299, 0.587, 0.114},
         6e-4},
        {"Adobe RGB (1998)",
         {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}},
         kD65,
         {0.2973769, 0.6273491, 0.0752741},
         2e-7},
        {"P3 (D65)",
         {{0.68, 0.32, 1}, {0.265, 0.69, 1}, {0.15, 0.06, 1}},
         {0.3127, 0.3290, 1},
         {0.2289746, 0.6917385, 0.0792869},
         2e-7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LCMS::MAT3 r;
        ASSERT_TRUE(LCMS::cmsBuildRGB2XYZtransferMatrix(r, c.white, c.primaries));
        // Row 1 yields Y, so its entries are the share of luminance from red, green and blue. They
        // add up to the white's Y, as in 0.299 + 0.587 + 0.114 = 1.
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(r.v[1].n[j], c.luminance[j], c.tolerance);
        // RGB 1, 1, 1 is the white at Y = 1.
        LCMS::VEC3 one, white;
        LCMS::VEC3init(one, 1, 1, 1);
        LCMS::MAT3eval(white, r, one);
        EXPECT_NEAR(white.n[0], c.white.x / c.white.y, 1e-12);
        EXPECT_NEAR(white.n[1], 1.0, 1e-12);
        EXPECT_NEAR(white.n[2], (1 - c.white.x - c.white.y) / c.white.y, 1e-12);
    }

    // The system's sRGB constants, with the white at 0.313, 0.329.
    LCMS::cmsCIExyYTRIPLE p;
    LCMS::cmsCIExyY w;
    LCMS::cms_sRGB_Primaries(p);
    LCMS::cms_sRGB_White(w);
    LCMS::MAT3 r;
    ASSERT_TRUE(LCMS::cmsBuildRGB2XYZtransferMatrix(r, w, p));
    // Moving the white's x from 0.3127 to 0.313 lifts the red share from about 0.2126 to 0.213364,
    // which a tolerance of 1e-6 tells apart.
    EXPECT_NEAR(r.v[1].n[0], 0.213364, 1e-6);
    EXPECT_NEAR(r.v[1].n[1], 0.714510, 1e-6);
    EXPECT_NEAR(r.v[1].n[2], 0.072126, 1e-6);
    // The full sRGB matrix (IEC 61966-2-1) with the standard white.
    ASSERT_TRUE(LCMS::cmsBuildRGB2XYZtransferMatrix(r, {0.3127, 0.3290, 1.0}, p));
    ExpectMatrixNear(r, {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}, 6e-5);
}

TEST(LCMSMatrices, DegeneratePrimariesOrWhiteAreRefusedAndLeaveTheResult) {
    struct Case {
        std::string what;
        LCMS::cmsCIExyYTRIPLE primaries;
        LCMS::cmsCIExyY white;
    };
    // The collinear points all lie on y = x + 0.1 and span no triangle, so no mix of them reaches
    // other colours. A white with y = 0 has no X / Y ratio.
    const Case cases[] = {
        {"two equal primaries", {{0.64, 0.33, 1}, {0.64, 0.33, 1}, {0.15, 0.06, 1}}, {0.313, 0.329, 1}},
        {"collinear primaries", {{0.2, 0.3, 1}, {0.3, 0.4, 1}, {0.4, 0.5, 1}}, {0.313, 0.329, 1}},
        {"white with y = 0", {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}}, {0.313, 0.0, 1}},
    };
    for (const Case& c : cases) {
        LCMS::MAT3 r;
        // The identity acts as a marker: a refusal must leave it untouched, unlike MAT3inverse,
        // which leaves its partial steps in the result.
        LCMS::MAT3identity(r);
        EXPECT_FALSE(LCMS::cmsBuildRGB2XYZtransferMatrix(r, c.white, c.primaries)) << c.what;
        ExpectMatrixNear(r, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0.0);
    }
}

} // namespace
