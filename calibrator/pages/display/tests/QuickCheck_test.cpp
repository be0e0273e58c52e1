/*
 * Checks how the quick check turns readings and targets into marks and column texts. The work runs
 * in a fixed order: Measured takes the readings from the inputs, Target fills in the goals and
 * needs the measured values, and Evaluate compares the two. Each table case starts from inputs
 * that pass throughout and changes only what it is about. Two further tests cover the white error
 * and the gamma derived from tone curves.
 */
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
// Differs from kD65 in Z alone, far beyond either warning level used below.
const XYZColor kLessBlue{95.05, 100.0, 80.0};    // a white error of about 21
// Chosen to lie between the levels 2.0 and 3.0, so the same reading passes at one and fails at the
// other.
const XYZColor kSlightlyOff{96.3, 100.0, 108.9}; // a white error of about 2.2

// A laptop in program mode 2 whose check matches its target exactly: gamma 2.2, the D65 white, 120 cd/m2.
QuickCheck::Inputs Matching() {
    // Members not set here, whiteLimit and targetCurveGamma among them, keep the defaults of
    // Inputs, and some cases rely on that.
    QuickCheck::Inputs in;
    in.measuredGamma = 2.2;
    in.measuredWhite = kD65;
    in.measuredLuminance = 120;
    in.targetGamma = 2.2;
    in.targetWhite = kD65;
    in.targetKelvin = 6500;
    in.targetLuminance = 120;
    in.luminanceMode = 1;
    in.monitorType = lutrix::MonitorType::Laptop;
    in.programMode = 2;
    // Appears as the target gamma text only when the target is a tone curve with no gamma of its
    // own.
    in.curveName = QStringLiteral("Film");
    return in;
}

