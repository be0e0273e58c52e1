#include "plugins/lutrix/Colorimetry.h"
#include "plugins/lutrix/CorrectionKernel.h"
#include "plugins/lutrix/CorrectionRamp.h"
#include "plugins/lutrix/DarkEnd.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/RampLevel.h"
#include "plugins/lutrix/WhiteRefine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace {

using lutrix::Vec3;
using lutrix::correction::Correction;
using lutrix::correction::CorrectionInputs;
using lutrix::correction::Kind;

// A small display of its own for these tests: per-channel power laws over a black, each channel dimmed by the
// others' outputs (a different interaction from the correction's own model), read with a seeded noise.
struct TestPanel {
    std::array<std::array<double, 2>, 3> xy{{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}}};
    Vec3 peakY{45.0, 140.0, 15.0};
    Vec3 gamma{2.35, 2.2, 2.05};
    Vec3 black{0.20, 0.21, 0.26};
    double crosstalk = 0.02;
    // How far each channel's chromaticity moves towards the panel's white point at low drive: by drift * (1 - d)^2.
    double drift = 0.0;
    // Light all channels lose lit together, shared * (o_r o_g + o_g o_b + o_b o_r) / 3 of each (o the outputs), and
    // light red and green each lose as a pair, pair * m * o_r o_g with m = sqrt(o_r o_g): a loss that grows with
    // the pair's level.
    double shared = 0.0;
    double pair = 0.0;
    // The share of green's light that rises linearly over its last 5 % of drive (a panel with a steep green top).
    double greenLift = 0.0;

    XYZColor Emit(double r, double g, double b) const {
        const Vec3 d{r, g, b};
        Vec3 out{};
        for (size_t c = 0; c < 3; ++c)
            out[c] = std::pow(std::clamp(d[c], 0.0, 1.0), gamma[c]);
        out[1] = out[1] * (1.0 - greenLift) + greenLift * std::clamp((d[1] - 0.95) / 0.05, 0.0, 1.0);
        XYZColor xyz{black[0], black[1], black[2]};
        for (size_t c = 0; c < 3; ++c) {
            const double others = out[(c + 1) % 3] + out[(c + 2) % 3];
            const double load = (out[0] * out[1] + out[1] * out[2] + out[2] * out[0]) / 3.0;
            const double pairLoss = c < 2 ? pair * std::pow(out[0] * out[1], 1.5) : 0.0;
            const double y = peakY[c] * out[c] * (1.0 - crosstalk * others / 2.0 - shared * load - pairLoss);
            const double move = drift * (1.0 - d[c]) * (1.0 - d[c]);
            const double x = xy[c][0] + (0.3127 - xy[c][0]) * move, yy = xy[c][1] + (0.3290 - xy[c][1]) * move;
            xyz.X += y * x / yy;
            xyz.Y += y;
            xyz.Z += y * (1.0 - x - yy) / yy;
        }
        return xyz;
    }
};

struct Meter {
    const TestPanel& panel;
    std::mt19937 random{7};
    double relative = 0.002, absolute = 0.002; // noise deviations

    double Noisy(double v) {
        std::normal_distribution<double> n(0.0, 1.0);
        return v * (1.0 + relative * n(random)) + absolute * n(random);
    }
    XYZColor Read(int r, int g, int b) {
        const XYZColor c = panel.Emit(r / 255.0, g / 255.0, b / 255.0);
        return {Noisy(c.X), Noisy(c.Y), Noisy(c.Z)};
    }
};

// The levels of a ramp of count records as the measuring runs lay them out (the last at or just below 255).
int Level(int i, int count) { return int(lutrix::RampLevel(i, count - 1)); }

std::vector<XYZColor> ReadRamp(Meter& meter, int count, int r, int g, int b) {
    std::vector<XYZColor> ramp;
    for (int i = 0; i < count; ++i)
        ramp.push_back(meter.Read(Level(i, count) * r, Level(i, count) * g, Level(i, count) * b));
    return ramp;
}

XYZColor D65() {
    const Vec3 w = lutrix::colorimetry::BlackBodyWhite(6500);
    return {w[0], w[1], w[2]};
}

CorrectionInputs Measure(const TestPanel& panel, Kind kind, int count, size_t lutSize, double noise = 1.0) {
    Meter meter{panel};
    meter.relative *= noise;
    meter.absolute *= noise;
    CorrectionInputs in;
    in.kind = kind;
    in.gamma = 2.2;
    in.white = D65();
    in.lutSize = lutSize;
    in.black = meter.Read(0, 0, 0);
    in.measuredWhite = meter.Read(255, 255, 255);
    in.primaries = std::array<XYZColor, 3>{meter.Read(255, 0, 0), meter.Read(0, 255, 0), meter.Read(0, 0, 255)};
    if (kind != Kind::Gray)
        in.channels = {ReadRamp(meter, count, 1, 0, 0), ReadRamp(meter, count, 0, 1, 0),
                       ReadRamp(meter, count, 0, 0, 1)};
    in.gray = ReadRamp(meter, count, 1, 1, 1);
    return in;
}

// What the panel shows through the tables at drive v (0..1), read as the display reads its LUT.
XYZColor Shown(const TestPanel& panel, const std::array<std::vector<double>, 3>& tables, double v) {
    Vec3 d{};
    for (size_t c = 0; c < 3; ++c) {
        const std::vector<double>& t = tables[c];
        const double at = v * double(t.size() - 1);
        const size_t k = std::min(size_t(at), t.size() - 2);
        d[c] = t[k] + (t[k + 1] - t[k]) * (at - double(k));
    }
    return panel.Emit(d[0], d[1], d[2]);
}

