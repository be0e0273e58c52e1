/*
 * Checks the scoring rules of the monitor rating on known inputs. One parameterised test runs a
 * table of named cases, each a deferred call with its expected score, and holds each result to the
 * same range rule. Separate tests cover the pieces underneath: the rounded contrast ratio, the
 * rounding to half points and the mean over the categories. Expected values are worked out by
 * hand, so changing a slope, cap or threshold in the scoring means changing them here too.
 */
#include "analyzer/report/pages/Ratings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNR = Ratings::kNotRated;

// A white of the given luminance at chromaticity x, y.
XYZColor White(double x, double y, double Y) { return {x * Y / y, Y, (1.0 - x - y) * Y / y}; }
// Only the luminance is set, as the contrast cases need nothing else of a black reading.
XYZColor Black(double Y) { return {0.0, Y, 0.0}; }

struct Case {
    const char* name;
    // Holding a callable defers the scoring until the test body runs, so the call is made inside
    // the case that reports it and not while the table is built.
    std::function<double()> score;
    double expected;
    double tolerance = 1e-9;
};

class RatingTable : public ::testing::TestWithParam<Case> {};

TEST_P(RatingTable, Score) {
    const Case& c = GetParam();
    const double score = c.score();
    EXPECT_NEAR(score, c.expected, c.tolerance) << c.name;
    // A score is either the not-rated mark or lies within 0 to 5. NaN fails both checks, since it
    // compares false with everything.
    EXPECT_TRUE(score == kNR || (score >= 0.0 && score <= 5.0)) << c.name << " gives " << score;
}

// Percentages below the brightest cell. They sum to 90, a mean of 10 over nine cells, and 5 - 10 /
// 4 gives the expected 2.5.
const std::vector<double> kLuminanceExample{20, 12, 4, 0, 0, 8, 16, 20, 10};

