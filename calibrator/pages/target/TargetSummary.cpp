/*
 * Turns a display's target values into the lines of text that the pages show. Each line function
 * reads the display, handles the special values that stand for something other than a number, and
 * formats what is left. Text joins the three lines and passes luminanceTarget on to the last one.
 */
#include "calibrator/pages/target/TargetSummary.h"

#include "calibrator/pages/Popups.h"
#include "calibrator/runs/PictureFormat.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/Lutrix.h"

namespace TargetSummary {

QString GammaLine(const Lutrix& display) {
    const double gamma = display.GetTargetGamma();
    if (gamma == 0.0)
        return Tolva3_10_Strings::IDS_Native();
    // -1 stands for a tone curve from a file, so its name is shown without the suffix: MyCurve.crv
    // gives MyCurve.
    if (gamma == -1.0) {
        QString name = display.GetCurveName();
        Popups::RemoveSuffix(name);
        return name;
    }
    QString text = PictureFormat::Format(gamma, QStringLiteral("#0.00"));
    // One zero at most is dropped: 2.20 becomes 2.2, 2.00 becomes 2.0 and 2.25 stays.
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString WhitePointLine(const Lutrix& display) {
    const int64_t kelvin = display.GetTargetKelvin();
    if (kelvin == -1)
        return Tolva3_10_Strings::IDS_UncorrectedColor();
    // Other negative values are D illuminants, -50 giving D50. The test for -1 has to come first,
    // or it would read D1.
    if (kelvin < 0)
        return PictureFormat::Format(double(-kelvin), QStringLiteral("\\D#"));
    if (kelvin == 0) {
        XYZColor white{};
        display.GetTargetWhitePoint(white);
        ColorSpaces::XYZNormalize(white);
        return PictureFormat::Format(white.X, QStringLiteral("\\x\\ #0.000")) + QLatin1Char(' ') +
               PictureFormat::Format(white.Y, QStringLiteral("\\y\\ #0.000"));
    }
    return PictureFormat::Format(double(kelvin), QStringLiteral("#\\K"));
}

QString LuminanceLine(const Lutrix& display, bool luminanceTarget) {
    if (display.mLuminanceMode != lutrix::LuminanceMode::Measured)
        return Tolva3_10_Strings::IDS_Native();
    if (!luminanceTarget)
        return {};
    const double white = display.GetTargetWhiteLuminance();
    // The target as it is: 150.5 is not shown as 151.
    return white == -1.0 ? Tolva3_10_Strings::IDS_ToBeDetermined()
                         : PictureFormat::Format(white, QStringLiteral("#0.##"));
}

QString Text(const Lutrix& display, bool luminanceTarget) {
    return GammaLine(display) + QLatin1Char('\n') + WhitePointLine(display) + QLatin1Char('\n') +
           LuminanceLine(display, luminanceTarget);
}

} // namespace TargetSummary
