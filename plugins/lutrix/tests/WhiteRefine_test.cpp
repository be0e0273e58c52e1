#include "plugins/lutrix/WhiteRefine.h"

#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionRefine.h"
#include "plugins/lutrix/LutrixErrors.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using lutrix::Mat3;
using lutrix::Vec3;
using lutrix::correction::StepWhite;
using lutrix::correction::WhitePass;
using lutrix::correction::WhiteReading;
using lutrix::correction::WhiteStep;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A linear display near its white: the white's XYZ changes by the columns of kSlope per unit of each top entry.
const Mat3 kSlope{{{95.0, 75.0, 45.0}, {48.0, 150.0, 18.0}, {4.0, 25.0, 230.0}}};
// The target white (6500 K, Y = 1) and a white of it at 200 cd/m2, which the model expects at kOrigin.
const Vec3 kWhite{0.9505, 1.0, 1.089};
const Vec3 kOrigin{0.90, 0.85, 0.80};
const Vec3 kExpected{kWhite[0] * 200.0, 200.0, kWhite[2] * 200.0};

Vec3 Plus(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Times(const Mat3& m, const Vec3& d) { return lutrix::Multiply(m, d); }
Vec3 Minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// What the display shows at top entries t (as its stage shows them) when it sits offset away from the model.
Vec3 Shows(const Vec3& t, const Vec3& offset) {
    return Plus(Plus(kExpected, Times(kSlope, Minus(t, kOrigin))), offset);
}

// The code an 8-bit stage shows at content level `level` (0..255) of a table: the table as the display reads it
// between the entries around the level, rounded to a code.
int ShownCode(const std::vector<double>& table, int level) {
    return lutrix::correction::StageCode(lutrix::correction::LUTValueAt(table, level / 255.0), 8);
}

// A pass of n readings at the origin of a display offset away from the model, with a luminance target of 200.
WhitePass PassAt(const Vec3& offset, int n = 32) {
    WhitePass pass;
    for (int i = 0; i < n; ++i)
        pass.readings.push_back({Shows(kOrigin, offset), kOrigin});
    pass.origin = pass.current = kOrigin;
    pass.expected = kExpected;
    pass.slope = kSlope;
    pass.white = kWhite;
    pass.luminance = 200.0;
    pass.outputBits = 16;
    return pass;
}

TEST(WhiteRefine, RefusesValuesThatAreNoPass) {
    const struct {
        std::string name;
        std::function<void(WhitePass&)> spoil;
        int64_t code;
    } cases[] = {
        {"no readings", [](WhitePass& p) { p.readings.clear(); }, lutrix::kErrorCorrectionNoData},
        {"reading NaN", [](WhitePass& p) { p.readings[3].xyz[0] = kNaN; }, lutrix::kErrorCorrectionBadSamples},
        {"reading infinite", [](WhitePass& p) { p.readings[0].xyz[2] = kInf; }, lutrix::kErrorCorrectionBadSamples},
        {"reading below zero", [](WhitePass& p) { p.readings[0].xyz[1] = -1.0; }, lutrix::kErrorCorrectionBadSamples},
        {"reading black",
         [](WhitePass& p) {
             p.readings[0].xyz = {0.0, 0.0, 0.0};
         },
         lutrix::kErrorCorrectionBadSamples},
        {"reading's tops NaN", [](WhitePass& p) { p.readings[1].tops[1] = kNaN; }, lutrix::kErrorCorrectionBadSamples},
        {"origin above 1", [](WhitePass& p) { p.origin[0] = 1.2; }, lutrix::kErrorCorrectionBadSamples},
        {"current below 0", [](WhitePass& p) { p.current[2] = -0.1; }, lutrix::kErrorCorrectionBadSamples},
        {"expected NaN", [](WhitePass& p) { p.expected[1] = kNaN; }, lutrix::kErrorCorrectionBadSamples},
        {"slope infinite", [](WhitePass& p) { p.slope[1][1] = kInf; }, lutrix::kErrorCorrectionBadSamples},
        {"slope flat", [](WhitePass& p) { p.slope = Mat3{}; }, lutrix::kErrorCorrectionFailed},
        {"slope of two alike channels", [](WhitePass& p) { p.slope[0] = p.slope[1]; }, lutrix::kErrorCorrectionFailed},
        {"white not of Y 1", [](WhitePass& p) { p.white[1] = 2.0; }, lutrix::kErrorCorrectionBadSamples},
        {"white NaN", [](WhitePass& p) { p.white[0] = kNaN; }, lutrix::kErrorCorrectionBadSamples},
        {"luminance NaN", [](WhitePass& p) { p.luminance = kNaN; }, lutrix::kErrorCorrectionBadSamples},
        {"matched luminance NaN", [](WhitePass& p) { p.matchedLuminance = kNaN; }, lutrix::kErrorCorrectionBadSamples},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhitePass pass = PassAt({1.0, -1.0, 2.0});
        c.spoil(pass);
        ASSERT_TRUE(pass.Validate());
        EXPECT_EQ(pass.Validate()->code, c.code);
        const WhiteStep step = StepWhite(pass);
        EXPECT_EQ(step.code, c.code);
        EXPECT_FALSE(step.what.empty());
        EXPECT_TRUE(step.settled);
    }
    EXPECT_FALSE(PassAt({}).Validate());
}

TEST(WhiteRefine, MovesTheTopsByWhatTheReadingsOutweighTheModel) {
    // A display 0.8 % too red. Readings without spread outweigh the model wholly; readings spread as the engine
    // takes them to be (ReadingSigma) count against the model's few.
    const Vec3 offset{1.5, 0.3, -0.5};
    const double spread = 0.3; // cd/m2 either side, about the engine's reading noise at 200 cd/m2
    const struct {
        std::string name;
        double spread;
    } cases[] = {{"without spread", 0.0}, {"spread", spread}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhitePass pass = PassAt(offset);
        for (size_t i = 0; i < pass.readings.size(); ++i)
            for (double& v : pass.readings[i].xyz)
                v += i % 2 == 0 ? c.spread : -c.spread;
        const WhiteStep step = StepWhite(pass);
        ASSERT_EQ(step.code, 0) << step.what;
        EXPECT_FALSE(step.settled);
        const size_t n = pass.readings.size();
        for (size_t k = 0; k < 3; ++k) {
            const double sigma = lutrix::correction::ReadingSigma(kExpected[k]);
            const double model = sigma * sigma / lutrix::correction::kModelWhiteReadings;
            const double readings = c.spread * c.spread * double(n) / double(n - 1) / double(n);
            const double trust = model / (model + readings);
            EXPECT_NEAR(step.shown[k], kExpected[k] + trust * offset[k], 0.01) << k;
            // The new tops show the target with that share of the offset.
            const Vec3 wanted = Plus(kExpected, Times(kSlope, Minus(step.tops, kOrigin)));
            EXPECT_NEAR(wanted[k] + trust * offset[k], kExpected[k], 0.01) << k;
        }
        EXPECT_GT(step.error, 0.2);
        EXPECT_EQ(step.noise == 0.0, c.spread == 0.0);
        EXPECT_LT(step.tops[0], kOrigin[0]);
    }
}

TEST(WhiteRefine, StaysWhereTheWhiteIsOnTheTarget) {
    const struct {
        std::string name;
        Vec3 offset;
        int readings;
    } cases[] = {
        {"exactly on target", {0.0, 0.0, 0.0}, 32},
        {"a single reading on target", {0.0, 0.0, 0.0}, 1},
        // A move that would change the white by less than the settling difference is not made.
        {"off by a hundredth", {0.02, 0.0, 0.0}, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WhiteStep step = StepWhite(PassAt(c.offset, c.readings));
        ASSERT_EQ(step.code, 0) << step.what;
        EXPECT_TRUE(step.settled);
        EXPECT_EQ(step.tops, kOrigin);
        EXPECT_LT(step.error, lutrix::correction::kWhiteSettled);
    }
    // A single reading has no spread: its noise is the reading noise of its light.
    EXPECT_GT(StepWhite(PassAt({}, 1)).noise, 0.0);
}

// The white's move blends into the tables: the last entries take their tops, and each level below shows what the
// tables showed at the level whose light the white's change brings it (along the target's power law), so that the
// tone curve's top follows the white's luminance and the levels keep their colour.
TEST(WhiteRefine, BlendsTheWhitesLuminanceIntoTheTablesBelowIt) {
    using lutrix::correction::BlendWhiteChange;
    const auto line = [](size_t n, double top) {
        std::vector<double> t(n);
        for (size_t i = 0; i < n; ++i)
            t[i] = top * double(i) / double(n - 1);
        return t;
    };
    const double gamma = 2.2;
    const struct {
        const char* name;
        double top, newTop, change;
        size_t n;
    } cases[] = {
        {"a brighter white", 0.90, 0.92, 0.02, 1024},
        {"a dimmer white, the top below the levels next to it", 0.90, 0.88, -0.03, 256},
        {"a white of the same luminance", 0.90, 0.905, 0.0, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::vector<double>, 3> tables{line(c.n, c.top), line(c.n, c.top), line(c.n, c.top)};
        BlendWhiteChange(tables, {c.newTop, c.newTop, c.newTop}, c.change, gamma);
        const double stretch = std::pow(1.0 + c.change, 1.0 / gamma);
        for (const std::vector<double>& t : tables) {
            ASSERT_EQ(t.size(), c.n);
            EXPECT_EQ(t.back(), c.newTop);
            for (size_t i = 0; i + 1 < c.n; ++i) {
                const double x = double(i) / double(c.n - 1);
                double expected = c.top * x * stretch;
                if (x * stretch >= 1.0) {
                    // Past the old top: as far towards the new one as the level's light still wants.
                    const double wanted = (1.0 + c.change) * std::pow(x, gamma) - 1.0;
                    expected = c.top + (c.newTop - c.top) * std::clamp(wanted / c.change, 0.0, 1.0);
                }
                EXPECT_NEAR(t[i], std::min(expected, c.newTop), 1e-12) << i;
                if (i > 0) {
                    EXPECT_GE(t[i], t[i - 1]) << i;
                }
            }
        }
    }
    // On a stage of whole codes every level of content takes the codes of a level as they stand: a table on 8-bit
    // codes stays on them, and the levels near the top take brighter codes.
    std::array<std::vector<double>, 3> coded;
    for (std::vector<double>& t : coded) {
        t.resize(1024);
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = std::round(0.9 * double(i) / 1023.0 * 255.0) / 255.0;
    }
    const std::array<std::vector<double>, 3> before = coded;
    BlendWhiteChange(coded, {235.0 / 255.0, 235.0 / 255.0, 235.0 / 255.0}, 0.02, gamma, 255);
    for (size_t i = 0; i + 1 < coded[0].size(); ++i)
        EXPECT_NEAR(coded[0][i] * 255.0, std::round(coded[0][i] * 255.0), 1e-9) << i;
    for (int level = 0; level < 255; ++level)
        EXPECT_GE(ShownCode(coded[0], level), ShownCode(before[0], level)) << level;
    EXPECT_GT(coded[0][920], before[0][920]);
    // A change or gamma of no use moves the tops alone; a flat stretch stays flat; a table of one entry stays.
    const struct {
        const char* name;
        double change, gamma;
    } alone[] = {{"change not a number", kNaN, gamma}, {"gamma of zero", 0.02, 0.0}, {"change of -1", -1.0, gamma}};
    for (const auto& c : alone) {
        SCOPED_TRACE(c.name);
        const std::vector<double> start = line(16, 0.9);
        std::array<std::vector<double>, 3> tables{start, start, start};
        BlendWhiteChange(tables, {0.95, 0.8, 0.9}, c.change, c.gamma);
        EXPECT_EQ(tables[0].back(), 0.95);
        EXPECT_EQ(std::vector<double>(tables[0].begin(), tables[0].end() - 1),
                  std::vector<double>(start.begin(), start.end() - 1));
        for (size_t i = 0; i < 16; ++i)
            EXPECT_EQ(tables[1][i], std::min(start[i], 0.8)) << i;
    }
    std::array<std::vector<double>, 3> flat{std::vector<double>{0.0, 0.5, 0.5, 0.5, 1.0}, {0.0, 1.0}, {0.7}};
    BlendWhiteChange(flat, {0.9, 0.9, 0.9}, -0.5, 1.0);
    for (size_t i = 1; i < flat[0].size(); ++i)
        EXPECT_GE(flat[0][i], flat[0][i - 1]) << i;
    EXPECT_EQ(flat[2], std::vector<double>{0.7});
}

// On an 8-bit stage each level of content shows the code triple the display gives between the entries around it. A
// blend of the white's change keeps every level on a triple some level showed before, whole, on a table of one entry
// per code and on one of four: entries shifted alone would mix the triples of two levels where the channels' codes
// step at different entries, a colour no level had.
TEST(WhiteRefine, BlendsWholeCodeTriplesLevelByLevel) {
    using lutrix::correction::BlendWhiteChange;
    const double gamma = 2.2;
    const Vec3 oldTops{0.75, 0.73, 0.74};
    const auto shown = [](const std::array<std::vector<double>, 3>& tables, int level) {
        return std::array<int, 3>{ShownCode(tables[0], level), ShownCode(tables[1], level),
                                  ShownCode(tables[2], level)};
    };
    const struct {
        const char* name;
        size_t n;
        double change;
        Vec3 newTops;
    } cases[] = {
        {"a dimmer white on a table of 1024 entries", 1024, -0.0034, {190.0 / 255.0, 186.0 / 255.0, 189.0 / 255.0}},
        {"a brighter white on a table of 1024 entries", 1024, 0.02, {194.0 / 255.0, 188.0 / 255.0, 190.0 / 255.0}},
        {"a brighter white on a table of 256 entries", 256, 0.02, {194.0 / 255.0, 188.0 / 255.0, 190.0 / 255.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::vector<double>, 3> tables;
        for (size_t k = 0; k < 3; ++k) {
            tables[k].resize(c.n);
            for (size_t e = 0; e < c.n; ++e)
                tables[k][e] = std::round(oldTops[k] * double(e) / double(c.n - 1) * 255.0) / 255.0;
        }
        const std::array<std::vector<double>, 3> before = tables;
        BlendWhiteChange(tables, c.newTops, c.change, gamma, 255);
        const double stretch = std::pow(1.0 + c.change, 1.0 / gamma);
        int moved = 0;
        for (int level = 0; level < 255; ++level) {
            const double from = std::round(level * stretch);
            if (from >= 255.0)
                continue;
            // A top lowered below a level's codes brings them down to it.
            std::array<int, 3> expected = shown(before, int(from));
            for (size_t k = 0; k < 3; ++k)
                expected[k] = std::min(expected[k], int(std::lround(c.newTops[k] * 255.0)));
            EXPECT_EQ(shown(tables, level), expected) << level;
            moved += shown(tables, level) != shown(before, level) ? 1 : 0;
        }
        EXPECT_GT(moved, 0);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(tables[k].back(), c.newTops[k]);
            for (size_t e = 0; e < c.n; ++e) {
                EXPECT_NEAR(tables[k][e] * 255.0, std::round(tables[k][e] * 255.0), 1e-9) << e;
                if (e > 0) {
                    EXPECT_GE(tables[k][e], tables[k][e - 1]) << e;
                }
            }
        }
    }
}

TEST(WhiteRefine, PoolsReadingsTakenThroughEarlierTops) {
    // The second pass reads the display at the moved tops; with the same offset the estimate stays, and so do the
    // tops.
    const Vec3 offset{3.0, 0.6, -1.0};
    WhitePass pass = PassAt(offset);
    const WhiteStep first = StepWhite(pass);
    ASSERT_FALSE(first.settled);
    for (int i = 0; i < 32; ++i)
        pass.readings.push_back({Shows(first.tops, offset), first.tops});
    pass.current = first.tops;
    const WhiteStep second = StepWhite(pass);
    ASSERT_EQ(second.code, 0) << second.what;
    EXPECT_TRUE(second.settled);
    EXPECT_EQ(second.tops, first.tops);

    // A display whose white changes twice as much as the slope says: the readings without spread through the
    // entries loaded now tell the white as it is, and the next move starts from there.
    WhitePass steep = PassAt(offset);
    const Mat3 twice{{{2 * kSlope[0][0], 2 * kSlope[0][1], 2 * kSlope[0][2]},
                      {2 * kSlope[1][0], 2 * kSlope[1][1], 2 * kSlope[1][2]},
                      {2 * kSlope[2][0], 2 * kSlope[2][1], 2 * kSlope[2][2]}}};
    const Vec3 shownThere = Plus(Plus(kExpected, Times(twice, Minus(first.tops, kOrigin))), offset);
    for (int i = 0; i < 32; ++i)
        steep.readings.push_back({shownThere, first.tops});
    steep.current = first.tops;
    const WhiteStep again = StepWhite(steep);
    ASSERT_EQ(again.code, 0) << again.what;
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(again.shown[k], shownThere[k], 1e-9) << k;
    EXPECT_FALSE(again.settled);
    // It went too far: back part of the way.
    EXPECT_GT(again.tops[0], first.tops[0]);
}

TEST(WhiteRefine, KeepsTheMoveWithinItsBoundAndTheLuminanceWithinReach) {
    // An offset no reading noise explains: the whole move is scaled to the bound on its largest entry.
    const WhiteStep wild = StepWhite(PassAt({60.0, 0.0, -40.0}));
    ASSERT_FALSE(wild.settled);
    double largest = 0.0;
    for (size_t c = 0; c < 3; ++c)
        largest = std::max(largest, std::abs(wild.tops[c] - kOrigin[c]));
    EXPECT_NEAR(largest, lutrix::correction::kWhiteMaxMove, 1e-12);
    // A luminance no tops within 0..1 reach: the brightest white of the target chromaticity, one entry at 1.
    WhitePass bright = PassAt({});
    bright.origin = bright.current = {0.99, 0.975, 0.985};
    for (WhiteReading& r : bright.readings)
        r.tops = bright.origin;
    bright.luminance = 203.0;
    const WhiteStep capped = StepWhite(bright);
    ASSERT_FALSE(capped.settled);
    EXPECT_DOUBLE_EQ(std::max({capped.tops[0], capped.tops[1], capped.tops[2]}), 1.0);
    const Vec3 shown = Plus(kExpected, Times(kSlope, Minus(capped.tops, bright.origin)));
    EXPECT_NEAR(shown[0] / shown[1], kWhite[0], 1e-4);
    EXPECT_NEAR(shown[2] / shown[1], kWhite[2], 1e-4);
    EXPECT_LT(shown[1], 203.0);
    // On an 8-bit stage whose red is at full already, a luminance beyond reach: the white of the target's
    // chromaticity stays, rather than a code of green and blue more whose light comes nearer that luminance in
    // another colour.
    WhitePass beyond = PassAt({});
    beyond.outputBits = 8;
    beyond.origin = beyond.current = {1.0, 240.0 / 255.0, 245.0 / 255.0};
    for (WhiteReading& r : beyond.readings)
        r.tops = beyond.origin;
    beyond.luminance = 215.0;
    const WhiteStep stays = StepWhite(beyond);
    ASSERT_EQ(stays.code, 0) << stays.what;
    EXPECT_TRUE(stays.settled) << stays.tops[1] * 255.0 << " " << stays.tops[2] * 255.0;
}

TEST(WhiteRefine, CoarseStagesGetCodes) {
    const Vec3 offset{3.0, 0.6, -1.0};
    // A stage known to have 8 bits: the tops are codes.
    WhitePass known = PassAt(offset);
    known.outputBits = 8;
    const WhiteStep coded = StepWhite(known);
    ASSERT_EQ(coded.code, 0) << coded.what;
    ASSERT_FALSE(coded.settled);
    for (double t : coded.tops)
        EXPECT_NEAR(t * 255.0, std::round(t * 255.0), 1e-9) << t;
    // A stage of unknown depth: each entry inside an 8-bit code's rounding interval, clear of its edges.
    WhitePass unknown = PassAt(offset);
    unknown.outputBits.reset();
    const WhiteStep shared = StepWhite(unknown);
    ASSERT_EQ(shared.code, 0) << shared.what;
    ASSERT_FALSE(shared.settled);
    for (double t : shared.tops)
        EXPECT_LT(std::abs(t * 255.0 - std::round(t * 255.0)), 0.5 - 0.009) << t;
    // A stage of unknown depth that readings through two sets of entries show: readings that changed as a 10-bit
    // stage shows the move tell a fine stage (the next entries off the 8-bit intervals' constraint); readings that
    // stayed tell an 8-bit one (the next entries codes).
    const Vec3 moved{kOrigin[0] - 1.0 / 1023.0, kOrigin[1], kOrigin[2] - 2.0 / 1023.0};
    auto tenBit = [](const Vec3& t) {
        return Vec3{std::round(t[0] * 1023.0) / 1023.0, std::round(t[1] * 1023.0) / 1023.0,
                    std::round(t[2] * 1023.0) / 1023.0};
    };
    auto eightBit = [](const Vec3& t) {
        return Vec3{std::round(t[0] * 255.0) / 255.0, std::round(t[1] * 255.0) / 255.0,
                    std::round(t[2] * 255.0) / 255.0};
    };
    for (const bool fineStage : {true, false}) {
        SCOPED_TRACE(fineStage ? "10-bit" : "8-bit");
        const auto stage = [&](const Vec3& t) { return fineStage ? tenBit(t) : eightBit(t); };
        WhitePass told = PassAt({});
        told.outputBits.reset();
        const Vec3 big{1.5, 0.3, -0.5};
        for (WhiteReading& r : told.readings)
            r.xyz = Shows(stage(kOrigin), big);
        for (int i = 0; i < 32; ++i)
            told.readings.push_back({Shows(stage(moved), big), moved});
        told.current = moved;
        const WhiteStep step = StepWhite(told);
        ASSERT_EQ(step.code, 0) << step.what;
        ASSERT_FALSE(step.settled);
        const Vec3 shown = stage(step.tops);
        const Vec3 there = Shows(shown, big);
        if (fineStage) {
            // Onto the target within a 10-bit code's light.
            EXPECT_NEAR(there[1], 200.0, 0.2);
        } else {
            for (double t : step.tops)
                EXPECT_NEAR(t * 255.0, std::round(t * 255.0), 1e-9) << t;
        }
    }
    // An 8-bit stage whose codes shown now are the best near the target stays, though finer tops would do better.
    WhitePass near = PassAt({0.0, 0.0, 0.0});
    near.outputBits = 8;
    near.origin = near.current = {230.0 / 255.0, 217.0 / 255.0, 204.0 / 255.0};
    for (WhiteReading& r : near.readings)
        r = {Plus(kExpected, {0.1, 0.0, 0.0}), near.origin};
    const WhiteStep kept = StepWhite(near);
    ASSERT_EQ(kept.code, 0) << kept.what;
    EXPECT_TRUE(kept.settled);
    EXPECT_EQ(kept.tops, near.origin);
}

// The difference StepWhite judges whites by, against the target at 200 cd/m2.
double FromTarget(const Vec3& xyz) {
    return lutrix::correction::LevelDifference(xyz, kExpected, kExpected,
                                               lutrix::correction::kWhiteDifferenceLightness);
}

Vec3 OnCodes(const Vec3& t, double levels) {
    return {std::round(t[0] * levels) / levels, std::round(t[1] * levels) / levels, std::round(t[2] * levels) / levels};
}

TEST(WhiteRefine, MovesATenBitStageByWholeCodesNeverToAWorseWhite) {
    // The white shown lacks a fifth, three fifths and two fifths of a 10-bit code of red, green and blue: rounding
    // each entry alone adds a whole code of green, a white further off than the one shown now.
    const Vec3 origin = OnCodes(kOrigin, 1023.0);
    const Vec3 lacking{0.2 / 1023.0, 0.59 / 1023.0, 0.43 / 1023.0};
    const Vec3 offset = Minus({}, Times(kSlope, lacking));
    WhitePass pass = PassAt(offset);
    pass.outputBits = 10;
    pass.origin = pass.current = origin;
    for (WhiteReading& r : pass.readings)
        r = {Plus(kExpected, offset), origin};
    const Vec3 now = Plus(kExpected, offset);
    const Vec3 rounded = Plus(now, Times(kSlope, Minus(OnCodes(Plus(origin, lacking), 1023.0), origin)));
    ASSERT_GT(FromTarget(rounded), FromTarget(now)) << "the case shows what rounding alone does";
    const WhiteStep step = StepWhite(pass);
    ASSERT_EQ(step.code, 0) << step.what;
    EXPECT_EQ(OnCodes(step.tops, 1023.0), step.tops);
    const Vec3 there = Plus(now, Times(kSlope, Minus(step.tops, origin)));
    EXPECT_LE(FromTarget(there), FromTarget(now));
    EXPECT_NEAR(FromTarget(step.after), FromTarget(there), 1e-9);
    // A stage finer than 10 bits takes the entries as solved.
    pass.outputBits = 16;
    const WhiteStep fine = StepWhite(pass);
    ASSERT_FALSE(fine.settled);
    EXPECT_LT(FromTarget(Plus(now, Times(kSlope, Minus(fine.tops, origin)))), 0.01);
}

// A display matched to none on a stage of 8 bits or fewer moves its white where the levels below follow its
// luminance change a code triple at a time within a hundredth of local gamma; beyond that only for a colour gain of
// 0.05 CIEDE2000, and then where they follow within two hundredths (a little more where the luminance lands within
// 0.4 % of its target) or the luminance, seen off its target, comes nearer it. A few tenths of a percent of luminance
// that no one sees are no reason to step the tone; nor is colour a reason to take the luminance more than half a
// percent further off its target, though the levels follow a change of about one percent a whole code at a time.
TEST(WhiteRefine, AMoveOfTheWhiteOfADisplayMatchedToNoneIsWorthWhatItCostsTheTone) {
    using lutrix::correction::WhiteMove;
    const struct {
        const char* name;
        double colourGain, luminanceChange, fromOff, toOff;
        int codeLevels;
        bool taken;
    } cases[] = {
        {"no bounding stage (matched to others, or a fine stage)", 0.0, 0.006, -0.006, 0.0, 0, true},
        {"a luminance change the levels follow", 0.0, 0.0005, 0.0, 0.0005, 255, true},
        {"a few tenths of a percent of luminance for no colour", 0.02, 0.003, 0.0, 0.003, 255, false},
        {"the same towards the target luminance", 0.02, 0.003, -0.003, 0.0, 255, false},
        {"a luminance seen off its target for too little colour", 0.049, 0.006, -0.006, 0.0, 255, false},
        {"colour, the levels following within two hundredths", 0.2, -0.0016, 0.0, -0.0016, 255, true},
        {"colour, the levels stepping by more", 0.3, 0.006, 0.0, 0.006, 255, false},
        {"colour, a luminance seen off its target coming nearer it", 0.3, 0.006, -0.0055, 0.0005, 255, true},
        {"colour, a luminance within a few tenths passing the target", 0.3, 0.007, -0.0038, 0.0032, 255, false},
        {"colour, a luminance seen off its target going further", 0.3, 0.006, 0.006, 0.012, 255, false},
        {"colour, a luminance on its target taken 0.9 % off it, the levels following", 0.4, -0.009, 0.0, -0.009, 255,
         false},
        {"colour, a luminance passing its target to a little further off the other side", 0.3, 0.009, -0.003, 0.006,
         255, true},
        {"colour, a fifth of a percent of luminance the levels near 90 % gray do not follow, where no one sees it", 0.3,
         0.0022, 0.0, 0.0022, 255, true},
        {"the same, the luminance landing where it is seen", 0.3, 0.0022, 0.003, 0.0052, 255, false},
        {"colour on a 6-bit stage whose levels step by more", 0.3, 0.004, 0.0, 0.004, 63, false},
        {"a luminance change a 6-bit stage follows", 0.0, 0.0005, 0.0, 0.0005, 63, true},
        {"a colour gain not a number", kNaN, 0.006, -0.006, 0.0, 255, false},
        {"a luminance change not a number", 0.3, kNaN, -0.006, 0.0, 255, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteMove move;
        move.colourGain = c.colourGain;
        move.luminanceChange = c.luminanceChange;
        move.fromOff = c.fromOff;
        move.toOff = c.toOff;
        move.codeLevels = c.codeLevels;
        EXPECT_EQ(lutrix::correction::WhiteMoveTaken(move), c.taken);
    }
}

// A display calibrated alone on a known 8-bit stage whose white lacks one green code, 0.3 % of its light. The code
// would bring its colour onto the target, but the levels below follow that luminance change a triple at a time only
// with their local gamma some three hundredths off near the top: the white takes the triple nearest the target
// among those whose change they follow within two hundredths, a luminance target 0.3 % above the white (which no
// one sees) or none. A target the white lies further below is wanted: the white moves nearer it. A stage of 10 bits,
// whose levels follow the white, takes the code; so does a display matched to others, aiming at their luminance.
TEST(WhiteRefine, AnEightBitWhiteMovesOnlyAsFarAsTheToneFollows) {
    const Vec3 origin = OnCodes(kOrigin, 255.0);
    const Vec3 lacking{0.0, 1.0 / 255.0, 0.0};
    const Vec3 offset = Minus({}, Times(kSlope, lacking));
    enum Expect { kFollowsTone, kBrightens, kTakesTheCode };
    const struct {
        const char* name;
        int bits;
        double luminance, matchedLuminance;
        Expect expect;
    } cases[] = {
        {"alone on 8 bits", 8, -1.0, -1.0, kFollowsTone},
        {"alone on 8 bits, the code bringing the luminance 0.3 % to the target", 8, 200.0, -1.0, kFollowsTone},
        {"alone on 8 bits, the luminance 1.3 % below the target", 8, 202.0, -1.0, kBrightens},
        {"alone on 10 bits", 10, 200.0, -1.0, kTakesTheCode},
        {"matched to others on 8 bits", 8, 200.0, 200.0, kTakesTheCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhitePass pass = PassAt(offset);
        pass.outputBits = c.bits;
        pass.luminance = c.luminance;
        pass.matchedLuminance = c.matchedLuminance;
        pass.origin = pass.current = origin;
        for (WhiteReading& r : pass.readings)
            r = {Plus(kExpected, offset), origin};
        const WhiteStep step = StepWhite(pass);
        ASSERT_EQ(step.code, 0) << step.what;
        ASSERT_FALSE(step.settled);
        const double change = step.after[1] / step.shown[1] - 1.0;
        if (c.expect == kTakesTheCode) {
            EXPECT_NEAR(step.tops[1], origin[1] + lacking[1], 0.5 / 1023.0);
            EXPECT_GT(change, 0.002);
        } else if (c.expect == kBrightens) {
            EXPECT_GT(change, 0.002);
        } else {
            // Two tenths of a percent of the white's light shift the local gamma at 90 % gray by two hundredths.
            EXPECT_NEAR(step.tops[1], origin[1], 0.5 / 1023.0);
            EXPECT_LE(std::abs(change), 0.0021);
            EXPECT_LT(FromTarget(step.after), FromTarget(step.shown) - 0.05);
        }
    }
}

TEST(WhiteRefine, TheLastPassKeepsTheBestEntriesRead) {
    // Three sets of entries read, the second nearest the target by its readings; the last pass goes back to it and
    // tries no entries not read.
    const Vec3 second{kOrigin[0] - 0.002, kOrigin[1], kOrigin[2]};
    const Vec3 third{kOrigin[0] - 0.004, kOrigin[1], kOrigin[2] + 0.002};
    const struct {
        std::string name;
        Vec3 current;
        Vec3 kept;
    } cases[] = {{"back to the best read", third, second}, {"the best read is the one loaded", second, second}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhitePass pass = PassAt({0.4, 0.0, 0.0}, 12);
        pass.outputBits = 16;
        pass.last = true;
        for (int i = 0; i < 12; ++i) {
            pass.readings.push_back({Plus(kExpected, {0.02, 0.0, 0.0}), second});
            pass.readings.push_back({Plus(kExpected, {-0.5, 0.0, 0.3}), third});
        }
        pass.current = c.current;
        const WhiteStep step = StepWhite(pass);
        ASSERT_EQ(step.code, 0) << step.what;
        EXPECT_EQ(step.tops, c.kept);
        EXPECT_EQ(step.settled, c.current == c.kept);
    }
}

TEST(WhiteRefine, TheLastPassMovesOnlyAStageDeeperThanEightBitsToEntriesNotRead) {
    // Every reading, through the entries loaded now, shows the display 0.2 % redder than the model: the target
    // lies a few 10-bit codes of red away, or about one 8-bit code. On a 10-bit stage the last pass loads those
    // codes, though no reading shows them; on an 8-bit stage, where one code moves the white by more than the
    // slope's error allows to trust unread, the white loaded stays.
    const Vec3 offset{0.4, 0.0, 0.0};
    const struct {
        int bits;
        bool moves;
    } cases[] = {{10, true}, {8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits");
        const double levels = std::ldexp(1.0, c.bits) - 1.0;
        const Vec3 origin = OnCodes(kOrigin, levels);
        WhitePass pass = PassAt(offset, 16);
        pass.outputBits = c.bits;
        pass.origin = pass.current = origin;
        for (WhiteReading& r : pass.readings)
            r = {Shows(origin, offset), origin};
        pass.last = true;
        const WhiteStep step = StepWhite(pass);
        ASSERT_EQ(step.code, 0) << step.what;
        EXPECT_EQ(!step.settled, c.moves);
        if (!c.moves) {
            EXPECT_EQ(step.tops, origin);
            continue;
        }
        EXPECT_EQ(OnCodes(step.tops, levels), step.tops);
        EXPECT_LT(step.tops[0], origin[0]);
        EXPECT_LT(FromTarget(Shows(step.tops, offset)), FromTarget(Shows(origin, offset)) / 4.0);
    }
}

TEST(WhiteRefine, AMatchedDisplayWhoseCodesStepTheLuminanceCoarselyAimsAtTheOthersLuminance) {
    // An 8-bit stage whose white shows the target at 200 cd/m2 on its codes. Steep: green five times as steep, one
    // of its codes moves the white by 2.9 cd/m2 (1.5 %), more than kCoarseLuminanceStep; otherwise 0.6 cd/m2.
    Mat3 steep = kSlope;
    for (auto& row : steep)
        row[1] *= 5.0;
    const Vec3 codes{230.0 / 255.0, 217.0 / 255.0, 204.0 / 255.0};
    const struct {
        std::string name;
        bool steep;
        double matched; // the others' luminance, <= 0 none
        bool moves;
    } cases[] = {
        {"steep, others 1.2 % darker: towards them", true, 197.6, true},
        {"steep, others 1.2 % brighter: towards them", true, 202.4, true},
        {"steep, others further than one code: the target", true, 196.0, false},
        {"steep, no others: the target", true, -1.0, false},
        {"fine codes, others 1.2 % darker: the target", false, 197.6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhitePass pass = PassAt({});
        pass.outputBits = 8;
        pass.slope = c.steep ? steep : kSlope;
        pass.origin = pass.current = codes;
        for (WhiteReading& r : pass.readings)
            r = {kExpected, codes};
        pass.matchedLuminance = c.matched;
        const WhiteStep step = StepWhite(pass);
        ASSERT_EQ(step.code, 0) << step.what;
        EXPECT_EQ(step.settled, !c.moves);
        if (c.moves) {
            EXPECT_LT(std::abs(step.after[1] - c.matched), std::abs(200.0 - c.matched)) << step.after[1];
            for (double t : step.tops)
                EXPECT_NEAR(t * 255.0, std::round(t * 255.0), 1e-9) << t;
        } else {
            EXPECT_EQ(step.tops, codes);
        }
    }
}

TEST(WhiteRefine, AMatchedDisplayOfAFineStageAimsAtTheOthersLuminanceNearTheTarget) {
    // A fine stage showing the target at 200 cd/m2: the whites of displays matched before it, a coarse stage's half a
    // code off the target, are met where they lie within kMatchLuminanceReach of it; further off, the target stands.
    const struct {
        std::string name;
        double matched; // the others' luminance, <= 0 none
        bool moves;
    } cases[] = {
        {"others 0.5 % darker: towards them", 199.0, true},
        {"others 0.5 % brighter: towards them", 201.0, true},
        {"others 1.5 % darker: the target", 197.0, false},
        {"no others: the target", -1.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhitePass pass = PassAt({});
        pass.matchedLuminance = c.matched;
        const WhiteStep step = StepWhite(pass);
        ASSERT_EQ(step.code, 0) << step.what;
        EXPECT_EQ(step.settled, !c.moves);
        if (c.moves)
            EXPECT_NEAR(step.after[1], c.matched, 0.05);
        else
            EXPECT_EQ(step.tops, kOrigin);
    }
}

TEST(WhiteRefine, AMatchedDisplayAimsAtTheOthersWhiteWithinReach) {
    using lutrix::correction::MatchedWhite;
    const Vec3 target = kWhite;
    // Whites as other displays show them, at their own luminances.
    const Vec3 near1{kWhite[0] * 201.0 * 1.002, 201.0, kWhite[2] * 201.0};
    const Vec3 near2{kWhite[0] * 199.0 * 0.999, 199.0, kWhite[2] * 199.0 * 1.002};
    const Vec3 far{kWhite[0] * 200.0 * 1.03, 200.0, kWhite[2] * 200.0};
    const Vec3 mean{kWhite[0] * (1.002 + 0.999) / 2.0, 1.0, kWhite[2] * (1.0 + 1.002) / 2.0};
    const struct {
        std::string name;
        std::vector<Vec3> others;
        Vec3 aim;
        double luminance; // MatchedLuminance: the mean of the others' luminances, -1 for none
    } cases[] = {
        {"no other display", {}, target, -1.0},
        {"one near", {near1}, {near1[0] / near1[1], 1.0, near1[2] / near1[1]}, 201.0},
        {"two near: their mean", {near1, near2}, mean, 200.0},
        {"one beyond reach", {far}, target, 200.0},
        {"whites that are no light left out",
         {{kNaN, 1.0, 1.0}, {1.0, 0.0, 1.0}, {-1.0, 1.0, 1.0}, near1},
         {near1[0] / near1[1], 1.0, near1[2] / near1[1]},
         201.0},
        {"only whites that are no light", {{kInf, 1.0, 1.0}}, target, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 aim = MatchedWhite(c.others, target);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(aim[k], c.aim[k], 1e-12) << k;
        EXPECT_NEAR(lutrix::correction::MatchedLuminance(c.others), c.luminance, 1e-12);
    }
    ASSERT_LT(lutrix::correction::LevelDifference(mean, target, target, lutrix::correction::kWhiteDifferenceLightness),
              lutrix::correction::kMatchReach);
}

} // namespace
