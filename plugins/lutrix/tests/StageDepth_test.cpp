#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionRefine.h"
#include "plugins/lutrix/StageDepth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using lutrix::correction::JudgeStageDepth;
using lutrix::correction::StageDepth;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(StageDepth, JudgesTheReadingsAgainstTheirNoise) {
    // A mid-gray of 60 cd/m2: one reading's noise 0.183, the means' difference of three pairs 0.149; a finer stage
    // shows at least 0.49 more through the raised LUT on a response of slope 2.2, 0.31 on one of slope 1.4.
    const double sigma = lutrix::correction::ReadingSigma(60.0);
    const double ratio = lutrix::correction::StageProbeFineRatio(2.2);
    const double shallow = lutrix::correction::StageProbeFineRatio(1.4);
    const struct {
        const char* name;
        std::vector<double> lowered, raised;
        double sigma, ratio;
        StageDepth expected;
    } cases[] = {
        {"flat: one code", {60, 60, 60}, {60, 60, 60}, sigma, ratio, StageDepth::EightBits},
        {"noisy, alike", {60.10, 59.90, 60.05}, {59.95, 60.12, 60.0}, sigma, ratio, StageDepth::EightBits},
        {"a 10-bit stage's step", {60, 60, 60}, {60.77, 60.77, 60.77}, sigma, ratio, StageDepth::Finer},
        {"noisy step", {60.15, 59.85, 60.0}, {60.6, 60.9, 60.75}, sigma, ratio, StageDepth::Finer},
        {"between the two", {60, 60, 60}, {60.37, 60.37, 60.37}, sigma, ratio, StageDepth::Unknown},
        {"a shallow response's finer step, read low",
         {60, 60, 60},
         {60.28, 60.28, 60.28},
         sigma,
         shallow,
         StageDepth::Unknown},
        {"a shallow response, alike", {60, 60, 60}, {60, 60, 60}, sigma, shallow, StageDepth::EightBits},
        {"raised reads darker", {60, 60, 60}, {59.4, 59.4, 59.4}, sigma, ratio, StageDepth::Unknown},
        {"unsteady pairs", {60, 60, 60}, {61.5, 58.5, 60}, sigma, ratio, StageDepth::Unknown},
        {"too dim to tell",
         {0.5, 0.5, 0.5},
         {0.5, 0.5, 0.5},
         lutrix::correction::ReadingSigma(0.5),
         ratio,
         StageDepth::Unknown},
        {"no light", {0, 0, 0}, {0, 0, 0}, sigma, ratio, StageDepth::Unknown},
        {"below zero", {-60, -60, -60}, {-60, -60, -60}, sigma, ratio, StageDepth::Unknown},
        {"a NaN reading", {60, kNaN, 60}, {60, 60, 60}, sigma, ratio, StageDepth::Unknown},
        {"an infinite reading", {60, 60, 60}, {60, kInf, 60}, sigma, ratio, StageDepth::Unknown},
        {"huge readings", {-1e308, -1e308}, {1e308, 1e308}, sigma, ratio, StageDepth::Unknown},
        {"noise zero", {60, 60, 60}, {60.77, 60.77, 60.77}, 0.0, ratio, StageDepth::Unknown},
        {"noise NaN", {60, 60, 60}, {60, 60, 60}, kNaN, ratio, StageDepth::Unknown},
        {"noise infinite", {60, 60, 60}, {60, 60, 60}, kInf, ratio, StageDepth::Unknown},
        {"no finer step", {60, 60, 60}, {60, 60, 60}, sigma, 0.0, StageDepth::Unknown},
        {"finer step NaN", {60, 60, 60}, {60, 60, 60}, sigma, kNaN, StageDepth::Unknown},
        {"one pair", {60}, {60}, sigma, ratio, StageDepth::Unknown},
        {"unequal counts", {60, 60, 60}, {60, 60}, sigma, ratio, StageDepth::Unknown},
        {"none", {}, {}, sigma, ratio, StageDepth::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeStageDepth(c.lowered, c.raised, c.sigma, c.ratio), c.expected) << c.name;
}

TEST(StageDepth, ProbeTablesShareAnEightBitCodeAndPartOnFinerStages) {
    // Read as the display reads its LUT, at the probe's level: one 8-bit code through both tables, one or more 9-bit
    // codes apart, three or more 10-bit codes, and the ratio no more than a 9-bit stage shows at 95 % of the slope.
    const double at = lutrix::correction::kStageProbeLevel / 255.0;
    for (size_t entries : {size_t(256), size_t(1024), size_t(4096), size_t(65536)}) {
        const double low = lutrix::correction::LUTValueAt(lutrix::correction::StageProbeTable(entries, false), at);
        const double high = lutrix::correction::LUTValueAt(lutrix::correction::StageProbeTable(entries, true), at);
        EXPECT_EQ(lutrix::correction::StageCode(low, 8), lutrix::correction::kStageProbeLevel) << entries;
        EXPECT_EQ(lutrix::correction::StageCode(high, 8), lutrix::correction::kStageProbeLevel) << entries;
        EXPECT_GE(lutrix::correction::StageCode(high, 9) - lutrix::correction::StageCode(low, 9), 1) << entries;
        EXPECT_GE(lutrix::correction::StageCode(high, 10) - lutrix::correction::StageCode(low, 10), 3) << entries;
        EXPECT_GE(lutrix::correction::StageCode(high, 12) - lutrix::correction::StageCode(low, 12), 12) << entries;
    }
    EXPECT_NEAR(lutrix::correction::StageProbeFineRatio(2.2), 0.95 * 2.2 / 511.0 / at, 1e-12);
    for (double slope : {0.0, -1.0, kNaN, kInf})
        EXPECT_TRUE(std::isnan(lutrix::correction::StageProbeFineRatio(slope))) << slope;
    // The tables stay within 0..1 at their ends.
    const std::vector<double> low = lutrix::correction::StageProbeTable(256, false);
    const std::vector<double> high = lutrix::correction::StageProbeTable(256, true);
    EXPECT_EQ(low.front(), 0.0);
    EXPECT_EQ(high.back(), 1.0);
}

TEST(StageDepth, TellsNoisyStagesApartInTheProbesOrder) {
    // The probe's readings of a mid-gray of 60 cd/m2 on stages of 8, 9 and 10 bits and responses of several slopes
    // there, with the simulated instrument's noise (0.2 % and 0.002 cd/m2) and a slow drift of 0.1 % a reading,
    // judged against what a finer stage shows at the slope the gray ramp reads: no stage is ever taken for another,
    // and nearly every probe tells its stage.
    std::mt19937_64 random(7);
    std::normal_distribution<double> noise(0.0, 1.0);
    const double at = lutrix::correction::kStageProbeLevel / 255.0;
    const struct {
        int bits;
        double gamma;
    } cases[] = {{8, 2.2}, {10, 2.2}, {10, 1.4}, {10, 1.6}, {9, 2.2}, {12, 1.8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, slope " << c.gamma);
        int right = 0, wrong = 0;
        constexpr int kTrials = 800;
        for (int trial = 0; trial < kTrials; ++trial) {
            std::vector<double> lowered, raised;
            for (int i = 0; i < lutrix::correction::kStageProbeReadings; ++i) {
                const bool up = lutrix::correction::StageProbeRaised(i);
                const double drive = at + (up ? 1.0 : -1.0) * lutrix::correction::kStageProbeShift;
                const double levels = std::ldexp(1.0, c.bits) - 1.0;
                const double shown = std::round(drive * levels) / levels;
                const double y = 60.0 * std::pow(shown / at, c.gamma) * (1.0 + 0.001 * i);
                (up ? raised : lowered).push_back(y * (1.0 + 0.002 * noise(random)) + 0.002 * noise(random));
            }
            const double level = 0.5 * (lowered[0] + raised[0]);
            const StageDepth d = JudgeStageDepth(lowered, raised, lutrix::correction::ReadingSigma(level),
                                                 lutrix::correction::StageProbeFineRatio(c.gamma));
            const StageDepth truth = c.bits == 8 ? StageDepth::EightBits : StageDepth::Finer;
            right += d == truth;
            wrong += d != truth && d != StageDepth::Unknown;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GE(right, kTrials * 97 / 100);
    }
}

// The slope at the probe's level comes from the gray ramp's two records about it, above the black.
TEST(StageDepth, ReadsTheSlopeAtItsLevelFromTheGrayRamp) {
    const auto ramp = [](double gamma, int count) {
        std::vector<XYZColor> gray;
        for (int i = 0; i < count; ++i) {
            const double y = 0.3 + 120.0 * std::pow(lutrix::correction::RampLevel(i, count) / 255.0, gamma);
            gray.push_back({y, y, y});
        }
        return gray;
    };
    EXPECT_NEAR(lutrix::correction::ProbeLevelSlope(ramp(2.2, 16), 0.3), 2.2, 1e-9);
    EXPECT_NEAR(lutrix::correction::ProbeLevelSlope(ramp(1.4, 32), 0.3), 1.4, 1e-9);
    std::vector<XYZColor> spoilt = ramp(2.2, 16);
    spoilt[7].Y = kNaN;
    EXPECT_TRUE(std::isnan(lutrix::correction::ProbeLevelSlope(spoilt, 0.3)));
    EXPECT_TRUE(std::isnan(lutrix::correction::ProbeLevelSlope(ramp(2.2, 16), 200.0))) << "below the black";
    EXPECT_TRUE(std::isnan(lutrix::correction::ProbeLevelSlope(ramp(2.2, 1), 0.3)));
    EXPECT_TRUE(std::isnan(lutrix::correction::ProbeLevelSlope({}, 0.3)));
}

} // namespace
