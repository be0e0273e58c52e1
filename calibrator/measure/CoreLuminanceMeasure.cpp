// The luminance side of the luminance-targeting run: setting up the black and white adjustments, the Update
// reading, the maximum white luminance and the test that waits for the luminance to settle.
#include "calibrator/measure/CoreLuminance.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/measure/LuminanceWindow.h"
#include "calibrator/measure/RunReports.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "platform/l10n/LocaleForms.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <cmath>
#include <thread>

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr double kStableRate = 0.4;      // cd/m2: mean change below which the luminance counts as settled
constexpr double kStableTimeout = 120.0; // seconds after which the test ends in any case

} // namespace

// Prepares the black adjustment; check asks for the button that switches to white, update for the
// Update control. Mode, target and message are set even without a window.
void CoreLuminance::SetBlackLuminanceInit(bool check, bool update) {
    Lutrix& gamma = RunDisplay();
    Utils::CursorShow(true);
    mLumMode = 1;
    // A target of -1.0 means none was chosen. The default is the next multiple of 0.05 above the
    // measured black: 0.12 gives floor(17 / 5) = 3 and so 0.15, and a black of 0 gives 0.05, so
    // the target is never zero.
    if (gamma.GetTargetBlackLuminance() == -1.0)
        gamma.SetUserBlackLuminance(std::floor((100.0 * mBlackPoint.Y + 5.0) / 5.0) * 5.0 / 100.0);
    SetMessage(Tolva3_10_Strings::IDS_Text08());
    mPatchColor = kBlack;
    if (!View())
        return;
    LuminanceWindow* controls = Controls();
    if (controls) {
        controls->ShowLuminanceBar();
        controls->SetCheckButtonWhite();
    }
    View()->SetColor(mPatchColor);
    if (controls) {
        controls->SetIcon(1);
        // The button leads to the white adjustment, which needs a backlight or contrast control to
        // turn.
        if (check &&
            (gamma.mHasBacklight == lutrix::Control::Present || gamma.mHasContrast == lutrix::Control::Present))
            controls->ShowCheckButton();
        // Second argument 1 sets the target level, 0 the measured one.
        controls->SetLevelDisplay(gamma.GetTargetBlackLuminance(), 1);
        controls->SetLevelDisplay(mBlackPoint.Y, 0);
        if (update)
            controls->ShowUpdateLuminance();
    }
}

void CoreLuminance::SetWhiteLuminanceInit(bool check, bool update) {
    Lutrix& gamma = RunDisplay();
    Utils::CursorShow(true);
    mLumMode = 2;
    // The default target is the measured white rounded down to a multiple of 5, so 243.7 gives
    // 240, a level the display has already reached.
    if (gamma.GetTargetWhiteLuminance() == -1.0)
        gamma.SetUserWhiteLuminance(std::floor(mWhitePoint.Y / 5.0) * 5.0);
    mPatchColor = kWhite;
    if (!View())
        return;
    // A projector gets the brightness wording and icon even when it reports no backlight control.
    const bool brightness =
        gamma.mHasBacklight == lutrix::Control::Present || gamma.GetMonitorType() == lutrix::MonitorType::Projector;
    const int64_t flavor = Utils::AppFlavor();
    LuminanceWindow* controls = Controls();
    if (flavor == App::ProgramMode::Large)
        SetMessage(brightness ? Tolva3_10_Strings::IDS_Text09() : Tolva3_10_Strings::IDS_Text10());
    else if (flavor == App::ProgramMode::Medium)
        SetMessage(brightness ? Tolva3_10_Strings::IDS_Text09_Medium() : Tolva3_10_Strings::IDS_Text10_Medium());
    if (controls)
        controls->SetIcon(brightness ? 2 : 3);
    View()->SetColor(mPatchColor);
    if (controls) {
        controls->ShowLuminanceBar();
        controls->SetCheckButtonBlack();
        // The button leads back to the black adjustment, which needs a brightness control.
        if (check && gamma.mHasBrightness == lutrix::Control::Present)
            controls->ShowCheckButton();
        controls->SetLevelDisplay(gamma.GetTargetWhiteLuminance(), 1);
        controls->SetLevelDisplay(mWhitePoint.Y, 0);
        if (update)
            controls->ShowUpdateLuminance();
    }
}

void CoreLuminance::SetBlackWhiteLuminanceInit() {
    Lutrix& gamma = RunDisplay();
    if (gamma.mHasContrast != lutrix::Control::Present && gamma.mHasBacklight != lutrix::Control::Present)
        return;
    if (View())
        View()->EnableButtons();
    SetWhiteLuminanceInit(true, true);
}

