#include "plugins/lutrix/Colorimetry.h"
#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/RampLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using lutrix::Vec3;
using lutrix::correction::DisplayModel;
using lutrix::correction::Response;

// A display of three primaries with a 2.2 power response per channel; luminances 30, 60, 10 above a black.
DisplayModel Model(double loss) {
    DisplayModel model;
    model.black = {0.2, 0.2, 0.3};
    model.primaries = {Vec3{25.0, 30.0, 2.0}, Vec3{28.0, 60.0, 9.0}, Vec3{18.0, 10.0, 95.0}};
    for (Response& r : model.channel)
        r = Response::Power(2.2, 1.0);
    model.loss = loss;
    EXPECT_TRUE(model.Prepare());
    return model;
}

TEST(DisplayModel, SolveOutputsInvertsThePredictionOrSaysItCannot) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double loss : {-0.5, -0.1, 0.0, 0.04, 0.16, lutrix::correction::kMaxLoss}) {
        const DisplayModel model = Model(loss);
        for (const Vec3& t : {Vec3{0.2, 0.5, 0.9}, Vec3{1, 1, 1}, Vec3{0, 0, 0}, Vec3{1e-4, 0, 0}, Vec3{1, 0.3, 0}}) {
            SCOPED_TRACE(testing::Message() << "loss " << loss << " t " << t[0] << " " << t[1] << " " << t[2]);
            const Vec3 xyz = model.PredictFromOutputs(t);
            const std::optional<Vec3> solved = model.SolveOutputs(xyz);
            ASSERT_TRUE(solved);
            for (size_t c = 0; c < 3; ++c)
                EXPECT_NEAR((*solved)[c], t[c], 1e-9);
        }
    }
    // More light than a strong interaction lets through on the rising branch, and colours that are no numbers.
    const DisplayModel strong = Model(0.3);
    const Vec3 full = strong.PredictFromOutputs({1, 1, 1});
    EXPECT_FALSE(strong.SolveOutputs({full[0] * 1.6, full[1] * 1.6, full[2] * 1.6}));
    EXPECT_FALSE(strong.SolveOutputs({nan, 1.0, 1.0}));
    EXPECT_FALSE(Model(0.0).SolveOutputs({std::numeric_limits<double>::infinity(), 1.0, 1.0}));
}

TEST(DisplayModel, FitInteractionKeepsLossesUnderWhichGraysRiseWithDrive) {
    // 0.16 lets this display's light fall as the blue rises near full white (its blue is weak): kept as read.
    const double most = lutrix::correction::kMaxLoss;
    const struct {
        double trueLoss, fitted;
    } cases[] = {{0.03, 0.03}, {0.0, 0.0}, {-0.2, -0.2}, {0.16, 0.16}, {0.4, most}, {0.9, most}, {-0.9, -0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trueLoss);
        const DisplayModel truth = Model(c.trueLoss);
        DisplayModel model = Model(0.0);
        std::vector<Vec3> drives, measured;
        for (double u : {0.25, 0.5, 0.75, 1.0}) {
            drives.push_back({u, u, u});
            measured.push_back(truth.Predict({u, u, u}));
        }
        model.FitInteraction(drives, measured);
        EXPECT_NEAR(model.loss, c.fitted, 1e-6);
        // The brightest white of the full white's chromaticity is the full white, never more.
        const Vec3 full = model.Predict({1, 1, 1});
        const std::optional<double> maxY =
            lutrix::correction::MaxWhiteLuminance(model, {full[0] / full[1], 1.0, full[2] / full[1]});
        ASSERT_TRUE(maxY);
        EXPECT_NEAR(*maxY, full[1], 1e-6 * full[1]);
        // At that loss a gray's luminance rises with its drive up to full white.
        EXPECT_LT(model.Predict({0.999, 0.999, 0.999})[1], full[1]);
    }
}