std::array<double, 2> Chromaticity(const XYZColor& c) {
    const double s = c.X + c.Y + c.Z;
    return {c.X / s, c.Y / s};
}

double ChromaticityError(const XYZColor& a, const XYZColor& b) {
    const auto p = Chromaticity(a), q = Chromaticity(b);
    return std::hypot(p[0] - q[0], p[1] - q[1]);
}

void ExpectUsableTables(const Correction& out, size_t size) {
    for (const std::vector<double>& t : out.tables) {
        ASSERT_EQ(t.size(), size);
        for (size_t i = 0; i < t.size(); ++i) {
            ASSERT_TRUE(t[i] >= 0.0 && t[i] <= 1.0) << i << " " << t[i];
            if (i > 0) {
                ASSERT_GE(t[i], t[i - 1]) << i;
            }
        }
    }
}

TEST(CorrectionInputs, ValidateNamesWhatIsWrong) {
    const TestPanel panel;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        Kind kind;
        std::function<void(CorrectionInputs&)> spoil;
        int64_t code; // 0 = usable
    } cases[] = {
        {"as measured", Kind::GrayBalanced, [](CorrectionInputs&) {}, 0},
        {"black just below zero in the noise", Kind::GrayBalanced, [](CorrectionInputs& in) { in.black.Y = -0.004; },
         0},
        {"black of exactly zero", Kind::Gray,
         [](CorrectionInputs& in) {
             in.black = {0, 0, 0};
         },
         0},
        {"black far below zero", Kind::Gray, [](CorrectionInputs& in) { in.black.Z = -1.0; },
         lutrix::kErrorCorrectionBadSamples},
        {"black not a number", Kind::Gray, [nan](CorrectionInputs& in) { in.black.X = nan; },
         lutrix::kErrorCorrectionBadSamples},
        {"gray NaN", Kind::Gray, [nan](CorrectionInputs& in) { in.gray[5].Z = nan; },
         lutrix::kErrorCorrectionBadSamples},
        {"gray infinite", Kind::Gray,
         [](CorrectionInputs& in) { in.gray[9].Y = std::numeric_limits<double>::infinity(); },
         lutrix::kErrorCorrectionBadSamples},
        {"gray zero mid-ramp", Kind::Gray, [](CorrectionInputs& in) { in.gray[3].Y = 0.0; },
         lutrix::kErrorCorrectionBadSamples},
        {"gray negative", Kind::Gray, [](CorrectionInputs& in) { in.gray[0].Y = -1.0; },
         lutrix::kErrorCorrectionBadSamples},
        {"gray falling", Kind::Gray, [](CorrectionInputs& in) { in.gray[10].Y = in.gray[9].Y * 0.5; },
         lutrix::kErrorCorrectionBadSamples},
        {"gray flat", Kind::Gray,
         [](CorrectionInputs& in) { std::fill(in.gray.begin(), in.gray.end(), in.gray.front()); },
         lutrix::kErrorCorrectionBadSamples},
        {"gray of one record", Kind::Gray, [](CorrectionInputs& in) { in.gray.resize(1); },
         lutrix::kErrorCorrectionNoData},
        {"blue ramp falling", Kind::GrayBalanced,
         [](CorrectionInputs& in) { in.channels[2][20].Y = in.channels[2][19].Y * 0.5; },
         lutrix::kErrorCorrectionBadSamples},
        {"no channel ramps, nothing kept", Kind::GrayBalanced, [](CorrectionInputs& in) { in.channels = {}; },
         lutrix::kErrorCorrectionNoData},
        {"target white without chromaticity", Kind::Gray,
         [](CorrectionInputs& in) {
             in.white = {0, 0, 0};
         },
         lutrix::kErrorCorrectionNoData},
        {"gamma not a number", Kind::Gray, [nan](CorrectionInputs& in) { in.gamma = nan; },
         lutrix::kErrorCorrectionFailed},
        {"gamma negative", Kind::Gray, [](CorrectionInputs& in) { in.gamma = -0.5; }, lutrix::kErrorCorrectionFailed},
        {"gamma too large", Kind::Gray, [](CorrectionInputs& in) { in.gamma = 11; }, lutrix::kErrorCorrectionFailed},
        {"LUT of one entry", Kind::Gray, [](CorrectionInputs& in) { in.lutSize = 1; }, lutrix::kErrorCorrectionFailed},
        {"output depth 0 bits", Kind::Gray, [](CorrectionInputs& in) { in.outputBits = 0; },
         lutrix::kErrorCorrectionFailed},
        {"output depth 17 bits", Kind::Gray, [](CorrectionInputs& in) { in.outputBits = 17; },
         lutrix::kErrorCorrectionFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CorrectionInputs in = Measure(panel, c.kind, 32, 256);
        c.spoil(in);
        const std::optional<lutrix::correction::Problem> problem = in.Validate();
        EXPECT_EQ(problem ? problem->code : 0, c.code);
        if (problem) {
            EXPECT_FALSE(problem->what.empty());
        }
        // The correction itself answers the same code, and no tables with it.
        const Correction out = lutrix::correction::Correct(in);
        EXPECT_EQ(out.code, c.code) << out.what;
        if (out.code != 0) {
            EXPECT_TRUE(out.tables[0].empty());
        }
    }
}

