#include "plugins/lutrix/Colorimetry.h"
#include "plugins/lutrix/CorrectionKernel.h"
#include "plugins/lutrix/CorrectionRefine.h"
#include "plugins/lutrix/DarkEnd.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/RampLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

using lutrix::Vec3;
using lutrix::correction::CorrectionInputs;
using lutrix::correction::DarkLevelsToRead;
using lutrix::correction::Kind;

using Tone = std::function<double(double)>;

Tone Power(double gamma) {
    return [gamma](double s) { return std::pow(s, gamma); };
}
// Light from a raised black: nearly straight near black, steeper above.
Tone Offset(double gamma, double offset) {
    return [=](double s) {
        const double low = std::pow(offset / (1.0 + offset), gamma);
        return (std::pow((s + offset) / (1.0 + offset), gamma) - low) / (1.0 - low);
    };
}
// Light that sets in only above a drive toe.
Tone Toe(double gamma, double toe) {
    return [=](double s) { return std::pow(std::max(0.0, (s - toe) / (1.0 - toe)), gamma); };
}

// Light that stays almost flat from 90 % to 95 % drive and then rises steeply to full drive.
Tone FlatTop() {
    return [](double s) {
        if (s <= 0.9)
            return 0.75 * std::pow(s / 0.9, 2.25);
        if (s <= 0.95)
            return 0.75 + 0.1 * (s - 0.9);
        return 0.755 + 0.245 * std::pow((s - 0.95) / 0.05, 1.5);
    };
}

// Light that sets in above a toe at 3 % drive and above 90 % bends smoothly under the power law, to 6 % under it at
// full drive (a gentle shoulder, no flat stretch).
Tone GentleShoulder() {
    return [](double s) {
        auto light = [](double v) {
            const double w = std::max(0.0, (v - 0.9) / 0.1);
            return std::pow(std::max(0.0, (v - 0.03) / 0.97), 2.3) * (1.0 - 0.06 * w * w * w);
        };
        return light(s) / light(1.0);
    };
}

// Three channels of one tone form (or green of its own) over a black, additive but for a loss of red and green as a
// pair, pair * m * o_r o_g of each with m = sqrt(o_r o_g) (o the outputs), read with a seeded noise of the size the
// correction expects (or none).
struct Panel {
    Tone tone;
    double noise = 1.0;
    std::mt19937 random{11};
    XYZColor black{0.20, 0.21, 0.26};
    double pair = 0.0;
    Tone green{}; // green's own tone, where it differs
    static constexpr double kPeak[3] = {50.0, 150.0, 16.0};

