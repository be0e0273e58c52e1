/*
 * Checks the numeric helpers against known values: colour temperature and chromaticity from XYZ,
 * and the linear spline that holds a tone curve and fits a gamma to it. Where no answer exists,
 * colour temperature and the gamma fit give 0, while chromaticity gives not-a-number.
 */
#include "analyzer/measurements/CSpline.h"
#include "analyzer/measurements/MathUtils.h"
#include "platform/framework/RuntimeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ColorTemperature, RobertsonsMethodTruncatesAndAnswersZeroWhereThereIsNone) {
    const MathUtils math;
    struct Case {
        const char* what;
        XYZColor colour;
        int64_t kelvin;
    };
    const Case cases[] = {
        {"D65", {95.047, 100.0, 108.883}, 6502},
        {"D50, 5001.8 truncated", {96.422, 100.0, 82.521}, 5001},
        {"illuminant A", {109.850, 100.0, 35.585}, 2855},
        {"black", {0, 0, 0}, 0},
        {"below 1e-8 in all three", {9e-9, 9e-9, 9e-9}, 0},
        {"redder than the 1667 K line", {0.7, 0.29, 0.01}, 0},
        {"bluer than the 100 000 K line", {0.15, 0.1, 0.75}, 0},
        {"not a number", {kNaN, 1.0, 1.0}, 0},
        {"infinite", {kInf, 1.0, 1.0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(math.ColorTemperature(c.colour), c.kelvin) << c.what;
    // A tiny reading above the bound is still evaluated, at the chromaticity it has.
    EXPECT_EQ(math.ColorTemperature({95.047e-9, 100e-9, 108.883e-9}), 6502);
}

TEST(ColorTemperature, ChromaticityDividesBySumAndPassesNaN) {
    const MathUtils math;
    // The sum is 303.93, so x is 95.047 / 303.93 = 0.31273 and y is 100 / 303.93 = 0.32902.
    const Types::xyColor d65 = math.XYZToxy({95.047, 100.0, 108.883});
    EXPECT_NEAR(d65.x, 0.31273, 1e-5);
    EXPECT_NEAR(d65.y, 0.32902, 1e-5);
    // Black divides 0 by 0, and the not-a-number reaches the caller, who has to expect it.
    const Types::xyColor black = math.XYZToxy({0, 0, 0});
    EXPECT_TRUE(std::isnan(black.x) && std::isnan(black.y));
}

// Spreads the values evenly over 0 to 1, so three values land at 0, 0.5 and 1. It needs at least
// two: a single one would divide 0 by 0 for its x.
CSpline Ramp(std::initializer_list<double> ys) {
    CSpline s;
    s.InitSpline(Spline::SplineType::Linear, int64_t(ys.size()), 0.0, 1.0);
    int64_t i = 0;
    for (double y : ys) {
        s.SetXY(i, double(i) / double(ys.size() - 1), y);
        ++i;
    }
    return s;
}

TEST(ToneCurve, GammaFitTakesTheSmallestResidualAPerfectFitIncluded) {
    CSpline measured;
    const int n = 11;
    measured.InitSpline(Spline::SplineType::Linear, n, 0.0, 1.0);
    // The factor cycles through 0.996, 1 and 1.004, so no single gamma fits every point and the
    // residual has to stay above 0.
    for (int i = 0; i < n; ++i) {
        const double x = double(i) / (n - 1);
        // A gamma of 2.2 with a little noise on the readings.
        measured.SetXY(i, x, std::pow(x, 2.2) * (1.0 + 0.004 * ((i % 3) - 1)));
    }
    double gamma = 0, residual = 0;
    measured.GetSplineGamma(gamma, residual);
    EXPECT_NEAR(gamma, 2.2, 0.02);
    EXPECT_GT(residual, 0.0);
    EXPECT_LT(residual, 0.01);

    struct Case {
        const char* what;
        CSpline spline;
        double gamma;
    };
    const Case cases[] = {
        // One interior point: its proposal fits it exactly, a sum of 0, and is the fit.
        {"one interior point", Ramp({0.0, std::pow(0.5, 2.4), 1.0}), 2.4},
        {"exact 2.2 ramp", Ramp({0.0, std::pow(0.25, 2.2), std::pow(0.5, 2.2), std::pow(0.75, 2.2), 1.0}), 2.2},
        {"no interior point", Ramp({0.0, 1.0}), 0.0},
        {"black interior readings", Ramp({0.0, 0.0, 0.0, 1.0}), 0.0},
        {"not-a-number readings", Ramp({0.0, kNaN, 1.0}), 0.0},
    };
    for (const Case& c : cases) {
        // The variables keep the previous case's results. The case without an interior point
        // follows one that left 2.2, so its 0 shows that the fit writes its outputs even with
        // nothing to fit.
        c.spline.GetSplineGamma(gamma, residual);
        EXPECT_NEAR(gamma, c.gamma, 1e-9) << c.what;
        // A residual of 0 goes with a perfect fit and with no fit alike; only the gamma tells them
        // apart.
        EXPECT_NEAR(residual, 0.0, 1e-9) << c.what;
    }
}

TEST(ToneCurve, PointsAreSetByIndexWithinBoundsAndInterpolatedLinearly) {
    CSpline s;
    s.InitSpline(Spline::SplineType::Linear, 5, 0.0, 1.0);
    // Before any point is set, the spline is the straight line from 0 to 1.
    EXPECT_DOUBLE_EQ(s.GetYValX(0.6), 0.6);
    s.SetXY(2, 0.5, 0.2);
    EXPECT_DOUBLE_EQ(s.GetYValX(0.5), 0.2);
    // 0.625 lies halfway between the points at 0.5 and 0.75, so the result is 0.2 + 0.55 * 0.5 =
    // 0.475.
    EXPECT_DOUBLE_EQ(s.GetYValX(0.625), 0.2 + (0.75 - 0.2) * 0.5);
    EXPECT_THROW(s.SetXY(-1, 0, 0), framework::OutOfBoundsException);
    // Five points have indices 0 to 4, so 5 is the first one past the end.
    EXPECT_THROW(s.SetXY(5, 0, 0), framework::OutOfBoundsException);
    EXPECT_DOUBLE_EQ(s.GetPoint(4).y, 1.0);
}

} // namespace