TEST(CorrectionKinds, ReachTheTargetWithNoiseOnAnyRampCountAndLUTSize) {
    const XYZColor target = D65();
    const struct {
        Kind kind;
        int count;
        size_t lutSize;
        double drift;
        double whiteXY, gamma, grayXY; // allowed errors
    } cases[] = {
        {Kind::GrayBalanced, 32, 256, 0.0, 0.0015, 0.03, 0.002},
        {Kind::GrayBalanced, 24, 1024, 0.0, 0.0015, 0.03, 0.002},
        {Kind::GrayBalanced, 17, 4096, 0.0, 0.0015, 0.03, 0.002},
        {Kind::GrayBalanced, 32, 1024, 0.3, 0.0015, 0.03, 0.002},
        {Kind::PerChannel, 32, 1024, 0.0, 0.0015, 0.03, 1.0},
        {Kind::PerChannel, 20, 256, 0.0, 0.0015, 0.03, 1.0},
        {Kind::Gray, 32, 4096, 0.0, 0.003, 0.04, 1.0},
        {Kind::Gray, 24, 256, 0.0, 0.003, 0.04, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " count " << c.count << " size " << c.lutSize << " drift "
                                        << c.drift);
        TestPanel panel;
        panel.drift = c.drift;
        const Correction out = lutrix::correction::Correct(Measure(panel, c.kind, c.count, c.lutSize));
        ASSERT_EQ(out.code, 0) << out.what;
        ExpectUsableTables(out, c.lutSize);
        const XYZColor white = Shown(panel, out.tables, 1.0), black = Shown(panel, out.tables, 0.0);
        EXPECT_LT(ChromaticityError(white, target), c.whiteXY);
        // The expected white is what the panel shows, within the model's reach of this panel.
        EXPECT_NEAR(out.expected.white[1], white.Y, 0.01 * white.Y);
        for (double v : {0.2, 0.5, 0.8}) {
            const XYZColor gray = Shown(panel, out.tables, v);
            const double gamma = std::log((gray.Y - black.Y) / (white.Y - black.Y)) / std::log(v);
            EXPECT_NEAR(gamma, 2.2, c.gamma) << v;
            EXPECT_LT(ChromaticityError(gray, target), c.grayXY) << v;
        }
    }
}

// The gray ramp reads every channel again, lit together with the others: a channel reading that is off (here 1.5 %
// too bright at one level, several times the expected noise) is outvoted by the grays there, which stay neutral.
TEST(CorrectionKinds, GrayBalancedGraysHoldWhereAChannelReadingIsOff) {
    const XYZColor target = D65();
    TestPanel panel;
    CorrectionInputs in = Measure(panel, Kind::GrayBalanced, 16, 1024, 0.0);
    const size_t spoilt = 10; // level 175
    for (std::vector<XYZColor>& ramp : in.channels) {
        XYZColor& c = ramp[spoilt];
        c = {c.X * 1.015, c.Y * 1.015, c.Z * 1.015};
        const Correction out = lutrix::correction::Correct(in);
        ASSERT_EQ(out.code, 0) << out.what;
        double worst = 0.0;
        for (double v = 0.55; v <= 0.8; v += 0.01)
            worst = std::max(worst, ChromaticityError(Shown(panel, out.tables, v), target));
        EXPECT_LT(worst, 0.0008);
        c = {c.X / 1.015, c.Y / 1.015, c.Z / 1.015};
    }
}

TEST(CorrectionKinds, ZeroBlackReadsAsMeasuredNotAsAFault) {
    // A panel with no light at black: the black and the darkest channel records read around zero in the noise.
    TestPanel panel;
    panel.black = {0.0, 0.0, 0.0};
    for (Kind kind : {Kind::Gray, Kind::GrayBalanced, Kind::PerChannel}) {
        SCOPED_TRACE(int(kind));
        CorrectionInputs in = Measure(panel, kind, 32, 1024);
        in.black = {0.001, -0.004, -0.002};
        if (kind != Kind::Gray)
            in.channels[2].front().Y = -0.003;
        const Correction out = lutrix::correction::Correct(in);
        ASSERT_EQ(out.code, 0) << out.what;
        ExpectUsableTables(out, 1024);
        EXPECT_NEAR(out.expected.black[1], 0.0, 1e-9);
    }
}

// Without channel ramps the gray kind takes each channel's own response from a gray ramp read on the linear LUT,
// through the primaries: on channels of different tone responses (2.5, 2.2, 1.9 here) and a bluish native white,
// whose target tops lie well below full drive, its white lands on the target and the tone holds.
TEST(CorrectionKinds, GrayKindFindsTheWhiteOfChannelsOfDifferentTone) {
    const XYZColor target = D65();
    TestPanel panel;
    panel.peakY = {40.0, 140.0, 30.0};
    panel.gamma = {2.5, 2.2, 1.9};
    const struct {
        double noise;
        double whiteXY, gamma; // allowed errors (a 16-record ramp's noise moves the gamma near white)
    } cases[] = {{0.0, 3e-4, 0.02}, {1.0, 0.0015, 0.04}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noise);
        const Correction out = lutrix::correction::Correct(Measure(panel, Kind::Gray, 16, 1024, c.noise));
        ASSERT_EQ(out.code, 0) << out.what;
        ExpectUsableTables(out, 1024);
        const XYZColor white = Shown(panel, out.tables, 1.0), black = Shown(panel, out.tables, 0.0);
        EXPECT_LT(ChromaticityError(white, target), c.whiteXY);
        for (double v : {0.2, 0.5, 0.9}) {
            const XYZColor gray = Shown(panel, out.tables, v);
            EXPECT_NEAR(std::log((gray.Y - black.Y) / (white.Y - black.Y)) / std::log(v), 2.2, c.gamma) << v;
        }
    }
}

