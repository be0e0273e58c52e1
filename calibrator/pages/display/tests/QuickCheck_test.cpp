#include "calibrator/pages/display/QuickCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using QuickCheck::Mark;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const XYZColor kD65{95.05, 100.0, 108.9};
const XYZColor kLessBlue{95.05, 100.0, 80.0}; // Delta E 1.8 by the check's measure

// A laptop in program mode 2 whose check matches its target exactly: gamma 2.2, the D65 white, 120 cd/m2.
QuickCheck::Inputs Matching() {
    QuickCheck::Inputs in;
    in.measuredGamma = 2.2;
    in.measuredWhite = kD65;
    in.measuredLuminance = 120;
    in.targetGamma = 2.2;
    in.targetWhite = kD65;
    in.targetKelvin = 6500;
    in.targetLuminance = 120;
    in.luminanceMode = 1;
    in.monitorType = 3;
    in.programMode = 2;
    in.curveName = QStringLiteral("Film");
    return in;
}

struct Case {
    const char* what;
    std::function<void(QuickCheck::Inputs&)> change;
    Mark gamma, white, brightness;
    const char* currentGamma;
    const char* targetGamma;
    const char* currentBrightness;
    const char* targetBrightness;
};

TEST(QuickCheckEvaluation, MarksAndTextsFollowTheLimits) {
    const Mark P = Mark::Pass, F = Mark::Fail, N = Mark::None;
    const Case cases[] = {
        {"all matching", [](auto&) {}, P, P, P, "2.2", "2.2", "120.0", "120.0"},
        // The current column shows what was measured, also when it passes.
        {"gamma 2.1 passes", [](auto& in) { in.measuredGamma = 2.1; }, P, P, P, "2.1", "2.2", "120.0", "120.0"},
        {"gamma 1.9 fails", [](auto& in) { in.measuredGamma = 1.9; }, F, P, P, "1.9", "2.2", "120.0", "120.0"},
        {"gamma 2.4 lies within", [](auto& in) { in.measuredGamma = 2.4; }, P, P, P, "2.4", "2.2", "120.0", "120.0"},
        {"gamma 2.0 lies beyond", [](auto& in) { in.measuredGamma = 2.0; }, F, P, P, "2.0", "2.2", "120.0", "120.0"},
        {"do not adjust", [](auto& in) { in.measuredGamma = 1.7, in.targetGamma = 0; }, P, P, P, "1.7", "1.7", "120.0",
         "120.0"},
        {"tone curve", [](auto& in) { in.measuredGamma = 1.7, in.targetGamma = -1; }, P, P, P, "1.7", "1.7", "120.0",
         "120.0"},
        {"white off", [](auto& in) { in.measuredWhite = kLessBlue; }, P, F, P, "2.2", "2.2", "120.0", "120.0"},
        {"white off, native target", [](auto& in) { in.measuredWhite = kLessBlue, in.targetKelvin = -1; }, P, N, P,
         "2.2", "2.2", "120.0", "120.0"},
        {"black white reading",
         [](auto& in) {
             in.measuredWhite = {0, 0, 0};
         },
         P, F, P, "2.2", "2.2", "120.0", "120.0"},
        {"luminance at the tolerance", [](auto& in) { in.measuredLuminance = 132; }, P, P, P, "2.2", "2.2", "132.0",
         "120.0"},
        {"luminance beyond", [](auto& in) { in.measuredLuminance = 132.1; }, P, P, F, "2.2", "2.2", "132.1", "120.0"},
        // Program mode 1 tests its luminance target too.
        {"mode 1 tests luminance", [](auto& in) { in.programMode = 1, in.measuredLuminance = 150; }, P, P, F, "2.2",
         "2.2", "150.0", "120.0"},
        {"mode 0 has no luminance target", [](auto& in) { in.programMode = 0, in.measuredLuminance = 150; }, P, P, P,
         "2.2", "2.2", "na", "na"},
        {"luminance mode 0", [](auto& in) { in.luminanceMode = 0, in.measuredLuminance = 500; }, P, P, N, "2.2", "2.2",
         "500.0", "500.0"},
        {"no luminance target", [](auto& in) { in.targetLuminance = -1, in.measuredLuminance = 500; }, P, P, P, "2.2",
         "2.2", "500.0", "500.0"},
        {"LCD passing shows no mark", [](auto& in) { in.monitorType = 0; }, P, P, N, "2.2", "2.2", "120.0", "120.0"},
        {"LCD failing", [](auto& in) { in.monitorType = 0, in.measuredLuminance = 90; }, P, P, F, "2.2", "2.2", "90.0",
         "120.0"},
        // Readings that are not numbers fail; none of them passes.
        {"gamma not measured", [](auto& in) { in.measuredGamma = kNaN; }, F, P, P, "na", "2.2", "120.0", "120.0"},
        {"gamma nan, tone curve", [](auto& in) { in.measuredGamma = kNaN, in.targetGamma = -1; }, F, P, P, "na", "na",
         "120.0", "120.0"},
        {"white nan, native", [](auto& in) { in.measuredWhite.Z = kNaN, in.targetKelvin = -1; }, P, F, P, "2.2", "2.2",
         "120.0", "120.0"},
        {"luminance inf", [](auto& in) { in.measuredLuminance = kInf; }, P, P, F, "2.2", "2.2", "na", "120.0"},
        {"luminance nan, luminance mode 0", [](auto& in) { in.luminanceMode = 0, in.measuredLuminance = kNaN; }, P, P,
         F, "2.2", "2.2", "na", "na"},
        // A target luminance that is no number counts as none.
        {"target luminance nan", [](auto& in) { in.targetLuminance = kNaN; }, P, P, P, "2.2", "2.2", "120.0", "120.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuickCheck::Inputs in = Matching();
        c.change(in);
        const QuickCheck::Values measured = QuickCheck::Measured(in);
        const QuickCheck::Values target = QuickCheck::Target(in, measured);
        const QuickCheck::Marks marks = QuickCheck::Evaluate(in, measured, target);
        EXPECT_EQ(marks.gamma, c.gamma);
        EXPECT_EQ(marks.whitePoint, c.white);
        EXPECT_EQ(marks.brightness, c.brightness);
        EXPECT_EQ(marks.ok, c.gamma != F && c.white != F && c.brightness != F);
        EXPECT_EQ(QuickCheck::CurrentGammaText(measured), QString::fromLatin1(c.currentGamma));
        EXPECT_EQ(QuickCheck::TargetGammaText(target, in.curveName), QString::fromLatin1(c.targetGamma));
        EXPECT_EQ(QuickCheck::CurrentBrightnessText(measured, target, in.programMode),
                  QString::fromLatin1(c.currentBrightness));
        EXPECT_EQ(QuickCheck::TargetBrightnessText(target, in.programMode), QString::fromLatin1(c.targetBrightness));
    }
}

TEST(QuickCheckEvaluation, WhitesAreComparedNormalised) {
    QuickCheck::Inputs in = Matching();
    in.measuredWhite = {kD65.X * 0.5, kD65.Y * 0.5, kD65.Z * 0.5}; // the same chromaticity, half as bright
    const QuickCheck::Values measured = QuickCheck::Measured(in);
    EXPECT_NEAR(measured.white.X + measured.white.Y + measured.white.Z, 1.0, 1e-12);
    EXPECT_NEAR(QuickCheck::WhitePointDifference(QuickCheck::Target(in, measured).white, measured.white), 0.0, 1e-9);
    EXPECT_EQ(QuickCheck::WhitePointText(measured), QStringLiteral("0.313  0.329"));
}

} // namespace
