#include "plugins/lutrix/CorrectionRefine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using lutrix::Vec3;
using lutrix::correction::LevelDifference;
using lutrix::correction::StageCode;
using lutrix::correction::StageRequest;
using lutrix::correction::StageValues;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Light of one channel over its drive (0..1), relative to its full light.
using ChannelResponse = std::function<double(double)>;

// An additive display of fixed primaries (red, green, blue columns of XYZ at full drive) over a small black.
Vec3 AdditiveLight(const std::array<ChannelResponse, 3>& response, const Vec3& d) {
    static const double primaries[3][3] = {{41.2, 35.8, 18.0}, {21.3, 71.5, 7.2}, {1.9, 11.9, 95.0}};
    Vec3 xyz{0.2, 0.21, 0.23};
    for (size_t c = 0; c < 3; ++c) {
        const double t = response[c](d[c]);
        for (size_t k = 0; k < 3; ++k)
            xyz[k] += primaries[k][c] * t;
    }
    return xyz;
}

ChannelResponse Power(double gamma) {
    return [gamma](double d) { return std::pow(std::clamp(d, 0.0, 1.0), gamma); };
}

// Flat from 0.40 to 0.60 (every code there shows the same light), a power law elsewhere.
ChannelResponse Flat() {
    return [](double d) { return std::pow(d < 0.4 ? d : d < 0.6 ? 0.4 : d - 0.2, 2.2); };
}

// A ripple of three 8-bit codes' period over a power law: the light falls from some codes to the next.
ChannelResponse Rippled() {
    return
        [](double d) { return std::pow(d, 2.2) * (1.0 + 0.04 * std::sin(d * 255.0 * 2.0 * 3.14159265358979 / 3.0)); };
}

// Not a number from the drive from on.
ChannelResponse BrokenAbove(double from) {
    return [from](double d) { return d >= from ? kNaN : std::pow(d, 2.2); };
}

struct Case {
    std::string name;
    std::array<ChannelResponse, 3> response;
    Vec3 exact;
};

std::vector<Case> Cases() {
    return {
        {"power laws, dark gray", {Power(2.2), Power(2.4), Power(2.0)}, {0.1031, 0.0982, 0.1107}},
        {"power laws, mid gray", {Power(2.2), Power(2.4), Power(2.0)}, {0.4473, 0.4301, 0.4618}},
        {"power laws, near white", {Power(2.2), Power(2.4), Power(2.0)}, {0.9518, 0.9466, 0.9602}},
        {"flat green", {Power(2.2), Flat(), Power(2.2)}, {0.5012, 0.5007, 0.4990}},
        {"non-increasing red", {Rippled(), Power(2.2), Power(2.2)}, {0.3125, 0.3071, 0.3190}},
        {"blue not a number above its nearest code",
         {Power(2.2), Power(2.2), BrokenAbove(0.4705)},
         {0.4719, 0.4688, 0.4698}},
    };
}

// The least LevelDifference over the code triples within one code of the exact drives (the search space of the
// choice), found by brute force.
double BestOfNeighbours(const std::function<Vec3(const Vec3&)>& shows, const StageRequest& request, int bits) {
    const double levels = std::ldexp(1.0, bits) - 1.0;
    double best = HUGE_VAL;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dg = -1; dg <= 1; ++dg)
            for (int db = -1; db <= 1; ++db) {
                const int delta[3] = {dr, dg, db};
                Vec3 d{};
                for (size_t c = 0; c < 3; ++c)
                    d[c] = std::clamp(StageCode(request.exact[c], bits) + delta[c], 0, int(levels)) / levels;
                const double dE = LevelDifference(shows(d), request.coarseGoal, request.white, request.coarseLightness);
                if (std::isfinite(dE))
                    best = std::min(best, dE);
            }
    return best;
}

StageRequest RequestFor(const std::function<Vec3(const Vec3&)>& shows, const Vec3& exact) {
    StageRequest request;
    request.exact = exact;
    // The goal: a neutral of the light the exact drives give, so that no code triple shows it exactly.
    const Vec3 light = shows(exact);
    // The white of the display's plain power laws (a channel of a case may have no light to show at full drive).
    const Vec3 white = AdditiveLight({Power(2.2), Power(2.2), Power(2.2)}, {1.0, 1.0, 1.0});
    const double y = std::isfinite(light[1]) ? light[1] : 20.0;
    request.coarseGoal = request.fineGoal = {white[0] / white[1] * y, y, white[2] / white[1] * y};
    request.white = white;
    return request;
}

TEST(StageValues, AKnownDepthGetsTheBestCodesOfItsStage) {
    for (const Case& c : Cases())
        for (int bits : {8, 10, 16}) {
            SCOPED_TRACE(c.name + ", " + std::to_string(bits) + " bits");
            const auto shows = [&](const Vec3& d) { return AdditiveLight(c.response, d); };
            const StageRequest request = RequestFor(shows, c.exact);
            const Vec3 values = StageValues(shows, request, bits, true);
            const double levels = std::ldexp(1.0, bits) - 1.0;
            for (size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(values[k] * levels, std::round(values[k] * levels), 1e-9) << "a value off the codes";
                EXPECT_LE(std::abs(values[k] * levels - c.exact[k] * levels), 1.5 + 1e-9) << "not near the drive";
            }
            const double chosen =
                LevelDifference(shows(values), request.coarseGoal, request.white, request.coarseLightness);
            ASSERT_TRUE(std::isfinite(chosen)) << "a triple whose colour is not a number";
            EXPECT_NEAR(chosen, BestOfNeighbours(shows, request, bits), 1e-12);
        }
}