// The function edits a copy of the matching inputs; the remaining members are the expected marks
// and the four column texts.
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
    // Gamma 2.4 and 2.0 are both nominally 0.2 from the target of 2.2. In doubles 2.4 - 2.2 comes
    // out just below 0.2 and 2.2 - 2.0 just above, so one passes and the other fails. For
    // luminance, 132 against 120 still passes and 132.1 does not. Pass can also mean there was
    // nothing to test: in mode 0 a reading of 150 passes and both columns show "na".
    const Case cases[] = {
        {"all matching", [](auto&) {}, P, P, P, "2.2", "2.2", "120.0", "120.0"},
        // The current column shows what was measured, also when it passes.
        {"gamma 2.1 passes", [](auto& in) { in.measuredGamma = 2.1; }, P, P, P, "2.1", "2.2", "120.0", "120.0"},
        {"gamma 1.9 fails", [](auto& in) { in.measuredGamma = 1.9; }, F, P, P, "1.9", "2.2", "120.0", "120.0"},
        {"gamma 2.4 lies within", [](auto& in) { in.measuredGamma = 2.4; }, P, P, P, "2.4", "2.2", "120.0", "120.0"},
        {"gamma 2.0 lies beyond", [](auto& in) { in.measuredGamma = 2.0; }, F, P, P, "2.0", "2.2", "120.0", "120.0"},
        // Without a gamma to meet there is no gamma mark; the target column says what the user chose.
        {"do not adjust", [](auto& in) { in.measuredGamma = 1.7, in.targetGamma = 0; }, N, P, P, "1.7", "Do Not Adjust",
         "120.0", "120.0"},
        {"tone curve without a gamma", [](auto& in) { in.measuredGamma = 1.7, in.targetGamma = -1; }, N, P, P, "1.7",
         "Film", "120.0", "120.0"},
        // A tone curve is met by its own gamma, not by whatever was measured.
        {"tone curve of gamma 2.2 missed",
         [](auto& in) { in.measuredGamma = 1.7, in.targetGamma = -1, in.targetCurveGamma = 2.2; }, F, P, P, "1.7",
         "2.2", "120.0", "120.0"},
        {"tone curve of gamma 2.2 met",
         [](auto& in) { in.measuredGamma = 2.3, in.targetGamma = -1, in.targetCurveGamma = 2.2; }, P, P, P, "2.3",
         "2.2", "120.0", "120.0"},
        {"white off", [](auto& in) { in.measuredWhite = kLessBlue; }, P, F, P, "2.2", "2.2", "120.0", "120.0"},
        // The white-point mark follows the user's warning level.
        {"white slightly off, level 3.0", [](auto& in) { in.measuredWhite = kSlightlyOff; }, P, P, P, "2.2", "2.2",
         "120.0", "120.0"},
        {"white slightly off, level 2.0", [](auto& in) { in.measuredWhite = kSlightlyOff, in.whiteLimit = 2.0; }, P, F,
         P, "2.2", "2.2", "120.0", "120.0"},
        {"white off, native target", [](auto& in) { in.measuredWhite = kLessBlue, in.targetKelvin = -1; }, P, N, P,
         "2.2", "2.2", "120.0", "120.0"},
        {"black white reading",
         [](auto& in) {
             // The sum X + Y + Z is zero, so a chromaticity would be 0/0. Such a reading must fail
             // and not slip through a comparison with NaN.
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
        {"LCD passing", [](auto& in) { in.monitorType = lutrix::MonitorType::LCD; }, P, P, P, "2.2", "2.2", "120.0",
         "120.0"},
        {"LCD failing", [](auto& in) { in.monitorType = lutrix::MonitorType::LCD, in.measuredLuminance = 90; }, P, P, F,
         "2.2", "2.2", "90.0", "120.0"},
        // Readings that are not numbers fail; none of them passes.
        {"gamma not measured", [](auto& in) { in.measuredGamma = kNaN; }, F, P, P, "na", "2.2", "120.0", "120.0"},
        {"gamma nan, tone curve", [](auto& in) { in.measuredGamma = kNaN, in.targetGamma = -1; }, F, P, P, "na", "Film",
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
        // A fresh copy per case, so changes do not add up.
        QuickCheck::Inputs in = Matching();
        c.change(in);
        const QuickCheck::Values measured = QuickCheck::Measured(in);
        // Target needs the measured values because a goal can fall back on them: with no luminance
        // target, a reading of 500 shows as 500.0 in both columns.
        const QuickCheck::Values target = QuickCheck::Target(in, measured);
        const QuickCheck::Marks marks = QuickCheck::Evaluate(in, measured, target);
        EXPECT_EQ(marks.gamma, c.gamma);
        EXPECT_EQ(marks.whitePoint, c.white);
        EXPECT_EQ(marks.brightness, c.brightness);
        // Only a Fail spoils the overall result. None counts as no objection, so a white that is
        // off still gives ok with a native target.
        EXPECT_EQ(marks.ok, c.gamma != F && c.white != F && c.brightness != F);
        EXPECT_EQ(QuickCheck::CurrentGammaText(measured), QString::fromLatin1(c.currentGamma));
        EXPECT_EQ(QuickCheck::TargetGammaText(in, target), QString::fromLatin1(c.targetGamma));
        EXPECT_EQ(QuickCheck::CurrentBrightnessText(measured, target, in.programMode),
                  QString::fromLatin1(c.currentBrightness));
        EXPECT_EQ(QuickCheck::TargetBrightnessText(target, in.programMode), QString::fromLatin1(c.targetBrightness));
    }
}

// The check's white error is the one the validation results show: a white as far off as a linear LUT leaves it
// fails at the default level, whatever its chromaticities look like side by side.
TEST(QuickCheckEvaluation, TheWhiteErrorIsTheCalibrationsOwn) {
    QuickCheck::Inputs in = Matching();
    // Converts chromaticity x, y and luminance Y to XYZ. For 0.314, 0.324 and Y = 1 this gives X =
    // 0.969 and Z = 1.117.
    const auto white = [](double x, double y, double Y) { return XYZColor{x * Y / y, Y, (1 - x - y) * Y / y}; };
    // The target has Y = 1 and the reading Y = 200. The difference must therefore not depend on
    // scale, or brightness would swamp the small shift of 0.009 in x and 0.004 in y.
    in.targetWhite = white(0.314, 0.324, 1.0);
    in.measuredWhite = white(0.305, 0.320, 200.0);
    const QuickCheck::Values measured = QuickCheck::Measured(in);
    const QuickCheck::Values target = QuickCheck::Target(in, measured);
    EXPECT_GT(QuickCheck::WhitePointDifference(in), 3.0);
    EXPECT_EQ(QuickCheck::Evaluate(in, measured, target).whitePoint, Mark::Fail);
    // Chromaticities are shown with three decimals, separated by two spaces.
    EXPECT_EQ(QuickCheck::WhitePointText(measured), QStringLiteral("0.305  0.320"));
    // The same chromaticity, half as bright: no error.
    in.measuredWhite = white(0.314, 0.324, 100.0);
    EXPECT_NEAR(QuickCheck::WhitePointDifference(in), 0.0, 1e-9);
}

TEST(QuickCheckEvaluation, TheGammaOfTargetCurves) {
    // Samples a pure power curve at 11 even steps from 0 to 1, so the gamma to be found is known
    // in advance.
    const auto curve = [](double gamma) {
        std::vector<double> c;
        for (int i = 0; i < 11; ++i)
            c.push_back(std::pow(i / 10.0, gamma));
        return c;
    };
    EXPECT_NEAR(QuickCheck::CurveGamma(curve(2.2), curve(2.2), curve(2.2)), 2.2, 1e-9);
    // Three channels with different gammas give one value near their middle. The wider tolerance
    // allows for how they are combined.
    EXPECT_NEAR(QuickCheck::CurveGamma(curve(2.0), curve(2.2), curve(2.4)), 2.2, 0.05);
    // A flat curve has no slope to take a gamma from, an empty one no samples, and one of NaN no
    // usable values.
    const std::vector<double> flat(11, 1.0), none;
    std::vector<double> broken = curve(2.2);
    for (double& v : broken)
        v = kNaN;
    for (const auto& [what, bad] : {std::pair{"flat", flat}, {"missing", none}, {"not numbers", broken}}) {
        SCOPED_TRACE(what);
        // NaN is the answer for "no gamma", so callers have to test with isnan; an equality test
        // would not find it.
        EXPECT_TRUE(std::isnan(QuickCheck::CurveGamma(bad, bad, bad)));
    }
}

} // namespace
