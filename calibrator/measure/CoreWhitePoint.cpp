// The white-point loop of the measuring runs: one pass per step tick brings the display's white onto the target
// chromaticity by moving the tops of three straight LUT ramps, then hands the final tops to the correction object.
#include "calibrator/measure/CoreSample.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/measure/RunReports.h"
#include "calibrator/measure/WhitePointStep.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "platform/l10n/LocaleForms.h"
#include "plugins/lutrix/Lutrix.h"

void CoreSample::Adjust_xy(int64_t& red, int64_t& green, int64_t& blue, bool xLow, bool xHigh, bool yLow, bool yHigh,
                           int64_t xStep, int64_t yStep) {
    whitepoint::Tops tops{red, green, blue};
    whitepoint::MoveTowards(tops, {xLow, xHigh, yLow, yHigh}, xStep, yStep);
    red = tops[0];
    green = tops[1];
    blue = tops[2];
}

int64_t CoreSample::IterateWP(bool /*apply*/, int64_t& done) {
    whitepoint::Tops tops{};
    const int64_t err =
        OpenWhitePointPass(tops, done, Tolva3_10_Strings::IDS_RefiningWhitePoint(), [this](int64_t code) {
            // Without the tops there is nothing sound to adjust or to hand over: the run ends with the code.
            ReportFailure(ReportedFailure(RunReport::WhiteTopsReadFailed, code));
        });
    if (err != 0)
        return err;
    const whitepoint::Next next =
        whitepoint::NextTops(tops, ColorSpaces::XYZ2xyY(mWhitePoint),
                             ColorSpaces::XYZ2xyY(whitepoint::AimWhite(RunDisplay())), {}, mWhiteMemory);
    return TakeWhitePointStep(tops, next, done, [this](int64_t code) {
        // The reading would measure the old LUT: stop here with the code.
        ReportFailure(ReportedFailure(RunReport::WhiteTopsWriteFailed, code));
    });
}

int64_t CoreSample::OpenWhitePointPass(whitepoint::Tops& tops, int64_t& done, const QString& text,
                                       const std::function<void(int64_t)>& reportReadFailure) {
    done = 0;
    ++mIterCount;
    mHandedWhite.reset();
    const int64_t err = DeviceSupport::GetWhitepointLUT(RunDisplay().GetMonitorHandle(), tops[0], tops[1], tops[2]);
    if (err != 0) {
        reportReadFailure(err);
        return err;
    }
    // The white each pass steers from was read through these tops: the first pass's by the step before the loop,
    // every later one by the pass before.
    RunDisplay().AddWhitePointReading(tops[0], tops[1], tops[2], mWhitePoint);
    const Types::xyYColor measured = ColorSpaces::XYZ2xyY(mWhitePoint);
    QString shown = l10n::ListedPlaceholders(text);
    shown.replace(QStringLiteral("%x"), l10n::ShownNumber(measured.x, 3));
    shown.replace(QStringLiteral("%y"), l10n::ShownNumber(measured.y, 3));
    shown.replace(QStringLiteral("%Y"), l10n::ShownNumber(measured.Y, 1));
    SetMessage(shown);
    return 0;
}

int64_t CoreSample::TakeWhitePointStep(const whitepoint::Tops& now, const whitepoint::Next& next, int64_t& done,
                                       const std::function<void(int64_t)>& reportWriteFailure) {
    Lutrix& gamma = RunDisplay();
    if (!next.settled) {
        int64_t err =
            DeviceSupport::SetWhitepointLUT(gamma.GetMonitorHandle(), next.tops[0], next.tops[1], next.tops[2]);
        if (err != 0) {
            reportWriteFailure(err);
            return err;
        }
        err = ReadPatch(1, 0, mReading, mCount, gamma.GetMonitorType() == lutrix::MonitorType::Projector);
        if (err != 0)
            return err; // reported by ReadPatch; the failed reading is not kept as the white
        mWhitePoint = mReading;
    }
    const whitepoint::PassEnd end =
        whitepoint::EndOfPass(mWhiteMemory, now, next, mIterCount, ColorSpaces::XYZ2xyY(mWhitePoint));
    if (end.ends) {
        done = 1;
        // The white read in the last pass is no pass's start.
        if (!next.settled)
            gamma.AddWhitePointReading(next.tops[0], next.tops[1], next.tops[2], mWhitePoint);
        const whitepoint::Tops& handed = end.handed;
        if (!end.handedWasRead) {
            if (const int64_t err =
                    DeviceSupport::SetWhitepointLUT(gamma.GetMonitorHandle(), handed[0], handed[1], handed[2]);
                err != 0) {
                reportWriteFailure(err);
                return err;
            }
        }
        gamma.SetWhitePointScale(handed[0], handed[1], handed[2]);
        if (end.handedWasRead)
            mHandedWhite = mWhitePoint;
    }
    return 0;
}