// The white's slope, which the white's refinement moves the top entries by, against what the panel shows when each
// top entry moves a little: for the gray-balanced kind, and for the gray kind whose ramp was read through
// white-point tops after the display was dimmed to half (its primaries were read before, at full light); each within
// the share of the change the refinement lets the slope miss.
TEST(CorrectionKinds, TheWhiteSlopeFollowsThePanelAsItShowsNow) {
    const TestPanel panel;
    for (const Kind kind : {Kind::GrayBalanced, Kind::Gray}) {
        SCOPED_TRACE(int(kind));
        CorrectionInputs in = Measure(panel, kind, 16, 1024, 0.0);
        TestPanel now = panel;
        if (kind == Kind::Gray) {
            for (double& y : now.peakY)
                y *= 0.5;
            const Vec3 tops{0.97, 0.92, 0.88};
            in.whitePointTops = tops;
            in.grayThroughWhitePoint = true;
            in.gray.clear();
            for (int i = 0; i < 16; ++i) {
                const double v = Level(i, 16) / 255.0;
                in.gray.push_back(now.Emit(v * tops[0], v * tops[1], v * tops[2]));
            }
        }
        const Correction out = lutrix::correction::Correct(in);
        ASSERT_EQ(out.code, 0) << out.what;
        ASSERT_TRUE(out.expected.whiteSlope);
        const Vec3 tops{out.tables[0].back(), out.tables[1].back(), out.tables[2].back()};
        const XYZColor at = now.Emit(tops[0], tops[1], tops[2]);
        for (size_t c = 0; c < 3; ++c) {
            SCOPED_TRACE(c);
            Vec3 moved = tops;
            moved[c] -= 0.002;
            // The component the channel's light dominates: X of red, Y of green, Z of blue.
            const XYZColor there = now.Emit(moved[0], moved[1], moved[2]);
            const Vec3 change{at.X - there.X, at.Y - there.Y, at.Z - there.Z};
            EXPECT_NEAR((*out.expected.whiteSlope)[c][c] * 0.002, change[c],
                        lutrix::correction::kSlopeError * change[c]);
        }
    }
}

TEST(CorrectionKinds, AWhiteOutsideThePrimariesIsUnreachable) {
    const TestPanel panel;
    for (Kind kind : {Kind::Gray, Kind::GrayBalanced}) {
        CorrectionInputs in = Measure(panel, kind, 32, 256);
        in.white = {0.70, 0.29, 0.01};
        EXPECT_EQ(lutrix::correction::Correct(in).code, lutrix::kErrorCorrectionUnreachable);
        EXPECT_EQ(lutrix::correction::WhitePointTops(in).code, lutrix::kErrorCorrectionUnreachable);
    }
}

TEST(CorrectionKinds, EntriesLieOnTheOutputGridOnlyWhenItsDepthIsKnown) {
    const TestPanel panel;
    for (std::optional<int> bits : {std::optional<int>(8), std::optional<int>(10), std::optional<int>()}) {
        for (bool finer : {false, true}) {
            SCOPED_TRACE(testing::Message() << bits.value_or(0) << (finer ? " bits, finer stage" : " bits"));
            CorrectionInputs in = Measure(panel, Kind::GrayBalanced, 32, 1024);
            in.outputBits = bits;
            in.finerStage = finer;
            const Correction out = lutrix::correction::Correct(in);
            ASSERT_EQ(out.code, 0) << out.what;
            ExpectUsableTables(out, 1024);
            const double levels = std::ldexp(1.0, bits.value_or(16)) - 1.0;
            size_t off = 0;
            for (const std::vector<double>& t : out.tables)
                for (double v : t)
                    off += std::abs(v * levels - std::round(v * levels)) > 1e-9 ? 1 : 0;
            if (bits)
                EXPECT_EQ(off, 0u); // a known depth holds over a finer stage found
            else
                EXPECT_GT(off, 1000u);
            // A stage found finer than 8 bits, its depth not known: the tables as computed, not placed.
            EXPECT_EQ(out.tables == out.unrefined, finer && !bits);
        }
    }
}

TEST(WhitePointTops, ShowTheTargetWhiteAtTheTargetLuminance) {
    TestPanel panel;
    // Without a gray ramp the channels are taken to share a 2.2 power law and the white to lose what the full white
    // read shows: a panel of that kind.
    panel.crosstalk = 0.0;
    panel.gamma = {2.2, 2.2, 2.2};
    CorrectionInputs in = Measure(panel, Kind::Gray, 32, 256, 0.0);
    in.gray.clear();
    in.whiteLuminance = 120.0;
    const lutrix::correction::WhitePoint wp = lutrix::correction::WhitePointTops(in);
    ASSERT_EQ(wp.code, 0) << wp.what;
    const XYZColor white = panel.Emit(wp.tops[0], wp.tops[1], wp.tops[2]);
    EXPECT_LT(ChromaticityError(white, D65()), 1e-4);
    EXPECT_NEAR(white.Y, 120.0, 0.1);
    // Handed-over tops are kept as they are; the native white with a luminance target dims all channels alike.
    in.whitePointTops = Vec3{0.9, 0.8, 0.7};
    EXPECT_EQ(lutrix::correction::WhitePointTops(in).tops, (Vec3{0.9, 0.8, 0.7}));
    in.whitePointTops.reset();
    in.nativeWhite = true;
    const Vec3 tops = lutrix::correction::WhitePointTops(in).tops;
    EXPECT_EQ(tops[0], tops[2]);
    EXPECT_LT(tops[0], 1.0);
}

} // namespace