int64_t CoreLuminance::MeasureLuminance(double& luminance) {
    Lutrix& gamma = RunDisplay();
    // Puts back the LUT read by BrightnessAdjustInit, so that white is read through the same curve
    // each time the user asks for an update.
    if (mLumMode == 2 && mValidLUT)
        DeviceSupport::SetLUT(gamma.GetMonitorHandle(), mRedLUT, mGrnLUT, mBluLUT, mLUTEntryCount, true);
    // Busy wait of 15 ticks before the reading; it blocks the calling thread and yields between
    // checks.
    const double start = Ticks();
    while (Ticks() - 15.0 < start)
        std::this_thread::yield();
    XYZColor xyz{};
    int64_t status = RunSensor().ReadXYZ(xyz, 0, 0);
    // A reading can be unusable although the sensor returned 0, so its values are checked as well
    // and turned into an error code.
    if (status == 0 && IsBadReading(xyz))
        status = kErrBadReading;
    if (status != 0)
        return status; // a failed reading replaces neither the luminance nor the black or white point
    // The white is reported in whole units, 249.8 as 249, while mWhitePoint keeps the full
    // reading. Black keeps its fraction, since 0.23 would become 0. Any mode other than 2 stores
    // the reading as black.
    if (mLumMode == 2) {
        luminance = std::floor(xyz.Y);
        mWhitePoint = xyz;
    } else {
        luminance = xyz.Y;
        mBlackPoint = xyz;
    }
    return 0;
}

int64_t CoreLuminance::LuminanceMeasureMax() {
    mPatchColor = kWhite;
    if (View())
        View()->SetColor(mPatchColor);
    SetMessage(Tolva3_10_Strings::IDS_MeasuringMaximumLuminance());
    XYZColor xyz{};
    double luminance = 0.0;
    const int64_t status =
        ReadPatch(1, 0, xyz, luminance, RunDisplay().GetMonitorType() == lutrix::MonitorType::Projector);
    if (status != 0)
        return status;
    mMaxLuminance = xyz.Y;
    mWhitePoint = xyz;
    return 0;
}

// Drops the status, so a caller of this form cannot tell a failed reading from a settled
// luminance.
bool CoreLuminance::LuminanceStable() {
    int64_t status = 0;
    return LuminanceStable(status);
}

bool CoreLuminance::LuminanceStable(int64_t& status) {
    status = 0;
    // Taken before the reading, so the elapsed time leaves out the duration of the current
    // measurement.
    const QDateTime now = Now();
    const bool first = !mLuminanceStableStart.has_value();
    if (first) {
        SetMessage(mLuminanceStableMessage + QLatin1Char('\n') + Tolva3_10_Strings::IDS_BrightStable());
        mLuminanceStableStart = Now();
        mLuminanceStableAverage = std::make_unique<ThreePointAverage>();
    }
    status = ReadPatch(1, 0, mReading, mCount, RunDisplay().GetMonitorType() == lutrix::MonitorType::Projector);
    if (status != 0) {
        // Reported by ReadPatch, which has also stopped the step timer: the run ends with the code rather than
        // waiting on a stopped timer, and the failed reading never becomes the white.
        ReportFailure(ReportedFailure(RunReport::StableReadFailed, status));
        return true;
    }
    const double change = std::abs(mReading.Y - mWhitePoint.Y);
    const double elapsed = double(mLuminanceStableStart->msecsTo(now)) / 1000.0;
    double rate = 0.0;
    // The first pass has no earlier reading of this test to compare with, so its change enters
    // neither the average nor the total.
    if (!first) {
        rate = mLuminanceStableAverage->Average(change);
        // Sums absolute changes, so drifts in opposite directions do not cancel: 240, 238, 239 add
        // up to 3.
        mLuminanceTotalChange += change;
        QString text = Tolva3_10_Strings::IDS_BrightStable2();
        text.replace(QStringLiteral("%0"), l10n::ShownNumber(mReading.Y, 1));
        text.replace(QStringLiteral("%1"), l10n::ShownNumber(rate, 1));
        text.replace(QStringLiteral("%2"), l10n::ShownNumber(mLuminanceTotalChange, 1));
        text.replace(QStringLiteral("%3"), QString::number(std::llround(elapsed)));
        SetMessage(mLuminanceStableMessage + QLatin1Char('\n') + text);
    }
    // Each good reading becomes the reference for the next pass, and the last one stays as the
    // run's white point.
    mWhitePoint = mReading;
    // Valid() is needed because rate is still 0.0 on the first pass, which is below the limit and
    // would end the test at once. With a valid average a mean change of 0.37 ends it and 0.40 does
    // not.
    bool stable = mLuminanceStableAverage->Valid() && rate < kStableRate;
    // Ends the test for a display that never settles, on the first pass that starts more than 120
    // seconds after the test began.
    if (elapsed > kStableTimeout)
        stable = true;
    return stable;
}