// The expected scores follow straight lines cut off at 0 and 5. Gamut is the share / 20, so 97
// gives 4.85. Tone loses 12.5 for each 1.0 away from 2.2, so 2.3 gives 3.75 and 1.8 gives 0.
// Accuracy is 5 - deltaE / 2, so 9.99 gives 0.005.
INSTANTIATE_TEST_SUITE_P(
    Ratings, RatingTable,
    ::testing::Values(
        Case{"gamut 100", [] { return Ratings::Gamut(100); }, 5.0},
        Case{"gamut 97", [] { return Ratings::Gamut(97); }, 4.85},
        Case{"gamut 0", [] { return Ratings::Gamut(0); }, 0.0},
        Case{"gamut out of range", [] { return Ratings::Gamut(140); }, kNR},
        Case{"tone 2.2", [] { return Ratings::Tone(true, 2.2); }, 5.0},
        Case{"tone 2.0", [] { return Ratings::Tone(true, 2.0); }, 2.5},
        Case{"tone 2.3", [] { return Ratings::Tone(true, 2.3); }, 3.75},
        Case{"tone 1.8", [] { return Ratings::Tone(true, 1.8); }, 0.0},
        Case{"tone 2.6", [] { return Ratings::Tone(true, 2.6); }, 0.0},
        Case{"tone without an estimate", [] { return Ratings::Tone(false, 0.0); }, kNR},
        Case{"tone NaN", [] { return Ratings::Tone(true, kNaN); }, kNR},
        Case{"white point D65", [] { return Ratings::WhitePoint({White(0.313, 0.329, 120)}); }, 5.0, 1e-6},
        Case{"white point 0.33/0.34", [] { return Ratings::WhitePoint({White(0.33, 0.34, 120)}); }, 3.24, 0.01},
        Case{"white point far off", [] { return Ratings::WhitePoint({White(0.45, 0.41, 120)}); }, 0.0},
        Case{"white point: only dim whites", [] { return Ratings::WhitePoint({White(0.33, 0.34, 79.99)}); }, kNR},
        Case{"white point: exactly 80 counts", [] { return Ratings::WhitePoint({White(0.313, 0.329, 80)}); }, 5.0,
             1e-6},
        Case{"white point: none", [] { return Ratings::WhitePoint({}); }, kNR},
        Case{"white point: dim white left out",
             [] {
                 // The first white alone would score 0; at 50 it is under the limit of 80, so the
                 // second one decides the score.
                 return Ratings::WhitePoint({White(0.45, 0.41, 50), White(0.313, 0.329, 100)});
             },
             5.0, 1e-6},
        Case{"contrast 620 capped", [] { return Ratings::Contrast({Black(0.2)}, {White(0.313, 0.329, 124)}); }, 5.0},
        Case{"contrast 350", [] { return Ratings::Contrast({Black(0.4)}, {White(0.313, 0.329, 140)}); }, 3.5},
        Case{"contrast: black below 0.0001 counts 0",
             [] {
                 // The ratios are 0 and 500, their mean 250 and the score 2.5. The setting with
                 // ratio 0 stays in the mean; leaving it out would give 5.0.
                 return Ratings::Contrast({Black(0.00005), Black(0.2)},
                                          {White(0.313, 0.329, 100), White(0.313, 0.329, 100)});
             },
             2.5},
        Case{"contrast: no white of 80", [] { return Ratings::Contrast({Black(0.1)}, {White(0.3, 0.3, 79.99)}); }, kNR},
        Case{"contrast: NaN white",
             [] {
                 return Ratings::Contrast({Black(0.1)}, {XYZColor{kNaN, kNaN, kNaN}});
             },
             kNR},
        Case{"luminance uniformity example", [] { return Ratings::LuminanceUniformity(kLuminanceExample); }, 2.5},
        Case{"luminance uniformity mean 8",
             [] {
                 return Ratings::LuminanceUniformity({8, 8, 8, 8, 8, 8, 8, 8, 8});
             },
             3.0},
        Case{"luminance uniformity mean 30",
             [] {
                 return Ratings::LuminanceUniformity({30, 30, 30, 30, 30, 30, 30, 30, 30});
             },
             0.0},
        Case{"luminance uniformity: eight cells",
             [] {
                 // A mean of 0 would earn 5.0, but a map short of nine cells must not be rated at
                 // all.
                 return Ratings::LuminanceUniformity({0, 0, 0, 0, 0, 0, 0, 0});
             },
             kNR},
        Case{"luminance uniformity: infinity",
             [] {
                 return Ratings::LuminanceUniformity({0, 0, 0, 0, kInf, 0, 0, 0, 0});
             },
             kNR},
        Case{"colour uniformity mean 3",
             [] {
                 return Ratings::ColorUniformity({3, 3, 3, 3, 3, 3, 3, 3, 3});
             },
             3.5},
        Case{"colour uniformity identical",
             [] {
                 return Ratings::ColorUniformity({0, 0, 0, 0, 0, 0, 0, 0, 0});
             },
             5.0},
        Case{"colour uniformity mean 12",
             [] {
                 return Ratings::ColorUniformity({12, 12, 12, 12, 12, 12, 12, 12, 12});
             },
             0.0},
        Case{"colour uniformity: a deltaE error of -1",
             [] {
                 // Taken into the mean, -1 would make this display look better than one with
                 // identical cells, so one failed difference withholds the whole score.
                 return Ratings::ColorUniformity({-1, 0, 0, 0, 0, 0, 0, 0, 0});
             },
             kNR},
        Case{"colour uniformity: NaN",
             [] {
                 return Ratings::ColorUniformity({kNaN, 0, 0, 0, 0, 0, 0, 0, 0});
             },
             kNR},
        Case{"accuracy 0", [] { return Ratings::ColorAccuracy(0); }, 5.0},
        Case{"accuracy 3", [] { return Ratings::ColorAccuracy(3); }, 3.5},
        Case{"accuracy 9.99", [] { return Ratings::ColorAccuracy(9.99); }, 0.005},
        Case{"accuracy 10", [] { return Ratings::ColorAccuracy(10); }, 0.0},
        Case{"accuracy 25", [] { return Ratings::ColorAccuracy(25); }, 0.0},
        Case{"accuracy -1", [] { return Ratings::ColorAccuracy(-1); }, kNR},
        Case{"accuracy NaN", [] { return Ratings::ColorAccuracy(kNaN); }, kNR}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// The readings are divided as they are and only the quotient is rounded: 152.3 / 0.1575 is 966.98,
// so 970, while a black first rounded to 0.16 would lead to 950. A black under 0.0001, or a
// reading that is not finite, gives 0.
TEST(Ratings, ContrastRatioRoundsToTensAndNeverDividesByZero) {
    struct {
        double black, white, ratio;
    } cases[] = {{0.1, 98.75, 990}, {0.1, 98.49, 980}, {0.2, 250.04, 1250}, {0.26, 120, 460}, {0.1575, 152.3, 970},
                 {0.00009, 120, 0}, {0.0, 120, 0},     {kNaN, 120, 0},      {0.1, kInf, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Ratings::ContrastRatio(Black(c.black), {0, c.white, 0}), c.ratio) << c.black << " " << c.white;
}

// The nearest half point is taken, with ties going up: 3.25 doubled is 6.5, rounds to 7 and halves
// to 3.5, while 3.24 doubled is 6.48 and ends at 3.0.
TEST(Ratings, HalfPointsAndTheOverallMean) {
    struct {
        double score, half;
    } halves[] = {{3.24, 3.0}, {3.25, 3.5}, {3.74, 3.5}, {3.75, 4.0}, {0.0, 0.0}, {5.0, 5.0}, {4.85, 5.0}};
    for (const auto& h : halves)
        EXPECT_EQ(Ratings::HalfPoint(h.score), h.half) << h.score;

    // Each category is rounded to its half point before averaging: the sum is 23 and the mean
    // 3.286, where the raw scores would give 3.264. The eighth slot is the overall score's own and
    // does not count.
    Ratings::Scores scores{4.85, 3.75, 3.24, 5.0, 2.5, 3.5, 0.005, Ratings::kNotRated};
    EXPECT_NEAR(Ratings::Overall(scores), (5.0 + 4.0 + 3.0 + 5.0 + 2.5 + 3.5 + 0.0) / 7.0, 1e-12);
    scores[Ratings::kContrast] = Ratings::kNotRated; // one category missing: no overall score
    EXPECT_EQ(Ratings::Overall(scores), Ratings::kNotRated);
    // A NaN counts as a missing category and must not spread into the result.
    scores[Ratings::kContrast] = kNaN;
    EXPECT_EQ(Ratings::Overall(scores), Ratings::kNotRated);
}

} // namespace