namespace {

// What the panel shows at drive v through the tables when an output stage of that depth rounds the LUT's values.
XYZColor ShownOnStage(const TestPanel& panel, const std::array<std::vector<double>, 3>& tables, double v, int bits) {
    const double levels = std::ldexp(1.0, bits) - 1.0;
    Vec3 d{};
    for (size_t c = 0; c < 3; ++c) {
        const std::vector<double>& t = tables[c];
        const double at = v * double(t.size() - 1);
        const size_t k = std::min(size_t(at), t.size() - 2);
        d[c] = std::round((t[k] + (t[k + 1] - t[k]) * (at - double(k))) * levels) / levels;
    }
    return panel.Emit(d[0], d[1], d[2]);
}

// The largest chromaticity distance, over the grays from 10 % to full drive, of what a stage of that depth shows
// through the tables from what the exact tables show on a stage that keeps every bit.
double WorstRounding(const TestPanel& panel, const Correction& out, const std::array<std::vector<double>, 3>& tables,
                     int bits) {
    double worst = 0.0;
    for (int k = 2; k <= 20; ++k) {
        const double v = std::round(255.0 * k / 20) / 255.0;
        worst =
            std::max(worst, ChromaticityError(ShownOnStage(panel, tables, v, bits), Shown(panel, out.unrefined, v)));
    }
    return worst;
}

// With the depth unknown, an 8-bit stage rounds the tables to codes far nearer what the exact tables show than the
// plain tables' nearest codes (the gray-balanced kind; the per-channel kind no further), and a 10-bit stage stays
// on the codes it shows of the exact tables.
TEST(CorrectionKinds, AnUnknownDepthLandsOnGoodCodesOfAnEightBitStage) {
    const TestPanel panel;
    for (Kind kind : {Kind::GrayBalanced, Kind::PerChannel}) {
        SCOPED_TRACE(int(kind));
        const Correction out = lutrix::correction::Correct(Measure(panel, kind, 16, 1024, 0.0));
        ASSERT_EQ(out.code, 0) << out.what;
        ExpectUsableTables(out, 1024);
        const double plain8 = WorstRounding(panel, out, out.unrefined, 8);
        const double placed8 = WorstRounding(panel, out, out.tables, 8);
        const double plain10 = WorstRounding(panel, out, out.unrefined, 10);
        const double placed10 = WorstRounding(panel, out, out.tables, 10);
        if (kind == Kind::GrayBalanced)
            EXPECT_LT(placed8, 0.6 * plain8);
        else
            EXPECT_LE(placed8, plain8);
        // A 10-bit stage shows the exact tables' own codes at every level but the white, whose choice may move it
        // by a code or two of its own.
        EXPECT_LT(placed10, plain10 + 0.0006);
    }
}

} // namespace

