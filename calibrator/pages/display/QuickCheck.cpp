#include "calibrator/pages/display/QuickCheck.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "common/colour/WhiteError.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLocale>

#include <cmath>

namespace QuickCheck {

namespace {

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
    std::vector<double> curves[3];
    for (int64_t c = 0; c < 3; ++c) {
        curves[c].assign(kCurvePoints, 0.0);
        if (!display.GetTarget(c, kCurvePoints, curves[c].data()))
            curves[c].clear();
    }
    in.targetCurveGamma = CurveGamma(curves[0], curves[1], curves[2]);
    if (Globals::gNewPrefs)
        in.whiteLimit = WarningLevel::FromStored(Globals::gNewPrefs->GetValueDouble(PrefKeys::kMaxDeltaE))
                            .value_or(WarningLevel::kDefault);
    return in;
}

double CurveGamma(const std::vector<double>& red, const std::vector<double>& green, const std::vector<double>& blue) {
    if (red.size() != size_t(kCurvePoints) || green.size() != red.size() || blue.size() != red.size())
        return std::nan("");
    // Least squares through the origin of log(output) over log(input).
    double sxy = 0, sxx = 0;
    for (int i = 1; i + 1 < kCurvePoints; ++i) {
        const double out = (red[size_t(i)] + green[size_t(i)] + blue[size_t(i)]) / 3.0;
        if (!(out > 0.0 && out < 1.0))
            continue;
        const double lx = std::log(double(i) / double(kCurvePoints - 1));
        sxy += lx * std::log(out);
        sxx += lx * lx;
    }
    return sxx > 0 ? sxy / sxx : std::nan("");
}

bool LuminanceShown(int64_t programMode) { return programMode != App::ProgramMode::Small; }

bool LuminanceTarget(const Inputs& in) {
    const double w = in.targetLuminance;
    return in.luminanceMode == lutrix::LuminanceMode::Measured && std::isfinite(w) && w != -1 &&
           LuminanceShown(in.programMode);
}

Values Measured(const Inputs& in) { return {in.measuredGamma, Normalised(in.measuredWhite), in.measuredLuminance}; }

Values Target(const Inputs& in, const Values& measured) {
    Values t;
    if (in.targetGamma == -1)
        t.gamma = std::isfinite(in.targetCurveGamma) ? in.targetCurveGamma : measured.gamma;
    else
        t.gamma = in.targetGamma == 0 ? measured.gamma : in.targetGamma;
    t.white = Normalised(in.targetWhite);
    t.whiteLevel = LuminanceTarget(in) ? in.targetLuminance : measured.whiteLevel;
    return t;
}

QString CurrentGammaText(const Values& measured) { return Number(measured.gamma, 1); }

QString TargetGammaText(const Inputs& in, const Values& target) {
    if (in.targetGamma == 0)
        return Tolva3_10_Strings::IDS_Native();
    if (in.targetGamma == -1 && !std::isfinite(in.targetCurveGamma))
        return in.curveName;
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

double WhitePointDifference(const Inputs& in) { return ColorSpaces::WhiteDeltaE(in.targetWhite, in.measuredWhite); }

Marks Evaluate(const Inputs& in, const Values& measured, const Values& target) {
    Marks m;
    // A target without a gamma of its own ("Do Not Adjust", a tone curve without one) has nothing to meet.
    const bool gammaTarget = in.targetGamma != 0 && (in.targetGamma != -1 || std::isfinite(in.targetCurveGamma));
    if (!std::isfinite(measured.gamma))
        m.gamma = Mark::Fail;
    else if (!gammaTarget)
        m.gamma = Mark::None;
    else
        m.gamma = Within(measured.gamma, target.gamma, kGammaLimit) ? Mark::Pass : Mark::Fail;

    if (!Finite(measured.white))
        m.whitePoint = Mark::Fail;
    else if (in.targetKelvin == -1)
        m.whitePoint = Mark::None;
    else
        m.whitePoint = WhitePointDifference(in) <= in.whiteLimit ? Mark::Pass : Mark::Fail;

    if (!std::isfinite(measured.whiteLevel)) {
        m.brightness = Mark::Fail;
    } else if (in.luminanceMode == lutrix::LuminanceMode::Visual) {
        m.brightness = Mark::None;
    } else {
        // A luminance within the tolerance shows its pass mark on every kind of display, as the other rows do.
        const bool pass = Within(measured.whiteLevel, target.whiteLevel, kLuminanceTolerance * target.whiteLevel);
        m.brightness = pass ? Mark::Pass : Mark::Fail;
    }
    m.ok = m.gamma != Mark::Fail && m.whitePoint != Mark::Fail && m.brightness != Mark::Fail;
    return m;
}

} // namespace QuickCheck
