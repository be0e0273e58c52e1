// Whether a run reached its target white and luminance by its own last readings, and the words for a miss.
#include "calibrator/measure/TargetReached.h"

#include "bench/CalibrationCheck.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/CorrectionMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

XYZColor At(double x, double y, double Y) { return ColorSpaces::xyY2XYZ({x, y, Y}); }

const XYZColor kAim = At(0.3127, 0.3290, 160.0); // a native white read before the correction

// Readings spread alternately either side of the white by `share` of the noise the engine takes readings to carry
// (ReadingSigma), n of them.
std::vector<XYZColor> Spread(const XYZColor& white, int n, double share = 1.0) {
    std::vector<XYZColor> out;
    for (int i = 0; i < n; ++i) {
        const double s = (i % 2 == 0 ? 1.0 : -1.0) * share;
        out.push_back({white.X + s * lutrix::correction::ReadingSigma(white.X),
                       white.Y - s * lutrix::correction::ReadingSigma(white.Y),
                       white.Z + s * lutrix::correction::ReadingSigma(white.Z)});
    }
    return out;
}

// A white is missed where the mean of enough readings of it (and of the native white it aims at, where the run read
// that) lies further from the aim than the tolerance and their noise together; never on fewer readings, however far
// out. It is in doubt, and the run reads it again, where their mean lies beyond the tolerance less a fifth of their
// noise without telling a miss; a white whose readings put it nearer is reached, however few they are.
TEST(TargetReached, MissesOnlyOnEnoughReadingsBeyondTheToleranceAndTheirNoise) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const XYZColor on = At(0.3127, 0.3290, 159.0);
    const XYZColor off05 = At(0.3127 + 0.0007, 0.3290, 159.0); // about 0.5 Delta E 2000 from the aim
    const XYZColor off09 = At(0.3127 + 0.0012, 0.3290, 159.0); // about 0.9
    const XYZColor off12 = At(0.3127 + 0.0015, 0.3290, 159.0); // about 1.2
    const XYZColor off2 = At(0.3127 + 0.0024, 0.3290, 159.0);  // about 1.8
    const XYZColor off4 = At(0.3127 + 0.0065, 0.3290, 159.0);  // about 4
    // A native white read 17 times by an instrument quieter than the engine takes readings to be.
    const std::vector<XYZColor> quietNatives = Spread(kAim, 17, 0.5);
    const auto times = [](const XYZColor& white, int n) { return std::vector<XYZColor>(size_t(n), white); };
    struct Case {
        const char* what;
        std::vector<XYZColor> readings;
        XYZColor aim;
        int aimReadings;                // the aim read this many times, at the engine's noise
        std::vector<XYZColor> aimsRead; // or: the aim's own readings (then aim and aimReadings unused)
        double target;
        bool whiteMissed, inDoubt, luminanceMissed;
    } cases[] = {
        {"on the aim by one reading", {on}, kAim, 0, {}, 159.0, false, false, false},
        {"0.5 off by one reading", {off05}, kAim, 0, {}, 159.0, false, false, false},
        {"0.9 off by one reading: within a fifth of its noise of the tolerance",
         {off09},
         kAim,
         0,
         {},
         159.0,
         false,
         true,
         false},
        {"2 off by one reading", {off2}, kAim, 0, {}, 159.0, false, true, false},
        {"4 off by one reading: one reading never tells a miss", {off4}, kAim, 0, {}, 159.0, false, true, false},
        {"4 off by four readings", Spread(off4, 4), kAim, 0, {}, 159.0, false, true, false},
        {"4 off by one reading from a native white read once", {off4}, kAim, 1, {}, 159.0, false, true, false},
        {"on the aim by 17 readings", Spread(on, 17), kAim, 0, {}, 159.0, false, false, false},
        {"0.5 off by 17 readings", Spread(off05, 17), kAim, 0, {}, 159.0, false, false, false},
        {"1.2 off by 17 readings: beyond the tolerance by less than their noise",
         Spread(off12, 17),
         kAim,
         0,
         {},
         159.0,
         false,
         true,
         false},
        {"2 off by 17 readings", Spread(off2, 17), kAim, 0, {}, 159.0, true, false, false},
        {"2 off by 17 readings from a native white read once, its noise taken at the engine's",
         Spread(off2, 17),
         kAim,
         1,
         {},
         159.0,
         false,
         true,
         false},
        {"2 off by 17 readings from a native white read 17 times",
         Spread(off2, 17),
         kAim,
         17,
         {},
         159.0,
         true,
         false,
         false},
        {"0.5 off by 17 readings from a native white read once",
         Spread(off05, 17),
         kAim,
         1,
         {},
         159.0,
         false,
         false,
         false},
        {"1.2 off by 17 quiet readings, the native white's noise taken at the engine's",
         Spread(off12, 17, 0.5),
         kAim,
         17,
         {},
         159.0,
         false,
         true,
         false},
        {"1.2 off by 17 quiet readings, the native white's noise by its own readings' spread", Spread(off12, 17, 0.5),
         XYZColor{}, 0, quietNatives, 159.0, true, false, false},
        {"on the native white by 17 readings, from its own readings", Spread(on, 17), XYZColor{}, 0, quietNatives,
         159.0, false, false, false},
        {"4 off by 17 readings from the run's one reading of the native white",
         Spread(off4, 17),
         XYZColor{},
         0,
         {kAim},
         159.0,
         false,
         true,
         false},
        {"4 off by 17 readings from four readings of the native white", Spread(off4, 17), XYZColor{}, 0,
         Spread(kAim, 4), 159.0, false, true, false},
        {"1.2 off by five readings without spread", times(off12, 5), kAim, 0, {}, 159.0, true, false, false},
        {"0.9 off by five readings without spread", times(off09, 5), kAim, 0, {}, 159.0, false, false, false},
        {"1.2 off by five readings without spread from five without spread of the native white", times(off12, 5),
         XYZColor{}, 0, times(kAim, 5), 159.0, true, false, false},
        {"luminance just inside the brightness window",
         Spread(At(0.3127, 0.3290, 159.0 * 0.961), 17),
         kAim,
         0,
         {},
         159.0,
         false,
         false,
         false},
        {"luminance short by more than the window",
         Spread(At(0.3127, 0.3290, 152.3), 17),
         kAim,
         0,
         {},
         159.0,
         false,
         false,
         true},
        {"luminance short by more than the window by one reading",
         {At(0.3127, 0.3290, 152.3)},
         kAim,
         0,
         {},
         159.0,
         false,
         false,
         true},
        {"luminance above by more than the window",
         Spread(At(0.3127, 0.3290, 159.0 * 1.05), 17),
         kAim,
         0,
         {},
         159.0,
         false,
         false,
         true},
        {"no luminance target", {At(0.3127, 0.3290, 100.0)}, kAim, 0, {}, -1.0, false, false, false},
        {"luminance target not a number", {At(0.3127, 0.3290, 100.0)}, kAim, 0, {}, nan, false, false, false},
        {"no aim white (never read)", {At(0.3500, 0.3290, 150.0)}, XYZColor{}, 0, {}, 159.0, false, false, true},
        {"no reading", {}, kAim, 0, {}, 159.0, false, false, false},
        {"corrected white unmeasured", {XYZColor{-1.0, -1.0, -1.0}}, kAim, 0, {}, 159.0, false, false, false},
        {"readings not numbers or infinite left out: one usable is left",
         {XYZColor{nan, 150.0, 150.0}, off4, XYZColor{inf, 150.0, 150.0}, XYZColor{150.0, inf, 150.0},
          XYZColor{150.0, 150.0, -inf}},
         kAim,
         0,
         {},
         159.0,
         false,
         true,
         false},
        {"readings not numbers left out: five usable are left",
         [&] {
             std::vector<XYZColor> r = times(off2, 5);
             r.insert(r.begin() + 2, {XYZColor{nan, nan, nan}, XYZColor{inf, inf, inf}});
             return r;
         }(),
         kAim,
         0,
         {},
         159.0,
         true,
         false,
         false},
        {"native white readings not numbers left out: one usable is left",
         times(off2, 5),
         XYZColor{},
         0,
         {kAim, XYZColor{nan, 150.0, 150.0}, XYZColor{inf, 150.0, 150.0}, XYZColor{nan, nan, nan},
          XYZColor{150.0, nan, 150.0}},
         159.0,
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        const targetreached::Judgement j = c.aimsRead.empty()
                                               ? targetreached::Judge(c.readings, c.aim, c.target, c.aimReadings)
                                               : targetreached::Judge(c.readings, c.aimsRead, c.target);
        EXPECT_EQ(j.whiteMissed, c.whiteMissed) << c.what << ": " << j.whiteDE00 << " ~ " << j.whiteNoise;
        EXPECT_EQ(targetreached::WhiteInDoubt(j), c.inDoubt) << c.what << ": " << j.whiteDE00 << " ~ " << j.whiteNoise;
        EXPECT_EQ(j.luminanceMissed, c.luminanceMissed) << c.what;
        EXPECT_EQ(targetreached::Sentences(j).isEmpty(), !c.whiteMissed && !c.luminanceMissed) << c.what;
    }
}