namespace {

// On an 8-bit stage of known depth the white's codes keep its luminance within 0.5 % of the target wherever a code
// triple next to the exact white gives that at a colour near the best, rather than trading a code's worth of
// luminance for a few hundredths in colour.
TEST(CorrectionKinds, AKnownEightBitStageKeepsTheWhitesLuminance) {
    const TestPanel panel;
    for (double target : {70.0, 95.0, 120.0, 145.0, 170.0}) {
        SCOPED_TRACE(target);
        CorrectionInputs in = Measure(panel, Kind::GrayBalanced, 16, 256, 0.0);
        in.whiteLuminance = target;
        in.outputBits = 8;
        const Correction out = lutrix::correction::Correct(in);
        ASSERT_EQ(out.code, 0) << out.what;
        const XYZColor white = ShownOnStage(panel, out.tables, 1.0, 8);
        EXPECT_LT(std::abs(white.Y / target - 1.0), 0.005);
        // The colour stays within a small part of what one 8-bit code of a channel moves it.
        EXPECT_LT(ChromaticityError(white, D65()), 0.0015);
    }
}

// The gray kind whose ramp was read through white-point tops (whole codes, as the loops hand them over), with the
// readings near white the run takes, on a panel whose green gains a quarter of its light over its last 5 % of drive;
// the white wanted a few per cent below the ramp's top at the top's chromaticity (native or as a target). Each top
// comes down by the drive that takes that share of its own channel's light (the same drive off every top takes far
// more of green's light than of the others' and turns the white magenta). Where the stage's depth is not known to be
// finer the tops go onto the codes on either side whose white the ramp shows nearest the wanted one, as an 8-bit
// stage then shows them: within a small part of what a code of a channel moves the colour, and within the 1.4 % a
// code of the steep green moves the luminance.
TEST(CorrectionKinds, GrayKindThroughTopsLowersEachTopByItsOwnLight) {
    TestPanel panel;
    panel.crosstalk = 0.0;
    panel.greenLift = 0.25;
    // A target's tops; the native white's are full, as the loop hands over the display's own white.
    const Vec3 targetTops{255.0 / 255.0, 251.0 / 255.0, 240.0 / 255.0}, nativeTops{1.0, 1.0, 1.0};
    const struct {
        bool native;
        double share;            // of the top's luminance wanted
        std::optional<int> bits; // the stage's depth where known
        bool finer;              // else found finer than 8 bits
        int shownBits;           // the stage the white is shown on
        double xy, luminance;    // allowed errors
        double green = 251.0;    // the green code whose white gives the target's chromaticity
    } cases[] = {
        {true, 0.97, std::nullopt, true, 16, 5e-4, 0.005},
        {false, 0.97, std::nullopt, true, 16, 5e-4, 0.005},
        {true, 0.97, std::nullopt, false, 8, 1e-3, 0.014},
        {false, 0.97, std::nullopt, false, 8, 1e-3, 0.014},
        {false, 0.955, std::nullopt, false, 8, 1e-3, 0.014},
        {false, 0.985, std::nullopt, false, 8, 1e-3, 0.014},
        {false, 0.97, 8, false, 8, 1e-3, 0.014},
        // The white wanted at the ramp's top, at a target a fraction of a green code off the tops read: the green top
        // the model solves lies that fraction below the one handed over, and the steep green ends no lower than the
        // code the run read it through (a code below shows about 2 % less light and a white far off).
        {false, 1.0, std::nullopt, false, 8, 1e-3, 0.014, 250.8},
        // The same just above the ramp's top at a target a little greener than the tops read: the green top the
        // model solves lies a fraction above the one handed over, and the steep green goes no higher than the code
        // the run read it through (a code above shows about 2 % more light and a white far off).
        {false, 1.003, std::nullopt, false, 8, 1e-3, 0.014, 251.3},
        {false, 1.003, 8, false, 8, 1e-3, 0.014, 251.3},
        // The native white wanted less than half a code below the ramp's top, or above it: the tops handed over
        // stay as the run read them, on an 8-bit stage and on a finer one of unknown depth alike (not a fraction of
        // a code lower, which on the steep green turns the white magenta).
        {true, 0.995, std::nullopt, false, 8, 1e-4, 0.006},
        {true, 0.995, std::nullopt, false, 10, 1e-4, 0.006},
        {true, 1.02, std::nullopt, false, 10, 1e-4, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "native " << c.native << " share " << c.share << " bits "
                                        << c.bits.value_or(0) << " finer " << c.finer);
        const Vec3& tops = c.native ? nativeTops : targetTops;
        const auto through = [&](int level) {
            const double v = level / 255.0;
            return panel.Emit(v * tops[0], v * tops[1], v * tops[2]);
        };
        const XYZColor top = through(255);
        CorrectionInputs in = Measure(panel, Kind::Gray, 16, 1024, 0.0);
        in.whitePointTops = tops;
        in.grayThroughWhitePoint = true;
        in.gray.clear();
        for (int i = 0; i < 16; ++i)
            in.gray.push_back(through(Level(i, 16)));
        const std::vector<int> levels = lutrix::correction::DarkLevelsToRead(in);
        ASSERT_FALSE(levels.empty());
        in.darkLevels = levels;
        for (const int level : levels)
            in.darkGray.push_back(through(level));
        in.outputBits = c.bits;
        in.finerStage = c.finer;
        in.nativeWhite = c.native;
        const XYZColor aim = c.native ? top : panel.Emit(tops[0], c.green / 255.0, tops[2]);
        in.white = {aim.X / aim.Y, 1.0, aim.Z / aim.Y};
        in.whiteLuminance = c.share * top.Y;
        const Correction out = lutrix::correction::Correct(in);
        ASSERT_EQ(out.code, 0) << out.what;
        const XYZColor white = ShownOnStage(panel, out.tables, 1.0, c.shownBits);
        EXPECT_LT(ChromaticityError(white, aim), c.xy)
            << out.tables[0].back() * 255 << " " << out.tables[1].back() * 255 << " " << out.tables[2].back() * 255;
        EXPECT_LT(std::abs(white.Y / std::min(in.whiteLuminance, top.Y) - 1.0), c.luminance) << white.Y;
    }
}

} // namespace

// A panel whose channels lose a fifth of their light lit together: at full white its light falls as the weak blue
// rises. The model follows that loss as read, so the white keeps its luminance and the grays their tone (this
// panel's loss grows with the outputs in another way than the model's, which the mid-tones hardly see).
TEST(CorrectionKinds, AStrongLossThatLetsTheLightFallKeepsTheLuminanceAndTone) {
    TestPanel panel;
    panel.crosstalk = 0.2;
    ASSERT_LT(panel.Emit(1, 1, 1).Y, panel.Emit(1, 1, 0.98).Y);
    const struct {
        Kind kind;
        bool native;
        double luminance; // -1 none
    } cases[] = {{Kind::GrayBalanced, false, 120.0},
                 {Kind::GrayBalanced, true, -1.0},
                 {Kind::PerChannel, true, -1.0},
                 {Kind::PerChannel, false, 120.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " native " << c.native << " luminance " << c.luminance);
        CorrectionInputs in = Measure(panel, c.kind, 16, 1024, 0.0);
        in.nativeWhite = c.native;
        in.whiteLuminance = c.luminance;
        const Correction out = lutrix::correction::Correct(in);
        ASSERT_EQ(out.code, 0) << out.what;
        const XYZColor white = Shown(panel, out.tables, 1.0), black = Shown(panel, out.tables, 0.0);
        if (c.luminance > 0.0) {
            EXPECT_LT(std::abs(white.Y / c.luminance - 1.0), 0.005);
        }
        for (double v : {0.2, 0.5, 0.8}) {
            const XYZColor gray = Shown(panel, out.tables, v);
            EXPECT_NEAR(std::log((gray.Y - black.Y) / (white.Y - black.Y)) / std::log(v), 2.2, 0.03) << v;
        }
    }
}

