// The white-point-and-luminance loop of the luminance-targeting run: the white-point loop's channel rule plus a
// luminance term that raises or lowers all three LUT tops together until the white reaches the target luminance.
#include "calibrator/measure/CoreLuminance.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/measure/RunReports.h"
#include "calibrator/measure/WhitePointStep.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "platform/l10n/LocaleForms.h"
#include "plugins/lutrix/Lutrix.h"

int64_t CoreLuminance::IterateWPWL(bool /*apply*/, int64_t& done) {
    whitepoint::Tops tops{};
    const int64_t err =
        OpenWhitePointPass(tops, done, Tolva3_10_Strings::IDS_RefiningWhitePointWhiteLuminance(), [this](int64_t code) {
            // Without the tops there is nothing sound to adjust or hand over.
            ReportFailure(ReportedFailure(RunReport::WhiteLuminanceTopsReadFailed, code));
        });
    if (err != 0)
        return err;

    // Without a white luminance target (-1) only the chromaticity is steered.
    Lutrix& gamma = RunDisplay();
    whitepoint::Rule rule;
    rule.targetY = gamma.GetTargetWhiteLuminance();
    const whitepoint::Next next = whitepoint::NextTops(
        tops, ColorSpaces::XYZ2xyY(mWhitePoint), ColorSpaces::XYZ2xyY(whitepoint::AimWhite(gamma)), rule, mWhiteMemory);
    return TakeWhitePointStep(tops, next, done, [this](int64_t code) {
        ReportFailure(ReportedFailure(RunReport::WhiteLuminanceTopsWriteFailed, code));
    });
}

int64_t CoreLuminance::DownloadCorrectionWPWL(int64_t includeLuminance) {
    return RunDisplay().ApplyCorrectionWP(1, includeLuminance);
}
