#include "calibrator/pages/display/QuickCheck.h"

#include "calibrator/core/Utils.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLocale>

#include <cmath>

namespace QuickCheck {

namespace {

bool Finite(const XYZColor& c) { return std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z); }

QString Number(double value, int decimals) {
    if (!std::isfinite(value))
        return Tolva3_10_Strings::IDS_NotApplicable();
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// Within the limit; a difference that is not a number is never within it.
bool Within(double a, double b, double limit) { return std::abs(a - b) <= limit; }

XYZColor Normalised(XYZColor c) {
    ColorSpaces::XYZNormalize(c);
    return c;
}

} // namespace

Inputs Read(const Lutrix& display, int64_t programMode) {
    Inputs in;
    double fit = 0;
    if (display.GammaCalibrated(in.measuredGamma, fit) != 0)
        in.measuredGamma = std::nan(""); // no gray ramp was measured: there is no gamma to show or pass
    display.GetCorrectedWhite(in.measuredWhite);
    in.measuredLuminance = Utils::CurLumUnits(display.GetCorrectedWhiteLuminance());
    in.targetGamma = display.GetTargetGamma();
    display.GetTargetWhitePoint(in.targetWhite);
    in.targetKelvin = display.GetTargetKelvin();
    in.targetLuminance = Utils::CurLumUnits(display.GetTargetWhiteLuminance());
    in.luminanceMode = display.mLuminanceMode;
    in.monitorType = display.GetMonitorType();
    in.programMode = programMode;
    display.GetCurveName(in.curveName);
    return in;
}

bool LuminanceShown(int64_t programMode) { return programMode != 0; }

Values Measured(const Inputs& in) { return {in.measuredGamma, Normalised(in.measuredWhite), in.measuredLuminance}; }

Values Target(const Inputs& in, const Values& measured) {
    Values t;
    t.gamma = in.targetGamma == 0 || in.targetGamma == -1 ? measured.gamma : in.targetGamma;
    t.white = Normalised(in.targetWhite);
    const double w = in.targetLuminance;
    const bool luminanceTarget = in.luminanceMode == 1 && std::isfinite(w) && w != -1 && LuminanceShown(in.programMode);
    t.whiteLevel = luminanceTarget ? w : measured.whiteLevel;
    return t;
}

QString CurrentGammaText(const Values& measured) { return Number(measured.gamma, 1); }

QString TargetGammaText(const Values& target, const QString& curveName) {
    if (target.gamma == 0)
        return Tolva3_10_Strings::IDS_Native();
    if (target.gamma == -1)
        return curveName;
    return Number(target.gamma, 1);
}

QString CurrentBrightnessText(const Values& measured, const Values& target, int64_t programMode) {
    if (target.whiteLevel != -1 && LuminanceShown(programMode))
        return Number(measured.whiteLevel, 1);
    return Tolva3_10_Strings::IDS_NotApplicable();
}

QString TargetBrightnessText(const Values& target, int64_t programMode) {
    if (target.whiteLevel != -1 && LuminanceShown(programMode))
        return Number(target.whiteLevel, 1);
    return Tolva3_10_Strings::IDS_NotApplicable();
}

QString WhitePointText(const Values& values) {
    return Number(values.white.X, 3) + QStringLiteral("  ") + Number(values.white.Y, 3);
}

double WhitePointDifference(const XYZColor& target, const XYZColor& measured) {
    // Both whites are normalised, so each one's Y is its chromaticity y (about 0.33), and CalculateDeltaE reads them
    // against a white of Y 100: the result is neither a Delta u'v' nor the Delta E*ab of the real whites, and it
    // grows slowly with a shift of chromaticity. Its limit of 1.0 is a heuristic of the check, not a visibility
    // threshold. CalculateDeltaE itself stays the plain CIE 1976 difference that other checks rely on.
    XYZColor d50;
    ColorSpaces::cmsD50_XYZ(d50);
    const Types::xyYColor a = ColorSpaces::XYZ2xyY(target);
    const Types::xyYColor b = ColorSpaces::XYZ2xyY(measured);
    return ColorSpaces::CalculateDeltaE(a.x, a.y, a.Y, b.x, b.y, b.Y, d50.X, d50.Y, d50.Z);
}

Marks Evaluate(const Inputs& in, const Values& measured, const Values& target) {
    Marks m;
    m.gamma = Within(measured.gamma, target.gamma, kGammaLimit) ? Mark::Pass : Mark::Fail;

    if (!Finite(measured.white))
        m.whitePoint = Mark::Fail;
    else if (in.targetKelvin == -1)
        m.whitePoint = Mark::None;
    else
        m.whitePoint = WhitePointDifference(target.white, measured.white) <= kWhitePointLimit ? Mark::Pass : Mark::Fail;

    if (!std::isfinite(measured.whiteLevel)) {
        m.brightness = Mark::Fail;
    } else if (in.luminanceMode == 0) {
        m.brightness = Mark::None;
    } else {
        const bool pass = Within(measured.whiteLevel, target.whiteLevel, kLuminanceTolerance * target.whiteLevel);
        m.brightness = !pass ? Mark::Fail : in.monitorType == 0 ? Mark::None : Mark::Pass;
    }
    m.ok = m.gamma != Mark::Fail && m.whitePoint != Mark::Fail && m.brightness != Mark::Fail;
    return m;
}

} // namespace QuickCheck
