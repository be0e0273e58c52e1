// The white-point loop of the measuring runs: one pass per step tick brings the display's white onto the target
// chromaticity by moving the tops of three straight LUT ramps, then hands the final tops to the correction object.
#include "calibrator/measure/CoreSample.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/LocaleForms.h"
#include "plugins/lutrix/Lutrix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTolerance = 0.001; // chromaticity tolerance on each axis
constexpr int64_t kMaxPasses = 8;    // a pass counter above this ends the loop
constexpr int64_t kLowestTop = 32;   // the lowest top value the loop ever sets

bool AloneAtFull(int64_t channel, int64_t other1, int64_t other2) {
    return channel == 255 && other1 < 255 && other2 < 255;
}

} // namespace

void CoreSample::Adjust_xy(int64_t& red, int64_t& green, int64_t& blue, bool xLow, bool xHigh, bool yLow, bool yHigh,
                           int64_t xStep, int64_t yStep) {
    const double half = double(xStep + yStep) / 2.0;
    const bool blueAlone = AloneAtFull(blue, red, green);
    if (xLow && yLow && !blueAlone) {
        blue = int64_t(std::trunc(double(blue) - half)); // too blue
    } else if (xHigh && yHigh && !blueAlone) {
        blue = int64_t(std::trunc(double(blue) + half)); // too yellow
    } else {
        // Each axis on its own, x first; a channel alone at full moves the other two the opposite way instead.
        if (xHigh) {
            if (AloneAtFull(red, green, blue)) {
                green += xStep;
                blue += xStep;
            } else {
                red -= xStep;
            }
        } else if (xLow) {
            if (AloneAtFull(red, green, blue)) {
                green -= xStep;
                blue -= xStep;
            } else {
                red += xStep;
            }
        }
        if (yHigh) {
            if (AloneAtFull(green, red, blue)) {
                red += yStep;
                blue += yStep;
            } else {
                green -= yStep;
            }
        } else if (yLow) {
            if (AloneAtFull(green, red, blue)) {
                red -= yStep;
                blue -= yStep;
            } else {
                green += yStep;
            }
        }
    }
    // An overflowing channel is answered on the opposite side.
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
}

int64_t CoreSample::IterateWP(bool /*apply*/, int64_t& done) {
    done = 0;
    ++mIterCount;
    const std::shared_ptr<Lutrix> gamma = Globals::gGamma;
    const uint32_t displayId = gamma->GetMonitorHandle();

    int64_t red = 0, green = 0, blue = 0;
    int64_t err = DeviceSupport::GetWhitepointLUT(displayId, red, green, blue);
    if (err != 0) {
        // Without the tops there is nothing sound to adjust or to hand over: the run ends with the code.
        framework::ShowMessageBox(QStringLiteral("CalibrateG.IterateWP-GetWhitepointLUT returned err = ") +
                                  QString::number(err));
        return err;
    }
    const int64_t startRed = red, startGreen = green, startBlue = blue;

    XYZColor target{};
    if (gamma->GetTargetKelvin() == -1)
        gamma->GetUncorrectedWhite(target);
    else
        gamma->GetTargetWhitePoint(target);
    const Types::xyYColor measured = ColorSpaces::XYZ2xyY(mWhitePoint);
    const Types::xyYColor aim = ColorSpaces::XYZ2xyY(target);

    QString text = l10n::ListedPlaceholders(Tolva3_10_Strings::IDS_RefiningWhitePoint());
    text.replace(QStringLiteral("%x"), l10n::ShownNumber(measured.x, 3));
    text.replace(QStringLiteral("%y"), l10n::ShownNumber(measured.y, 3));
    SetMessage(text);

    const double dx = std::abs(measured.x - aim.x);
    const double dy = std::abs(measured.y - aim.y);
    const int64_t xStep = std::max<int64_t>(1, int64_t(dx / kTolerance));
    const int64_t yStep = std::max<int64_t>(1, int64_t(dy / kTolerance));
    const bool xLow = aim.x > measured.x && dx > kTolerance;
    const bool xHigh = measured.x > aim.x && dx > kTolerance;
    const bool yLow = aim.y > measured.y && dy > kTolerance;
    const bool yHigh = measured.y > aim.y && dy > kTolerance;

    if (!xLow && !xHigh && !yLow && !yHigh) {
        done = 1;
        gamma->SetWhitePointScale(red, green, blue);
        return 0;
    }

    Adjust_xy(red, green, blue, xLow, xHigh, yLow, yHigh, xStep, yStep);

    err = DeviceSupport::SetWhitepointLUT(displayId, red, green, blue);
    if (err != 0) {
        // The reading would measure the old LUT: stop here with the code.
        framework::ShowMessageBox(QStringLiteral("CalibrateG.IterateWP-SetWhitepointLUT returned err = ") +
                                  QString::number(err));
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