    XYZColor Emit(double r, double g, double b) const {
        const double xy[3][2] = {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
        const double* peak = kPeak;
        const double d[3] = {r, g, b};
        const double pairLoss = pair * std::pow(tone(std::clamp(r, 0.0, 1.0)) * tone(std::clamp(g, 0.0, 1.0)), 1.5);
        XYZColor out = black;
        for (int c = 0; c < 3; ++c) {
            const Tone& own = c == 1 && green ? green : tone;
            const double y = peak[c] * own(std::clamp(d[c], 0.0, 1.0)) * (c < 2 ? 1.0 - pairLoss : 1.0);
            out.X += y * xy[c][0] / xy[c][1];
            out.Y += y;
            out.Z += y * (1.0 - xy[c][0] - xy[c][1]) / xy[c][1];
        }
        return out;
    }
    XYZColor Read(int r, int g, int b) {
        std::normal_distribution<double> n(0.0, 1.0);
        const XYZColor c = Emit(r / 255.0, g / 255.0, b / 255.0);
        auto noisy = [&](double v) { return v + noise * (0.002 * v * n(random) + 0.002 * n(random)); };
        return {noisy(c.X), noisy(c.Y), noisy(c.Z)};
    }
    std::vector<XYZColor> Ramp(int r, int g, int b) {
        std::vector<XYZColor> ramp;
        for (int i = 0; i < 16; ++i) {
            const int level = int(lutrix::RampLevel(i, 15));
            ramp.push_back(Read(level * r, level * g, level * b));
        }
        return ramp;
    }
};

CorrectionInputs Measure(Panel& panel, Kind kind = Kind::GrayBalanced, bool nativeWhite = false) {
    CorrectionInputs in;
    in.kind = kind;
    in.gamma = 2.2;
    in.nativeWhite = nativeWhite;
    const Vec3 w = lutrix::colorimetry::BlackBodyWhite(6500);
    in.white = {w[0], w[1], w[2]};
    in.black = panel.Read(0, 0, 0);
    in.primaries = std::array<XYZColor, 3>{panel.Read(255, 0, 0), panel.Read(0, 255, 0), panel.Read(0, 0, 255)};
    // The gray kind reads no channel ramps.
    if (kind != Kind::Gray)
        in.channels = {panel.Ramp(1, 0, 0), panel.Ramp(0, 1, 0), panel.Ramp(0, 0, 1)};
    in.gray = panel.Ramp(1, 1, 1);
    return in;
}

// The readings the inputs ask for, read off the panel (by the gray kind on its gray ramp alone).
void ReadDark(Panel& panel, CorrectionInputs& in, const std::vector<int>& levels) {
    in.darkLevels = levels;
    for (int level : levels) {
        if (in.kind != Kind::Gray) {
            in.darkChannels[0].push_back(panel.Read(level, 0, 0));
            in.darkChannels[1].push_back(panel.Read(0, level, 0));
            in.darkChannels[2].push_back(panel.Read(0, 0, level));
        }
        in.darkGray.push_back(panel.Read(level, level, level));
    }
}

// Readings between the ramps' first records are asked for where the light near black runs above the others'
// continuation (an offset foot), halfway from black to the first record (15) and from it to the second (31); and
// where the light near white stays flat before a steep rise, halfway between the fourth- and third-to-last records
// (207, 223) and at the quarters between the last three (223, 239, 255), by the gray kind too, from its gray ramp
// alone (it reads nothing near black), also where the ramp is read through a green top a little into its steep rise
// (the gray shows less of it than a channel ramp would), and by the kinds with channel ramps, where the white may lie
// in the upper half of the light between the last two records (no luminance target, or one above the middle of the last
// two gray records'), halfway, 7/8 and 15/16 of the way between them as well; for the native white, where the grays
// show a loss between two channels that grows with their level, at 5/8 and 7/8 of the way between the last two records
// (239, 255), by the kinds that read channel ramps; a power law and a toe ask for none, in the noise of every seed, and
// a toe with a gentle shoulder above 90 % drive none where the white lies low between the last two records, and those
// of the steep rise where it may lie high; a power law read with far more noise than expected none (the departures
// count against the run's own spread of them).
TEST(DarkEnd, LevelsAreAskedForWhereTheFirstRecordRunsAboveTheFit) {
    const std::vector<int> nearWhite{215, 227, 235, 243, 251}, pairLoss{249, 253},
        steepRise{215, 227, 235, 243, 247, 251, 253, 254};
    const struct {
        const char* name;
        Tone tone;
        std::vector<int> levels;
        Kind kind = Kind::GrayBalanced;
        double pair = 0.0;
        bool nativeWhite = false;
        // Of the flat top's 216 cd/m2, 163 at its next-to-last record: 190 between; of the gentle shoulder's 216, 194
        // at its next-to-last record: 205 between.
        double luminance = -1.0;
        Tone green = {};    // green's own tone, where it differs
        double noise = 1.0; // of the readings, in multiples of what the correction expects
    } cases[] = {
        {"native white, power law", Power(2.2), {}, Kind::GrayBalanced, 0.0, true},
        {"native white, pair loss", Power(2.2), pairLoss, Kind::GrayBalanced, 0.05, true},
        {"native white, pair loss, per-channel kind", Power(2.2), pairLoss, Kind::PerChannel, 0.05, true},
        {"native white, pair loss, gray kind", Power(2.2), {}, Kind::Gray, 0.05, true},
        {"target white, pair loss", Power(2.2), {}, Kind::GrayBalanced, 0.05, false},
        {"power law", Power(2.2), {}},
        {"steep power law", Power(2.6), {}},
        {"offset", Offset(2.5, 0.08), {7, 23}},
        {"toe", Toe(2.2, 0.07), {}},
        {"flat stretch near white", FlatTop(), steepRise},
        {"flat stretch near white, per-channel kind", FlatTop(), steepRise, Kind::PerChannel},
        {"flat stretch near white, luminance high between the last two records", FlatTop(), steepRise,
         Kind::GrayBalanced, 0.0, false, 200.0},
        {"flat stretch near white, luminance low between the last two records", FlatTop(), nearWhite,
         Kind::GrayBalanced, 0.0, false, 175.0},
        {"gentle shoulder, luminance low between the last two records",
         GentleShoulder(),
         {},
         Kind::GrayBalanced,
         0.0,
         false,
         175.0},
        {"gentle shoulder, per-channel kind, luminance low", GentleShoulder(), {}, Kind::PerChannel, 0.0, false, 175.0},
        {"gentle shoulder, no luminance target", GentleShoulder(), steepRise},
        {"power law read with eight times the noise expected",
         Power(2.2),
         {},
         Kind::GrayBalanced,
         0.0,
         false,
         -1.0,
         Tone{},
         8.0},
        {"gentle shoulder, luminance high between the last two records", GentleShoulder(), steepRise,
         Kind::GrayBalanced, 0.0, false, 212.0},
        {"gray kind, power law", Power(2.2), {}, Kind::Gray},
        {"gray kind, offset", Offset(2.5, 0.08), {}, Kind::Gray},
        {"gray kind, flat stretch near white", FlatTop(), nearWhite, Kind::Gray},
        {"gray kind, read through a green top a little into its steep rise", Power(2.2), nearWhite, Kind::Gray, 0.0,
         false, -1.0, [](double s) { return FlatTop()(0.9825 * s) / FlatTop()(0.9825); }},
    };
    for (const auto& c : cases)
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            Panel panel{c.tone, c.noise};
            panel.pair = c.pair;
            panel.green = c.green;
            panel.random.seed(seed);
            CorrectionInputs in = Measure(panel, c.kind, c.nativeWhite);
            in.whiteLuminance = c.luminance;
            ASSERT_FALSE(in.Validate()) << in.Validate()->what;
            EXPECT_EQ(DarkLevelsToRead(in), c.levels);
        }
}

