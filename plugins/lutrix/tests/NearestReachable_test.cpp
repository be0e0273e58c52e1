#include "plugins/lutrix/NearestReachable.h"

#include "plugins/lutrix/CorrectionRefine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using lutrix::Vec3;
using lutrix::correction::DisplayModel;
using lutrix::correction::kLevelLightness;
using lutrix::correction::LevelDifference;
using lutrix::correction::NearestReachable;
using lutrix::correction::Response;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Vec3 FromxyY(double x, double y, double Y) { return {Y * x / y, Y, Y * (1.0 - x - y) / y}; }

// A display with a strong black tinted away from its white (1.5 cd/m2 of 170), as some tubes show: near black
// the target neutral lies out of reach of outputs at or above zero.
DisplayModel TintedBlack(double loss) {
    DisplayModel model;
    model.black = FromxyY(0.290, 0.300, 1.5);
    model.primaries = {FromxyY(0.625, 0.340, 40.0), FromxyY(0.285, 0.605, 115.0), FromxyY(0.150, 0.065, 13.5)};
    for (Response& r : model.channel)
        r = Response::Power(2.4, 1.0);
    model.loss = loss;
    EXPECT_TRUE(model.Prepare());
    return model;
}

// The least difference from goal of the colours the model shows at goal's luminance with no output below zero,
// found by brute force: luminance shares of the three channels over a fine grid, each scaled onto the luminance.
double LeastDifference(const DisplayModel& model, const Vec3& goal, const Vec3& white) {
    constexpr int kSteps = 200;
    const double above = goal[1] - model.black[1];
    double least = HUGE_VAL;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; i + j <= kSteps; ++j) {
            const double share[3] = {double(i) / kSteps, double(j) / kSteps, double(kSteps - i - j) / kSteps};
            Vec3 t{};
            for (size_t c = 0; c < 3; ++c)
                t[c] = share[c] * above / model.primaries[c][1];
            // The interaction takes a little light away: scale back onto the luminance.
            for (int pass = 0; pass < 4; ++pass) {
                const double k = above / (model.PredictFromOutputs(t)[1] - model.black[1]);
                for (double& v : t)
                    v *= k;
            }
            least = std::min(least, LevelDifference(model.PredictFromOutputs(t), goal, white, kLevelLightness));
        }
    return least;
}

// Every goal gets the colour of its luminance nearest to it that the display shows (no nearer one on a fine grid
// of all it shows there), on the edge of that region when the goal lies outside: the target white's neutral and
// the display's own white's, near black and above, with and without the channels' interaction.
TEST(NearestReachable, TheNearestColourOfTheLuminanceTheDisplayShows) {
    const Vec3 d65 = FromxyY(0.3127, 0.3290, 1.0), native = FromxyY(0.281, 0.311, 1.0);
    const struct {
        const char* name;
        Vec3 white; // chromaticity of the goal, Y = 1
        double y;   // the goal's luminance
        double loss;
        bool reachable;
    } cases[] = {
        {"target white at mid gray", d65, 40.0, 0.0, true},
        {"native white at 10 %", native, 4.0, 0.0, true},
        {"target white at 5 %", d65, 1.67, 0.0, false},
        {"target white at 2 %", d65, 1.52, 0.0, false},
        {"native white at 5 %", native, 1.64, 0.0, false},
        {"native white at 5 %, channels interacting", native, 1.64, 0.04, false},
        {"target white at 5 %, channels interacting", d65, 1.67, 0.04, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayModel model = TintedBlack(c.loss);
        const Vec3 goal{c.white[0] * c.y, c.y, c.white[2] * c.y};
        const Vec3 white{c.white[0] * 170.0, 170.0, c.white[2] * 170.0};
        const std::optional<Vec3> t = NearestReachable(model, goal, white);
        ASSERT_TRUE(t);
        const Vec3 shown = model.PredictFromOutputs(*t);
        EXPECT_NEAR(shown[1], c.y, 1e-9 * c.y);
        EXPECT_GE(std::min({(*t)[0], (*t)[1], (*t)[2]}), 0.0);
        const double difference = LevelDifference(shown, goal, white, kLevelLightness);
        if (c.reachable) {
            EXPECT_NEAR(difference, 0.0, 1e-6);
            continue;
        }
        EXPECT_EQ(std::min({(*t)[0], (*t)[1], (*t)[2]}), 0.0);
        EXPECT_GT(difference, 0.1);
        EXPECT_LE(difference, LeastDifference(model, goal, white) + 1e-4);
    }
}

// Goals and whites that are no numbers, goals no brighter than the black (nothing above it to choose), and a goal
// of a colour out of reach at a luminance no outputs of 0..1 give: no outputs. A goal of reachable colour beyond
// full drive keeps its outputs, capped at 1.
TEST(NearestReachable, NoOutputsWhereNothingCanBeChosen) {
    const DisplayModel model = TintedBlack(0.0);
    const Vec3 white = FromxyY(0.3127, 0.3290, 170.0);
    const Vec3 gray = FromxyY(0.3127, 0.3290, 20.0);
    const struct {
        const char* name;
        Vec3 goal;
        Vec3 white;
    } none[] = {
        {"goal not a number", {kNaN, 20.0, 20.0}, white},
        {"goal infinite", {20.0, std::numeric_limits<double>::infinity(), 20.0}, white},
        {"white not a number", gray, {kNaN, 170.0, 180.0}},
        {"goal at the black", model.black, white},
        {"goal below the black", FromxyY(0.3127, 0.3290, 1.0), white},
        {"out of reach and too bright", FromxyY(0.15, 0.60, 1000.0), white},
    };
    for (const auto& c : none) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(NearestReachable(model, c.goal, c.white));
    }
    const Vec3 full = model.PredictFromOutputs({1.0, 1.0, 1.0});
    const std::optional<Vec3> bright = NearestReachable(model, {full[0] * 1.2, full[1] * 1.2, full[2] * 1.2}, white);
    ASSERT_TRUE(bright);
    EXPECT_EQ(*bright, (Vec3{1.0, 1.0, 1.0}));
}

} // namespace