// A gray ramp of a display whose channels lose light with the others' level, by a quadratic or a cubic part: the
// cubic part is taken only for grays of their own balance and only where the readings show it; the quadratic terms
// follow what the cubic part does not.
TEST(DisplayModel, FitInteractionTakesACubicPartOnlyForGraysOfTheirOwnBalanceThatShowIt) {
    const struct {
        double quadratic, cubic; // each channel's b and the common c of the truth
        bool ownBalance;
        double fittedCubic;
    } cases[] = {{0.0, -0.06, true, -0.06}, {-0.05, 0.0, true, 0.0}, {0.0, -0.06, false, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quadratic << " " << c.cubic << " " << c.ownBalance);
        DisplayModel truth = Model(0.02);
        for (auto& terms : truth.channelTerms)
            terms = {0.0, c.quadratic, c.cubic};
        std::vector<Vec3> drives, measured;
        for (int i = 1; i < 16; ++i) {
            const double u = lutrix::RampLevel(i, 15) / 255.0;
            drives.push_back({u, u, u});
            measured.push_back(truth.Predict({u, u, u}));
        }
        DisplayModel model = Model(0.0);
        model.FitInteraction(drives, measured, c.ownBalance);
        for (const auto& terms : model.channelTerms) {
            if (c.fittedCubic == 0.0) {
                EXPECT_EQ(terms[2], 0.0);
            } else {
                EXPECT_NEAR(terms[2], c.fittedCubic, 0.003);
            }
        }
        // The terms taken follow the readings (the loss is fitted first, without them, so not to the last digit).
        if (c.ownBalance) {
            for (size_t i = 0; i < drives.size(); ++i) {
                EXPECT_NEAR(model.Predict(drives[i])[1], measured[i][1], 1e-3 * measured[i][1]);
            }
        }
    }
}

TEST(Response, FitFollowsTheRampAndRefusesWhatCarriesNoShape) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> u, value, sigma;
    for (int i = 1; i <= 16; ++i) {
        u.push_back(i / 16.0);
        value.push_back(100.0 * std::pow(i / 16.0, 2.4));
        sigma.push_back(0.003 * value.back() + 0.003);
    }
    const std::optional<Response> fit = Response::Fit(u, value, sigma);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->Top(), 100.0, 0.1);
    EXPECT_NEAR(fit->Gamma(), 2.4, 0.01);
    for (double at : {0.1, 0.5, 0.9})
        EXPECT_NEAR(fit->InverseRelative(fit->Relative(at)), at, 1e-3);
    // NaN, zero and negative samples are left out; all of them or a single level leave nothing to fit.
    std::vector<double> spoilt = value;
    spoilt[3] = nan;
    spoilt[4] = 0.0;
    spoilt[5] = -2.0;
    const std::optional<Response> partial = Response::Fit(u, spoilt, sigma);
    ASSERT_TRUE(partial);
    EXPECT_NEAR(partial->Relative(0.5), std::pow(0.5, 2.4), 2e-3);
    EXPECT_FALSE(Response::Fit(u, std::vector<double>(u.size(), nan), sigma));
    EXPECT_FALSE(Response::Fit(u, std::vector<double>(u.size(), 0.0), sigma));
    EXPECT_FALSE(Response::Fit({0.5}, {20.0}, {0.1}));
}