// The residual in noise deviations, read noiselessly: about nil for a plain power law and for a toe (no light at
// the first record, none continued to it), far above the limit for an offset foot; 0 where there is nothing to fit.
TEST(DarkEnd, ResidualOfTheFirstRecord) {
    auto residual = [](const Tone& tone) {
        Panel panel{tone, 0.0};
        const std::vector<XYZColor> ramp = panel.Ramp(0, 1, 0);
        return lutrix::correction::DarkResidual(lutrix::correction::MakeRamp(ramp), panel.Read(0, 0, 0).Y);
    };
    EXPECT_LT(std::abs(residual(Power(2.2))), 1.0);
    EXPECT_GT(residual(Offset(2.5, 0.08)), 2.0 * lutrix::correction::kDarkResidualLimit);
    EXPECT_LT(std::abs(residual(Toe(2.2, 0.07))), 1.0);
    // The next-to-last record: within the noise on a power law, far off on a flat stretch before a steep rise.
    auto top = [](const Tone& tone) {
        Panel panel{tone, 0.0};
        const std::vector<XYZColor> ramp = panel.Ramp(0, 1, 0);
        return lutrix::correction::TopResidual(lutrix::correction::MakeRamp(ramp), panel.Read(0, 0, 0).Y);
    };
    EXPECT_LT(std::abs(top(Power(2.2))), 1.0);
    EXPECT_GT(std::abs(top(FlatTop())), 2.0 * lutrix::correction::kTopResidualLimit);
    Panel flat{[](double) { return 0.0; }, 0.0};
    const std::vector<XYZColor> dark = flat.Ramp(1, 0, 0);
    EXPECT_EQ(lutrix::correction::DarkResidual(lutrix::correction::MakeRamp(dark), 0.2), 0.0);
    const std::vector<XYZColor> three(dark.begin(), dark.begin() + 3);
    EXPECT_EQ(lutrix::correction::DarkResidual(lutrix::correction::MakeRamp(three), 0.2), 0.0);
    EXPECT_EQ(lutrix::correction::TopResidual(lutrix::correction::MakeRamp(three), 0.2), 0.0);
}

