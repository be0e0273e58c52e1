// The white-point-and-luminance loop of the luminance-targeting run: the white-point loop's channel rule plus a
// luminance term that raises or lowers all three LUT tops together until the white reaches the target luminance.
#include "calibrator/measure/CoreLuminance.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "platform/l10n/LocaleForms.h"
#include "plugins/lutrix/Lutrix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTolerance = 0.001;    // chromaticity tolerance on each axis
constexpr double kLuminanceAbove = 0.5; // cd/m2 the white may lie above the target
constexpr int64_t kMaxPasses = 8;
constexpr int64_t kLowestTop = 32;

void ReportLUTError(const QString& message, int64_t code) {
    Utils::DisplayError(message + QString::number(code), code, QStringLiteral("CoreLuminance"),
                        QStringLiteral("IterateWPWL"), false, 6);
}

} // namespace

int64_t CoreLuminance::IterateWPWL(bool /*apply*/, int64_t& done) {
    done = 0;
    ++mIterCount;
    const std::shared_ptr<Lutrix> gamma = Globals::gGamma;
    const uint32_t displayId = gamma->GetMonitorHandle();

    int64_t red = 0, green = 0, blue = 0;
    int64_t err = DeviceSupport::GetWhitepointLUT(displayId, red, green, blue);
    if (err != 0) {
        ReportLUTError(QStringLiteral("IterateWPWL-GetWhitepointLUT returned err = "), err);
        return err; // without the tops there is nothing sound to adjust or hand over
    }
    const int64_t startRed = red, startGreen = green, startBlue = blue;

    XYZColor target{};
    if (gamma->GetTargetKelvin() == -1)
        gamma->GetUncorrectedWhite(target);
    else
        gamma->GetTargetWhitePoint(target);
    const Types::xyYColor measured = ColorSpaces::XYZ2xyY(mWhitePoint);
    const Types::xyYColor aim = ColorSpaces::XYZ2xyY(target);
    const double targetY = gamma->GetTargetWhiteLuminance();

    QString text = l10n::ListedPlaceholders(Tolva3_10_Strings::IDS_RefiningWhitePointWhiteLuminance());
    text.replace(QStringLiteral("%x"), l10n::ShownNumber(measured.x, 3));
    text.replace(QStringLiteral("%y"), l10n::ShownNumber(measured.y, 3));
    text.replace(QStringLiteral("%Y"), l10n::ShownNumber(measured.Y, 1));
    SetMessage(text);

    const double dx = std::abs(measured.x - aim.x);
    const double dy = std::abs(measured.y - aim.y);
    const int64_t xStep = int64_t(dx / kTolerance);
    const int64_t yStep = int64_t(dy / kTolerance);
    const bool xLow = aim.x > measured.x && dx > kTolerance;
    const bool xHigh = measured.x > aim.x && dx > kTolerance;
    const bool yLow = aim.y > measured.y && dy > kTolerance;
    const bool yHigh = measured.y > aim.y && dy > kTolerance;
    // Without a white luminance target (-1) there is no luminance to steer: only the chromaticity is iterated,
    // rather than driving the white down to the lowest top the loop allows.
    const bool hasTarget = targetY > 0.0;
    const double dL = std::abs(measured.Y - targetY);
    const bool lumLow = hasTarget && measured.Y < targetY;
    const bool lumHigh = hasTarget && measured.Y > targetY && dL > kLuminanceAbove;
    int64_t lumStep = int64_t(dL / 2.0);
    if (lumLow)
        lumStep = std::max<int64_t>(lumStep, 1);

    if (!xLow && !xHigh && !yLow && !yHigh && !lumLow && !lumHigh) {
        done = 1;
        gamma->SetWhitePointScale(red, green, blue);
        return 0;
    }

    Adjust_xy(red, green, blue, xLow, xHigh, yLow, yHigh, xStep, yStep);
    if (lumLow && red < 255 && green < 255 && blue < 255) {
        lumStep = std::min({lumStep, 255 - red, 255 - green, 255 - blue});
        red += lumStep;
        green += lumStep;
        blue += lumStep;
    }
    if (lumHigh) {
        red -= lumStep;
        green -= lumStep;
        blue -= lumStep;
    }
    if (red > 255) {
        blue -= xStep;
    } else if (green > 255) {
        blue -= yStep;
    } else if (blue > 255) {
        red -= xStep;
        green -= yStep;
    }
    for (int64_t* v : {&red, &green, &blue})
        *v = std::max<int64_t>(std::min<int64_t>(*v, 255), kLowestTop);

    err = DeviceSupport::SetWhitepointLUT(displayId, red, green, blue);
    if (err != 0) {
        ReportLUTError(QStringLiteral("IterateWPWL-SetWhitepointLUT returned err = "), err);
        return err;
    }
    err = ReadPatch(1, 0, mReading, mCount, gamma->GetMonitorType() == 2);
    if (err != 0)
        return err; // reported by ReadPatch; the failed reading is not kept as the white
    mWhitePoint = mReading;

    if (mIterCount > kMaxPasses || (red == startRed && green == startGreen && blue == startBlue)) {
        done = 1;
        gamma->SetWhitePointScale(red, green, blue);
    }
    return 0;
}

int64_t CoreLuminance::DownloadCorrectionWPWL(int64_t includeLuminance) {
    return Globals::gGamma->ApplyCorrectionWP(1, includeLuminance);
}