// Between the levels of a ramp of 16 records (as the measuring runs read them) the fit follows responses whose
// light sets in above a toe or rises from an offset, where they bend most, as well as a plain power law; the harder
// smoothing of joined readings as well.
TEST(Response, FitFollowsSharpBendsBetweenWidelySpacedLevels) {
    struct Case {
        const char* name;
        double (*light)(double);
        double tolerance; // largest relative error of the light at drives 0.08 .. 0.5
    };
    // Light set in above drive 0.04, then a power law compressed towards full drive (a shoulder).
    const auto toe = [](double u) {
        const auto light = [](double s) {
            const double x = std::pow(std::max(0.0, (s - 0.04) / 0.96), 2.2);
            return x / (1.0 + x);
        };
        return light(u) / light(1.0);
    };
    const Case cases[] = {
        {"power", [](double u) { return std::pow(u, 2.2); }, 0.001},
        {"toe and shoulder", toe, 0.06},
        {"offset", [](double u) { return std::pow((u + 0.08) / 1.08, 2.6) - std::pow(0.08 / 1.08, 2.6); }, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> u, value, sigma;
        for (int i = 0; i < 16; ++i) {
            u.push_back((15.0 + 16.0 * i) / 255.0);
            value.push_back(100.0 * c.light(u.back()));
            sigma.push_back(0.003 * value.back() + 0.003);
        }
        for (const Response::Smoothing smoothing : {Response::Smoothing::Ramp, Response::Smoothing::Joined}) {
            SCOPED_TRACE(int(smoothing));
            const std::optional<Response> fit = Response::Fit(u, value, sigma, smoothing);
            ASSERT_TRUE(fit);
            for (double at = 0.08; at <= 0.5; at += 0.01) {
                const double wanted = 100.0 * c.light(at);
                EXPECT_NEAR(fit->Top() * fit->Relative(at) / wanted, 1.0, c.tolerance) << at;
            }
        }
    }
}

TEST(Colorimetry, WhitesAndAdaptation) {
    auto xy = [](const Vec3& w) {
        const double s = w[0] + w[1] + w[2];
        return std::pair<double, double>{w[0] / s, w[1] / s};
    };
    // Published CIE D-series chromaticities.
    const struct {
        double kelvin, x, y;
    } daylight[] = {{5003, 0.3457, 0.3585}, {6504, 0.3127, 0.3290}, {7504, 0.2990, 0.3149}};
    for (const auto& d : daylight) {
        const std::optional<Vec3> white = lutrix::colorimetry::DaylightWhite(d.kelvin);
        ASSERT_TRUE(white.has_value()) << d.kelvin;
        const auto [x, y] = xy(*white);
        EXPECT_NEAR(x, d.x, 2e-4) << d.kelvin;
        EXPECT_NEAR(y, d.y, 2e-4) << d.kelvin;
    }
    // The daylight series holds from 4000 K to 25000 K, ends included; outside it, or with no number at all, there
    // is no daylight white. The black body is taken at the nearer end of its range, always a finite white.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double inside : {4000.0, 25000.0})
        EXPECT_TRUE(lutrix::colorimetry::DaylightWhite(inside).has_value()) << inside;
    for (double odd : {nan, inf, -inf, -1.0, 0.0, 3999.9, 25000.1, 1e9}) {
        EXPECT_EQ(lutrix::colorimetry::DaylightWhite(odd), std::nullopt) << odd;
        for (double v : lutrix::colorimetry::BlackBodyWhite(odd))
            EXPECT_TRUE(std::isfinite(v)) << odd;
    }
    EXPECT_EQ(lutrix::colorimetry::BlackBodyWhite(-5), lutrix::colorimetry::BlackBodyWhite(1000));
    // Either adaptation takes the source white onto the destination white.
    const Vec3 from = lutrix::colorimetry::DaylightWhite(6504).value(), to{0.9642, 1.0, 0.8249};
    for (const lutrix::Mat3& m :
         {lutrix::colorimetry::BradfordAdaptation(from, to), lutrix::colorimetry::XYZScaling(from, to)}) {
        const Vec3 mapped = lutrix::Multiply(m, from);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(mapped[k], to[k], 1e-12);
    }
    const lutrix::Mat3 same = lutrix::colorimetry::BradfordAdaptation(from, from);
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(same[r][c], r == c ? 1.0 : 0.0, 1e-12);
}

// The levels the measuring runs show and every reader of their records takes: 8, 16 and 32 records, and the ramp
// of 11 whose step does not divide 256.
TEST(RampLevel, RecordsLieInEvenStepsBelowTheLast) {
    struct Case {
        int64_t lastIndex;
        std::vector<int64_t> levels;
    };
    const Case cases[] = {
        {7, {31, 63, 95, 127, 159, 191, 223, 255}},
        {15, {15, 31, 47, 63, 79, 95, 111, 127, 143, 159, 175, 191, 207, 223, 239, 255}},
        {31, {7,   15,  23,  31,  39,  47,  55,  63,  71,  79,  87,  95,  103, 111, 119, 127,
              135, 143, 151, 159, 167, 175, 183, 191, 199, 207, 215, 223, 231, 239, 247, 255}},
        {10, {22, 45, 68, 91, 115, 138, 161, 184, 208, 231, 254}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> levels;
        for (int64_t i = 0; i <= c.lastIndex; ++i)
            levels.push_back(lutrix::RampLevel(i, c.lastIndex));
        EXPECT_EQ(levels, c.levels) << c.lastIndex;
        EXPECT_EQ(lutrix::correction::RampLevel(0, int(c.lastIndex + 1)), double(c.levels.front()));
    }
}

} // namespace
