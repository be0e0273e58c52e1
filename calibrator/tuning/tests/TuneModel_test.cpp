/*
 * Checks the tuning arithmetic alone, with no display or profile involved. Sample reduces each
 * channel of a Table to 17 points, Apply scales and bends these curves by an Adjustments value,
 * and Build spreads them over a table of the requested size and scale. The tests mostly start from
 * a ramp whose entries equal their index, so expected numbers can be worked out by hand. Beside
 * that path, Limits derives exponent limits from the curves and PassesTopCheck compares the
 * channels' tops.
 */
#include "calibrator/tuning/TuneModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace tuning;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The scale follows the highest entry but is at least 255: 1024 entries give 1023, while the
// 17-entry table used further down tops out at 16 on a scale of 255.
Table Identity(int64_t entries) {
    Table t;
    t.entries = entries;
    t.scale = FullScaleFor(static_cast<uint64_t>(entries - 1));
    for (int64_t i = 0; i < entries; ++i) {
        t.red.push_back(static_cast<uint32_t>(i));
        t.green.push_back(static_cast<uint32_t>(i));
        t.blue.push_back(static_cast<uint32_t>(i));
    }
    return t;
}

Table Tuned(const Table& source, const Adjustments& a) {
    return Build(Apply(Sample(source), a), source.entries, source.scale);
}