TEST(StageValues, EqualColoursGoToTheCodesNearestTheDrives) {
    // Green lies on its flat stretch: its three codes show the same light, and the nearest must be kept.
    const Case c = Cases()[3];
    const auto shows = [&](const Vec3& d) { return AdditiveLight(c.response, d); };
    const Vec3 values = StageValues(shows, RequestFor(shows, c.exact), 8, true);
    EXPECT_EQ(StageCode(values[1], 8), StageCode(c.exact[1], 8));
}

// The code a stage of that depth shows for a value, and whether the value keeps clear of the middle between two
// of its codes (so the stage rounds it to one code whatever the float).
int Shown(double value, int bits) { return StageCode(value, bits); }
bool ClearOfEdges(double value, int bits) {
    const double at = value * (std::ldexp(1.0, bits) - 1.0);
    return std::abs(at - std::floor(at) - 0.5) > 0.005;
}

TEST(StageValues, AnUnknownDepthKeepsTheFineStageOnTheDrivesCodes) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto shows = [&](const Vec3& d) { return AdditiveLight(c.response, d); };
        StageRequest request = RequestFor(shows, c.exact);
        request.below = {c.exact[0] - 0.002, c.exact[1] - 0.003, 0.0};
        const Vec3 values = StageValues(shows, request, 8, false);
        // Blue's only 8-bit code that meets the 10-bit code of its drive shows no number: the values leave it.
        const bool broken = c.name.rfind("blue not a number", 0) == 0;
        Vec3 coarse{}, nearest{};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_GE(values[k], request.below[k]);
            EXPECT_TRUE(ClearOfEdges(values[k], 8)) << values[k];
            // A 10-bit stage shows the very code it shows of the drives themselves.
            if (!broken) {
                EXPECT_TRUE(ClearOfEdges(values[k], 10)) << values[k];
                EXPECT_EQ(Shown(values[k], 10), Shown(std::max(c.exact[k], request.below[k]), 10));
            }
            coarse[k] = Shown(values[k], 8) / 255.0;
            nearest[k] = Shown(std::max(c.exact[k], request.below[k]), 8) / 255.0;
        }
        auto difference = [&](const Vec3& d) {
            return LevelDifference(shows(d), request.coarseGoal, request.white, request.coarseLightness);
        };
        // The 8-bit stage never shows worse than the drives' own nearest codes.
        const double chosen = difference(coarse), asTheyAre = difference(nearest);
        ASSERT_TRUE(std::isfinite(chosen));
        if (std::isfinite(asTheyAre)) {
            EXPECT_LE(chosen, asTheyAre + 1e-12);
        }
    }
}

// With a weight on the finer stage the choice trades the two stages: a small weight takes the 8-bit stage's best
// triple, a heavy one what the 10-bit stage shows of the drives' own codes (the fine goal).
TEST(StageValues, TheFineWeightTradesTheStages) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto shows = [&](const Vec3& d) { return AdditiveLight(c.response, d); };
        StageRequest request = RequestFor(shows, c.exact);
        Vec3 own{};
        for (size_t k = 0; k < 3; ++k)
            own[k] = Shown(c.exact[k], 10) / 1023.0;
        request.fineGoal = shows(own);
        const Vec3 best = StageValues(shows, request, 8, true);
        request.fineWeight = 1e-9;
        const Vec3 light = StageValues(shows, request, 8, false);
        request.fineWeight = 1e9;
        const Vec3 heavy = StageValues(shows, request, 8, false);
        Vec3 heavyShown{}, lightCodes{};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_TRUE(ClearOfEdges(light[k], 8) && ClearOfEdges(heavy[k], 8));
            lightCodes[k] = Shown(light[k], 8) / 255.0;
            heavyShown[k] = Shown(heavy[k], 10) / 1023.0;
        }
        auto coarse = [&](const Vec3& d) {
            return LevelDifference(shows(d), request.coarseGoal, request.white, request.coarseLightness);
        };
        EXPECT_NEAR(coarse(lightCodes), coarse(best), 1e-9);
        // Blue's drive lies in a code of no number on the 8-bit stage: its own 10-bit code is out of reach.
        if (c.name.rfind("blue not a number", 0) != 0) {
            EXPECT_NEAR(LevelDifference(shows(heavyShown), request.fineGoal, request.white, request.fineLightness), 0.0,
                        1e-9);
        }
    }
}

TEST(StageValues, NothingShowableOrNoNumberKeepsTheDrives) {
    const std::array<ChannelResponse, 3> broken{BrokenAbove(0.0), BrokenAbove(0.0), BrokenAbove(0.0)};
    const auto shows = [&](const Vec3& d) { return AdditiveLight(broken, d); };
    StageRequest request;
    request.exact = {0.3, 0.31, 0.32};
    request.coarseGoal = request.fineGoal = {20.0, 21.0, 22.0};
    request.white = {95.0, 100.0, 108.0};
    request.below = {0.305, 0.0, 0.0};
    for (bool known : {true, false})
        EXPECT_EQ(StageValues(shows, request, 8, known), (Vec3{0.305, 0.31, 0.32}));
    request.exact[1] = kNaN;
    const Vec3 kept = StageValues(shows, request, 8, false);
    EXPECT_TRUE(std::isnan(kept[1]));
}

} // namespace