// The white's figure is the accuracy check's: Delta E 2000 of the reached white against the aim's chromaticity at
// the reached luminance.
TEST(TargetReached, TellsWhatWasMissedWithTheFigures) {
    const XYZColor reached = At(0.3060, 0.3380, 152.3);
    const targetreached::Judgement j = targetreached::Judge(std::vector<XYZColor>(5, reached), kAim, 159.0, 0);
    ASSERT_TRUE(j.whiteMissed && j.luminanceMissed);
    const XYZColor neutral = calibrationcheck::Neutral(kAim, reached.Y);
    EXPECT_NEAR(j.whiteDE00, calibrationcheck::DeltaE00(reached, neutral, neutral), 1e-9);
    EXPECT_GT(j.whiteDE00, 3.0);
    const QStringList words = targetreached::Sentences(j);
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(words[0], QStringLiteral("The calibration did not reach its target:"));
    EXPECT_EQ(words[1], QStringLiteral("The white reached is %1 \u0394E00 from the target white.")
                            .arg(QString::number(j.whiteDE00, 'f', 1)));
    EXPECT_EQ(words[2], QStringLiteral("The luminance reached is 152.3 cd/m\u00B2, 4.2 % short of the target of 159 "
                                       "cd/m\u00B2."));

    const QStringList above = targetreached::Sentences(targetreached::Judge(At(0.3127, 0.3290, 126.0), kAim, 120.0));
    ASSERT_EQ(above.size(), 2);
    EXPECT_EQ(above[1], QStringLiteral("The luminance reached is 126.0 cd/m\u00B2, 5.0 % above the target of 120 "
                                       "cd/m\u00B2."));
    const QStringList fraction = targetreached::Sentences(targetreached::Judge(At(0.3127, 0.3290, 140.0), kAim, 150.5));
    ASSERT_EQ(fraction.size(), 2);
    EXPECT_TRUE(fraction[1].endsWith(QStringLiteral("7.0 % short of the target of 150.5 cd/m\u00B2.")))
        << fraction[1].toStdString();

    // A display that gives no more at the white aimed at says so; one above its target has no most to tell.
    targetreached::Judgement most;
    most.luminanceMissed = most.luminanceAtMost = true;
    most.luminance = 233.2;
    most.target = 320.0;
    EXPECT_EQ(targetreached::Sentences(most).value(1),
              QStringLiteral("The luminance reached is 233.2 cd/m\u00B2, the most this display gives at the target "
                             "white, 27.1 % short of the target of 320 cd/m\u00B2."));
    most.luminance = 336.0;
    EXPECT_EQ(targetreached::Sentences(most).value(1),
              QStringLiteral("The luminance reached is 336.0 cd/m\u00B2, 5.0 % above the target of 320 cd/m\u00B2."));
}

} // namespace