// Inputs that cannot take the readings ask for none: the gray kind near black (no channel ramps), a gray ramp read
// through the white-point LUT or through straight-ramp tops below full (the readings are taken on the linear LUT), dark
// readings already handed over, and inputs that carry no correction.
TEST(DarkEnd, NoLevelsWhereTheReadingsWouldNotPair) {
    const struct {
        const char* name;
        std::function<void(CorrectionInputs&)> change;
    } cases[] = {
        {"gray kind", [](CorrectionInputs& in) { in.kind = Kind::Gray; }},
        {"through the white point",
         [](CorrectionInputs& in) {
             in.grayThroughWhitePoint = true;
             in.whitePointTops = Vec3{1.0, 0.9, 0.8};
         }},
        {"ramp tops",
         [](CorrectionInputs& in) {
             in.grayRampTops = {1.0, 0.95, 0.9};
         }},
        {"already read",
         [](CorrectionInputs& in) {
             in.darkLevels = {7, 23};
         }},
        {"black not a number", [](CorrectionInputs& in) { in.black.Y = NAN; }},
        {"short ramps",
         [](CorrectionInputs& in) {
             for (std::vector<XYZColor>* ramp : {&in.gray, &in.channels[0], &in.channels[1], &in.channels[2]})
                 ramp->resize(3);
         }},
    };
    Panel panel{Offset(2.5, 0.08)};
    const CorrectionInputs measured = Measure(panel);
    ASSERT_FALSE(DarkLevelsToRead(measured).empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CorrectionInputs in = measured;
        c.change(in);
        EXPECT_TRUE(DarkLevelsToRead(in).empty());
    }
}

