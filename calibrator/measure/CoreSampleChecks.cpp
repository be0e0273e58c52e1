// Plausibility checks of the readings of a calibration run.
#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/RunReports.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/state/Globals.h"
#include "common/colour/ColorSpaces.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/CheckedNumber.h"
#include "platform/l10n/LocaleForms.h"

#include <cmath>

int64_t CoreSample::SanityCheck(const XYZColor& black, const XYZColor& white) {
    const bool withWindow = View() != nullptr;
    const double yk = black.Y;
    const double yw = white.Y;
    const double r = (yw - yk) / (yw + yk);
    RunFailure failure;
    if (!(yw > 10))
        failure = ReportedFailure(RunReport::NoWhite);
    else if (!(r > 0.2))
        failure = ReportedFailure(RunReport::NoContrast, 0,
                                  l10n::ShownList({l10n::ShownNumber(yk, 1), l10n::ShownNumber(yw, 1)}));
    else
        return 0;
    // The window closes before the failure is shown.
    if (withWindow)
        View()->EndDialog(kErrSanity);
    return ReportFailure(failure);
}

int64_t CoreSample::TechCheck(const XYZColor& red, const XYZColor& green, const XYZColor& blue, const XYZColor& white) {
    (void)white;
    bool ok = false;
    const double value = DisplayInfo::GetValue(&RunDisplay(), "Gamut", "0").toDouble(&ok);
    const int64_t g = ok ? framework::CheckedInteger(value).value_or(0) : 0;
    if (g == 0)
        return 0;
    // Primaries that make no triangle cover nothing.
    const int64_t p = ColorSpaces::PercentOfColorspace(ColorSpaces::Standard::P3, red, green, blue).value_or(0);
    // The coverage is measured in u'v', where an sRGB panel already covers 80 % of P3: the class boundary lies
    // above that (86 % and more is wide, 85 % and less normal).
    RunQuestion question;
    if (g == 1 && p > kWideGamutPercent)
        question = ReportedQuestion(RunReport::WiderGamut, QString::number(p));
    else if (g == 2 && p < kWideGamutPercent + 1)
        question = ReportedQuestion(RunReport::NarrowerGamut, QString::number(p));
    else
        return 0;
    return AskToGoOn(question) ? 0 : question.code;
}