// The tops a gray ramp handed with channel ramps was read through, told by its records against theirs: on the
// linear LUT even where the channels lit together lose a fifth of their light, through the shown tops where it was
// read through them, and the shown tops where the records tell nothing. Shown tops a code below full, which the
// loss of the channels lit together mimics, count as the linear LUT, however the gray was read.
TEST(GrayRampTops, TellTheLinearLUTFromTheShownTops) {
    const Vec3 linear{1.0, 1.0, 1.0}, shown{1.0, 0.95, 0.85}, nearFull{254.0 / 255.0, 1.0, 254.0 / 255.0},
        aFewCodesBelow{1.0, 0.97, 0.97};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto read = [](double crosstalk, const Vec3& tops) {
        TestPanel panel;
        panel.crosstalk = crosstalk;
        Meter meter{panel};
        std::array<std::vector<XYZColor>, 3> channels{ReadRamp(meter, 16, 1, 0, 0), ReadRamp(meter, 16, 0, 1, 0),
                                                      ReadRamp(meter, 16, 0, 0, 1)};
        std::vector<XYZColor> gray;
        for (int i = 0; i < 16; ++i) {
            const double u = Level(i, 16) / 255.0;
            gray.push_back(panel.Emit(tops[0] * u, tops[1] * u, tops[2] * u));
        }
        return std::pair{channels, gray};
    };
    const struct {
        const char* what;
        double crosstalk;
        Vec3 readThrough, shownAtHandOver, expected;
        bool spoilt; // the gray's readings are no numbers
    } cases[] = {
        {"linear, small loss", 0.02, linear, shown, linear, false},
        {"linear, strong loss", 0.2, linear, shown, linear, false},
        {"through the tops, small loss", 0.02, shown, shown, shown, false},
        {"through the tops, strong loss", 0.2, shown, shown, shown, false},
        {"a linear LUT shown", 0.2, linear, linear, linear, false},
        {"linear, tops a code below full shown", 0.02, linear, nearFull, linear, false},
        {"linear, strong loss, tops a code below full shown", 0.2, linear, nearFull, linear, false},
        {"through tops a code below full", 0.02, nearFull, nearFull, linear, false},
        {"through tops a few codes below full", 0.02, aFewCodesBelow, aFewCodesBelow, aFewCodesBelow, false},
        {"no numbers", 0.02, linear, shown, shown, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto [channels, gray] = read(c.crosstalk, c.readThrough);
        if (c.spoilt)
            for (XYZColor& g : gray)
                g.Y = nan;
        EXPECT_EQ(lutrix::correction::GrayRampTops(channels, gray, c.shownAtHandOver), c.expected);
    }
    auto [channels, gray] = read(0.02, linear);
    channels[2].clear();
    EXPECT_EQ(lutrix::correction::GrayRampTops(channels, gray, shown), shown);
}

namespace {

// The largest local gamma error of the grays the panel shows through the tables, 10 % to 90 %, against gamma, and
// the largest chromaticity error of those grays from the white they show.
std::array<double, 2> GrayErrorsThrough(const TestPanel& panel, const std::array<std::vector<double>, 3>& tables,
                                        double gamma) {
    const XYZColor black = Shown(panel, tables, 0.0), white = Shown(panel, tables, 1.0);
    std::array<double, 2> worst{};
    for (int k = 2; k <= 18; ++k) {
        const double v = k / 20.0;
        const XYZColor gray = Shown(panel, tables, v);
        const double relative = (gray.Y - black.Y) / (white.Y - black.Y);
        worst[0] = std::max(worst[0], std::abs(std::log(relative) / std::log(v) - gamma));
        worst[1] = std::max(worst[1], ChromaticityError(gray, white));
    }
    return worst;
}

// The native white with a luminance, read through tops the white-point loop handed over a little off the native
// chromaticity (within its tolerance, as one noisy reading of the aim lets it): the white lowered along the ramp aims
// at the native white as the white read on the linear LUT and the model moved onto the ramp's top give it, not at the
// chromaticity of the tops handed over.
TEST(CorrectionKinds, GrayKindAtTheNativeWhiteAimsAtTheNativeWhiteNotAtTheTopsHandedOver) {
    TestPanel panel;
    const XYZColor native = panel.Emit(1.0, 1.0, 1.0);
    const struct {
        Vec3 tops;
        double share; // of the top's luminance wanted
    } cases[] = {
        {{253.0 / 255.0, 251.0 / 255.0, 250.0 / 255.0}, 0.95},
        {{250.0 / 255.0, 252.0 / 255.0, 251.0 / 255.0}, 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tops[0] * 255 << " " << c.tops[1] * 255 << " " << c.tops[2] * 255);
        const auto through = [&](int level) {
            const double v = level / 255.0;
            return panel.Emit(v * c.tops[0], v * c.tops[1], v * c.tops[2]);
        };
        CorrectionInputs in = Measure(panel, Kind::Gray, 16, 1024, 0.0);
        in.nativeWhite = true;
        in.whitePointTops = c.tops;
        in.grayThroughWhitePoint = true;
        in.finerStage = true;
        in.gray.clear();
        for (int i = 0; i < 16; ++i)
            in.gray.push_back(through(Level(i, 16)));
        const XYZColor handed = through(255);
        in.whiteLuminance = c.share * handed.Y;
        const Correction out = lutrix::correction::Correct(in);
        ASSERT_EQ(out.code, 0) << out.what;
        const XYZColor white = ShownOnStage(panel, out.tables, 1.0, 16);
        const double off = ChromaticityError(handed, native);
        ASSERT_GT(off, 6e-4);
        EXPECT_LT(ChromaticityError(white, native), off / 3.0);
        EXPECT_LT(std::abs(white.Y / in.whiteLuminance - 1.0), 0.005) << white.Y;
    }
}

} // namespace

// A shared loss strong enough to let the light fall near full white as the weak blue rises, and a loss between red
// and green that grows with their level: the model follows both, so the native white's grays keep the target tone,
// with or without the shared loss, at the 10-bit noise of a run; the gray-balanced grays also keep the white's colour.
TEST(CorrectionKinds, GraysFollowTheTargetUnderALossBetweenTwoChannels) {
    const struct {
        double shared, pair;
        Kind kind;
    } cases[] = {{0.10, 0.03, Kind::GrayBalanced},
                 {0.02, 0.05, Kind::GrayBalanced},
                 {0.10, 0.03, Kind::PerChannel},
                 {0.02, 0.05, Kind::PerChannel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shared << " " << c.pair << " " << int(c.kind));
        TestPanel panel;
        panel.crosstalk = 0.0;
        panel.shared = c.shared;
        panel.pair = c.pair;
        CorrectionInputs in = Measure(panel, c.kind, 16, 1024, 0.0);
        in.gamma = 2.4;
        in.nativeWhite = true;
        const Correction out = lutrix::correction::Correct(in);
        ASSERT_EQ(out.code, 0) << out.what;
        const std::array<double, 2> errors = GrayErrorsThrough(panel, out.tables, 2.4);
        EXPECT_LT(errors[0], 0.02);
        if (c.kind == Kind::GrayBalanced) {
            EXPECT_LT(errors[1], 0.001);
        }
    }
}

namespace {

// The distance of two colours' chromaticities in the CIE 1976 u'v' plane.
double UvDistance(const XYZColor& a, const XYZColor& b) {
    const auto uv = [](const XYZColor& c) {
        const double d = c.X + 15.0 * c.Y + 3.0 * c.Z;
        return std::array<double, 2>{4.0 * c.X / d, 9.0 * c.Y / d};
    };
    const auto p = uv(a), q = uv(b);
    return std::hypot(p[0] - q[0], p[1] - q[1]);
}

// The gray kind read on the linear LUT, with the readings near white the run takes, on a panel whose green gains a
// quarter of its light over its last 5 % of drive; a target white without a luminance wanted, shown on an 8-bit
// stage of unknown depth. The white is the brightest of the target's chromaticity: the channel that bounds it stays
// at full drive and no triple of codes within a code of the others' comes nearer the target (the model's tops,
// rounded, may take one code too many or too few of a channel and most of all of the steep green).
TEST(CorrectionKinds, GrayKindOnTheLinearLutPutsTheBrightestWhiteOnItsNearestCodes) {
    TestPanel panel;
    panel.crosstalk = 0.0;
    panel.greenLift = 0.25;
    for (const int kelvin : {5000, 6750, 7500, 8000, 8750}) {
        SCOPED_TRACE(kelvin);
        CorrectionInputs in = Measure(panel, Kind::Gray, 16, 256, 0.0);
        const Vec3 w = lutrix::colorimetry::BlackBodyWhite(kelvin);
        in.white = {w[0], w[1], w[2]};
        in.darkLevels = lutrix::correction::DarkLevelsToRead(in);
        ASSERT_FALSE(in.darkLevels.empty());
        for (const int level : in.darkLevels)
            in.darkGray.push_back(panel.Emit(level / 255.0, level / 255.0, level / 255.0));
        const Correction out = lutrix::correction::Correct(in);
        ASSERT_EQ(out.code, 0) << out.what;
        const XYZColor white = ShownOnStage(panel, out.tables, 1.0, 8);
        std::array<int, 3> code{};
        for (size_t c = 0; c < 3; ++c)
            code[c] = int(std::lround(out.tables[c].back() * 255.0));
        EXPECT_EQ(*std::max_element(code.begin(), code.end()), 255);
        double nearest = INFINITY;
        for (int r = code[0] - 1; r <= code[0] + 1; ++r)
            for (int g = code[1] - 1; g <= code[1] + 1; ++g)
                for (int b = code[2] - 1; b <= code[2] + 1; ++b)
                    if (std::max({r, g, b}) == 255 && r <= 255 && g <= 255 && b <= 255)
                        nearest = std::min(nearest, UvDistance(panel.Emit(r / 255.0, g / 255.0, b / 255.0), in.white));
        EXPECT_LT(UvDistance(white, in.white), nearest + 2e-5) << code[0] << " " << code[1] << " " << code[2];
    }
}

} // namespace