TEST(TuneModel, SamplingPicksSeventeenEntriesAndTheExponentLimitsOfTheIdentity) {
    const struct {
        // Indices are i * (entries - 1) / 16 rounded to the nearest, halves upwards: 8 * 255 / 16
        // = 127.5 picks 128 and 9 * 255 / 16 = 143.4 picks 143.
        int64_t entries;
        std::array<int64_t, kPoints> sampled;
    } cases[] = {
        {256, {0, 16, 32, 48, 64, 80, 96, 112, 128, 143, 159, 175, 191, 207, 223, 239, 255}},
        {1024, {0, 64, 128, 192, 256, 320, 384, 448, 512, 575, 639, 703, 767, 831, 895, 959, 1023}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        const Curves curves = Sample(Identity(c.entries));
        for (int i = 0; i < kPoints; ++i) {
            EXPECT_EQ(SampleIndex(i, c.entries), c.sampled[i]);
            EXPECT_EQ(curves[0][i], static_cast<double>(c.sampled[i]));
            EXPECT_EQ(curves[2][i], curves[0][i]);
        }
    }
    // Entries 128 and 143 lie slightly off i * 255 / 16.
    const ExponentLimits limits = Limits(Sample(Identity(256)));
    // A point's exponent is log(y) / log(x): log(128/255) / log(8/16) = 0.9944 and log(143/255) /
    // log(9/16) = 1.0053.
    EXPECT_NEAR(limits.min, 0.9944, 5e-5);
    EXPECT_NEAR(limits.max, 1.0053, 5e-5);
}

TEST(TuneModel, NeutralValuesRebuildTheIdentityEntryForEntry) {
    for (int64_t entries : {256, 1024}) {
        // Entries between the points come from straight lines and may miss the index by a fraction
        // that rounding removes: entry 128 comes out as 128.47 and is stored as 128.
        const Table source = Identity(entries);
        const Table out = Tuned(source, Adjustments{});
        EXPECT_EQ(out.red, source.red) << entries;
        EXPECT_EQ(out.green, source.green) << entries;
        EXPECT_EQ(out.blue, source.blue) << entries;
    }
}

TEST(TuneModel, BrightnessGainsAndGammaMoveTheEntriesAsTheCurvesSay) {
    const Table source = Identity(256);
    // Point i stands at x = i / 16, not at the index it was sampled from. Entry 128 therefore lies
    // at 128 * 16 / 255 = 8.03 points and reads 128 + 0.03 * 15 = 128.47; times 0.8 that is 102.8,
    // hence 103 where 0.8 * 128 would give 102.
    const struct {
        const char* what;
        Adjustments a;
        int channel;
        std::vector<std::pair<size_t, uint32_t>> entries; // index, value
    } cases[] = {
        {"brightness 0.5 (127.5 rounds away from zero)", {0.5, 0, 1, 1, 1}, 0, {{255, 128}, {128, 64}, {1, 1}, {0, 0}}},
        {"brightness 0.5 on blue as on red", {0.5, 0, 1, 1, 1}, 2, {{255, 128}, {128, 64}, {0, 0}}},
        {"green gain 0.8 (128.47 at entry 128)", {1, 0, 1, 0.8, 1}, 1, {{255, 204}, {128, 103}, {0, 0}}},
        {"red gain leaves green", {1, 0, 0.5, 1, 1}, 1, {{255, 255}, {128, 128}}},
        // About (1/4)^(1 + 1) * 255 = 16 at x = 1/4; the ends stay.
        {"gamma offset +1", {1, 1, 1, 1, 1}, 0, {{0, 0}, {64, 16}, {255, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Table out = Tuned(source, c.a);
        const std::vector<uint32_t>* channels[3] = {&out.red, &out.green, &out.blue};
        for (const auto& [index, value] : c.entries)
            EXPECT_EQ((*channels[c.channel])[index], value) << "entry " << index;
    }
}

TEST(TuneModel, TheTopCheckRefusesAChannelBelowAnEighthOfTheBrightest) {
    const Table source = Identity(256);
    // The boundary case is 0.12: 30.6 rounds to a top of 31, which has to pass beside 255 although
    // an exact eighth is 31.875.
    const struct {
        double blueGain;
        uint32_t blueTop;
        bool passes;
    } cases[] = {{0.1, 26, false}, {0.12, 31, true}, {1.0, 255, true}, {0.0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blueGain);
        const Curves working = Apply(Sample(source), {1, 0, 1, 1, c.blueGain});
        const Table out = Build(working, source.entries, source.scale);
        EXPECT_EQ(out.blue.back(), c.blueTop);
        EXPECT_EQ(PassesTopCheck(working, out), c.passes);
    }
}

TEST(TuneModel, ZeroSamplesAndTopsGiveFiniteLimitsAndStayZero) {
    Table source = Identity(256);
    // The logarithm of 0 is not finite, so this sample must not take part in the exponent limits
    // like the others.
    source.red[SampleIndex(3, 256)] = 0; // an inner sample of 0
    for (uint32_t& v : source.green)     // a dark channel: top 0
        v = 0;
    const Curves curves = Sample(source);
    const ExponentLimits limits = Limits(curves);
    EXPECT_TRUE(std::isfinite(limits.min) && std::isfinite(limits.max));
    EXPECT_LE(limits.min, 1.0);
    EXPECT_GE(limits.max, 1.0);

    for (const Adjustments& a : {Adjustments{}, Adjustments{0.7, -0.4, 1, 1, 1}, Adjustments{1, 2.5, 1, 1, 1}}) {
        SCOPED_TRACE(a.gammaOffset);
        const Curves working = Apply(curves, a);
        EXPECT_EQ(working[0][3], 0.0) << "a zero inner sample stays 0";
        for (int i = 0; i < kPoints; ++i)
            EXPECT_EQ(working[1][i], 0.0) << "a dark channel stays dark";
        for (const Curve& curve : working)
            for (double y : curve)
                EXPECT_TRUE(std::isfinite(y));
    }
    // With neutral values the table follows the straight lines through the zero point (a table of 17 entries
    // has one entry at each point).
    Table points = Identity(kPoints);
    points.red[3] = 0;
    const Table out = Tuned(points, Adjustments{});
    EXPECT_EQ(out.red[2], 2u);
    EXPECT_EQ(out.red[3], 0u);
    EXPECT_EQ(out.red[16], 16u);
}

TEST(TuneModel, TablesAreClampedToTheirScaleNeverWrapped) {
    // A strongly negative exponent lifts inner points far above the top; a curve may even hold non-numbers.
    const Table source = Identity(1024);
    // The exponent 1 - 8 = -7 multiplies a point near half scale by about 128.
    const Table lifted = Tuned(source, {1, -8, 1, 1, 1});
    for (uint32_t v : lifted.red)
        ASSERT_LE(v, 1023u);
    EXPECT_EQ(lifted.red[512], 1023u);

    Curves odd = Sample(Identity(kPoints));
    odd[0][5] = kInf;
    odd[1][5] = kNaN;
    odd[2][5] = -kInf;
    // Larger than uint32_t can hold, so the clamp has to come before the conversion, which is
    // undefined for such a double.
    odd[2][16] = 5e12;
    const Table out = Build(odd, kPoints, 1023);
    EXPECT_EQ(out.red[5], 1023u);
    EXPECT_EQ(out.green[5], 0u);
    EXPECT_EQ(out.blue[5], 0u);
    EXPECT_EQ(out.blue[16], 1023u);
    // Entry 4 falls exactly on point 4. Giving its infinite neighbour a weight of 0 would still
    // compute 0 * infinity, which is not a number, and spoil this entry.
    EXPECT_EQ(out.red[4], 4u);
}

TEST(TuneModel, AdjustmentsAndTablesAreCheckedBeforeUse) {
    const struct {
        Adjustments a;
        bool valid;
    } adjustments[] = {
        {{}, true},
        {{0.5, -0.3, 1, 0.9, 0.8}, true},
        {{kNaN, 0, 1, 1, 1}, false},
        {{1, kInf, 1, 1, 1}, false},
        {{1, 0, 1, -kInf, 1}, false},
        {{1, 0, -0.1, 1, 1}, false},
    };
    for (const auto& c : adjustments)
        EXPECT_EQ(c.a.validate(), c.valid) << c.a.brightness << " " << c.a.gammaOffset << " " << c.a.green;
    EXPECT_FALSE(Adjustments::FromList({1, 0, 1, 1}).has_value());
    ASSERT_TRUE(Adjustments::FromList({0.5, 0.25, 0.9, 0.8, 0.7}).has_value());
    EXPECT_EQ(Adjustments::FromList({0.5, 0.25, 0.9, 0.8, 0.7})->blue, 0.7);

    EXPECT_TRUE(Identity(256).validate().isEmpty());
    Table one = Identity(2);
    one.entries = 1;
    Table shortBlue = Identity(256);
    shortBlue.blue.pop_back();
    Table overScale = Identity(256);
    overScale.red[7] = 256;
    for (const Table* bad : {&one, &shortBlue, &overScale})
        EXPECT_FALSE(bad->validate().isEmpty());

    // The scale is the smallest 2^n - 1 that holds the level, from 255 upwards: 256 needs nine
    // bits and gives 511.
    const std::pair<uint64_t, int64_t> scales[] = {{0, 255},     {255, 255},     {256, 511},
                                                   {1023, 1023}, {65535, 65535}, {65536, 131071}};
    for (const auto& [level, scale] : scales)
        EXPECT_EQ(FullScaleFor(level), scale) << level;
}

} // namespace