TEST(DarkEnd, ReadingsMergeIntoTheRampByDrive) {
    // Records at levels 84, 169 and 254.
    const std::vector<XYZColor> records{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    const lutrix::correction::Ramp ramp = lutrix::correction::MakeRamp(records);
    const lutrix::correction::Ramp merged =
        lutrix::correction::WithDark(ramp, {40, 100}, {XYZColor{9, 9, 9}, XYZColor{8, 8, 8}});
    const std::vector<double> levels{40, 84, 100, 169, 254}, luminances{9, 1, 8, 2, 3};
    ASSERT_EQ(merged.u.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_DOUBLE_EQ(merged.u[i], levels[i] / 255.0);
        EXPECT_EQ(merged.xyz[i][1], luminances[i]);
    }
    // Readings that do not pair with their levels leave the ramp as it was.
    EXPECT_EQ(lutrix::correction::WithDark(ramp, {40}, {}).u, ramp.u);
}

// The readings bring the correction's grays at the end they were read at to the target tone, read noiselessly: the
// light above black of the levels up to 10 % on an offset response, and of those from 80 % to 95 % on a flat
// stretch before a steep rise to full drive (of the gray kind too, its gray ramp read alone), comes closer to what
// gamma 2.2 asks, by a clear margin; what is kept of the channels (the response at the records' own levels) keeps
// the ramps' record count.
TEST(DarkEnd, ReadingsBringTheGraysAtTheirEndToTheTarget) {
    const struct {
        const char* name;
        Tone tone;
        Kind kind;
        std::vector<double> levels;
    } cases[] = {
        {"offset, near black", Offset(2.5, 0.08), Kind::GrayBalanced, {0.03, 0.05, 0.07, 0.1}},
        {"flat stretch, near white", FlatTop(), Kind::GrayBalanced, {0.8, 0.85, 0.9, 0.95}},
        {"flat stretch, gray kind", FlatTop(), Kind::Gray, {0.8, 0.85, 0.9, 0.95}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel{c.tone, 0.0};
        CorrectionInputs in = Measure(panel, c.kind);
        in.lutSize = 1024;
        const lutrix::correction::Correction without = lutrix::correction::Correct(in);
        ASSERT_EQ(without.code, 0) << without.what;
        ReadDark(panel, in, DarkLevelsToRead(in));
        ASSERT_FALSE(in.darkLevels.empty());
        const lutrix::correction::Correction with = lutrix::correction::Correct(in);
        ASSERT_EQ(with.code, 0) << with.what;
        if (c.kind != Kind::Gray) {
            for (const std::vector<double>& kept : with.channelResponse)
                EXPECT_EQ(kept.size(), 16u);
        }

        auto toneError = [&](const lutrix::correction::Correction& correction) {
            const double black = panel.Emit(0, 0, 0).Y;
            const std::array<std::vector<double>, 3>& t = correction.tables;
            auto shown = [&](double v) {
                const size_t i = size_t(std::lround(v * 1023.0));
                return panel.Emit(t[0][i], t[1][i], t[2][i]).Y - black;
            };
            const double white = shown(1.0);
            double worst = 0.0;
            for (double v : c.levels)
                worst = std::max(worst, std::abs(std::log(shown(v) / white / std::pow(v, 2.2))));
            return worst;
        };
        EXPECT_LT(toneError(with), 0.5 * toneError(without));
    }
}

// An 8-bit panel whose green stays flat from 90 % to 95 % drive and then rises steeply, where one code of green moves
// a bright gray by about 2 %, more than the next codes of red and blue can balance: the gray-balanced correction's
// grays on that rise (table entries 230 to 254) stay within 0.6 of the target white's colour, read noiselessly,
// rather than a fraction of that step nearer their luminance with a colour over a unit off.
TEST(DarkEnd, GraysOnASteepRiseToFullDriveKeepTheirColour) {
    Panel panel{Power(2.2), 0.0};
    panel.green = FlatTop();
    CorrectionInputs in = Measure(panel);
    in.outputBits = 8;
    in.lutSize = 256;
    ReadDark(panel, in, DarkLevelsToRead(in));
    const lutrix::correction::Correction correction = lutrix::correction::Correct(in);
    ASSERT_EQ(correction.code, 0) << correction.what;
    const Vec3 unit = lutrix::colorimetry::BlackBodyWhite(6500);
    const std::array<std::vector<double>, 3>& t = correction.tables;
    const double whiteY = panel.Emit(t[0].back(), t[1].back(), t[2].back()).Y;
    auto neutral = [&](double y) { return Vec3{unit[0] / unit[1] * y, y, unit[2] / unit[1] * y}; };
    double worst = 0.0;
    for (size_t i = 230; i < 255; ++i) {
        const XYZColor shown = panel.Emit(t[0][i], t[1][i], t[2][i]);
        const double difference =
            lutrix::correction::LevelDifference({shown.X, shown.Y, shown.Z}, neutral(shown.Y), neutral(whiteY), 0.0);
        worst = std::max(worst, difference);
    }
    EXPECT_LT(worst, 0.6);
}

// On an offset response under a strong black tinted away from the white (1.5 cd/m2, reddish or bluish), the
// gray-balanced correction's 5 % gray with the dark end read is as near the neutral as anything the panel shows at
// its luminance (the neutral itself is out of reach there), read noiselessly: the best of a grid of the panel's own
// drives at that luminance.
TEST(DarkEnd, ReadDarkEndTakesTheNearestColourThePanelShows) {
    const struct {
        const char* name;
        double x, y; // the black's chromaticity
    } cases[] = {{"reddish black", 0.340, 0.300}, {"bluish black", 0.260, 0.300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel{Offset(2.5, 0.08), 0.0};
        panel.black = {1.5 * c.x / c.y, 1.5, 1.5 * (1.0 - c.x - c.y) / c.y};
        CorrectionInputs in = Measure(panel);
        in.nativeWhite = true;
        in.lutSize = 256;
        ReadDark(panel, in, DarkLevelsToRead(in));
        ASSERT_FALSE(in.darkLevels.empty());
        const lutrix::correction::Correction correction = lutrix::correction::Correct(in);
        ASSERT_EQ(correction.code, 0) << correction.what;

        const XYZColor white = panel.Emit(1, 1, 1);
        auto fromNeutral = [&](const XYZColor& seen) {
            const Vec3 neutral{white.X / white.Y * seen.Y, seen.Y, white.Z / white.Y * seen.Y};
            return lutrix::correction::LevelDifference({seen.X, seen.Y, seen.Z}, neutral, {white.X, white.Y, white.Z},
                                                       0.0);
        };
        const std::array<std::vector<double>, 3>& t = correction.tables;
        const XYZColor gray5 = panel.Emit(t[0][13], t[1][13], t[2][13]);
        // Shares of the light above black over a grid, each channel's drive found by bisection on its tone.
        const double above = gray5.Y - panel.black.Y;
        double best = HUGE_VAL;
        constexpr int kSteps = 60;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; i + j <= kSteps; ++j) {
                const double share[3] = {double(i) / kSteps, double(j) / kSteps, double(kSteps - i - j) / kSteps};
                double d[3];
                for (int k = 0; k < 3; ++k) {
                    double lo = 0.0, hi = 1.0;
                    for (int step = 0; step < 50; ++step) {
                        const double mid = 0.5 * (lo + hi);
                        (Panel::kPeak[k] * panel.tone(mid) < share[k] * above ? lo : hi) = mid;
                    }
                    d[k] = 0.5 * (lo + hi);
                }
                best = std::min(best, fromNeutral(panel.Emit(d[0], d[1], d[2])));
            }
        EXPECT_GT(best, 1.0);
        EXPECT_LT(fromNeutral(gray5), best + 0.05);
    }
}

// Dark readings that cannot be taken as such refuse the correction with a reason, as a broken ramp does.
TEST(DarkEnd, BrokenReadingsAreRefused) {
    const struct {
        const char* name;
        std::function<void(CorrectionInputs&)> change;
    } cases[] = {
        {"a ramp short", [](CorrectionInputs& in) { in.darkChannels[1].pop_back(); }},
        {"gray short", [](CorrectionInputs& in) { in.darkGray.pop_back(); }},
        {"level outside", [](CorrectionInputs& in) { in.darkLevels[1] = 255; }},
        {"level zero", [](CorrectionInputs& in) { in.darkLevels[0] = 0; }},
        {"levels falling", [](CorrectionInputs& in) { std::swap(in.darkLevels[0], in.darkLevels[1]); }},
        {"not a number", [](CorrectionInputs& in) { in.darkChannels[2][0].Z = NAN; }},
        {"infinite", [](CorrectionInputs& in) { in.darkGray[1].X = std::numeric_limits<double>::infinity(); }},
        {"below zero", [](CorrectionInputs& in) { in.darkChannels[0][0].Y = -1.0; }},
    };
    Panel panel{Offset(2.5, 0.08)};
    CorrectionInputs measured = Measure(panel);
    ReadDark(panel, measured, {7, 23});
    ASSERT_EQ(lutrix::correction::Correct(measured).code, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CorrectionInputs in = measured;
        c.change(in);
        const lutrix::correction::Correction out = lutrix::correction::Correct(in);
        EXPECT_EQ(out.code, lutrix::kErrorCorrectionBadSamples);
        EXPECT_FALSE(out.what.empty());
    }
}

} // namespace
