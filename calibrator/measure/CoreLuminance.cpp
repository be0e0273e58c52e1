/*
 * Runs the luminance steps of a calibration run, one step per Dispatch call: a case moves on
 * through Advance(), or returns without it so that the next call repeats the step. Steps that wait
 * for the user stop the window's repeating and still advance, so the step after them is the one
 * that hides the controls again. Step codes not handled here go to CoreIterative, and a nonzero
 * return carries a failure code. mLumMode (0 none, 1 black, 2 white) tells the controls and the
 * Update reading which end is being adjusted. DownloadCorrection then hands over the gray ramp,
 * applies the correction and queues the history record.
 */
#include "calibrator/measure/CoreLuminance.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/LuminanceWindow.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QLocale>

#include <thread>

namespace {

// Half of a 365-day year. VediRez falls back to a date one year ago, which lies beyond this limit,
// so a maximum without a date is measured again.
constexpr double kMaxLuminanceAgeDays = 182.5;

} // namespace

CoreLuminance::CoreLuminance() = default;

// A display without a stored maximum yields the default "-1" and so -1.0, the mark for no maximum;
// text that is not a number yields 0.0 instead. The parse uses the C locale, so the user's decimal
// sign plays no part.
void CoreLuminance::Bind(const RunContext& context) {
    bool ok = false;
    const double stored = QLocale::c().toDouble(
        DisplayInfo::GetValue(&context.display, QStringLiteral("WhiteLumMax"), QStringLiteral("-1")), &ok);
    mMaxLuminance = ok ? stored : 0.0;
    CoreIterative::Bind(context);
}

// Clearing mValidLUT keeps MeasureLuminance from loading a LUT of an earlier run before
// BrightnessAdjustInit has read the current one.
void CoreLuminance::Constructor() {
    CoreIterative::Constructor();
    mValidLUT = false;
    mLumMode = 0;
}

bool CoreLuminance::BlackLum() { return mLumMode == 1; }

bool CoreLuminance::WhiteLum() { return mLumMode == 2; }

// Null without a window as well as with a window that offers no luminance controls, so callers
// test the result before each use.
LuminanceWindow* CoreLuminance::Controls() const { return View() ? View()->LuminanceControls() : nullptr; }

int64_t CoreLuminance::Dispatch(int64_t& done) {
    done = 0;
    Lutrix& gamma = RunDisplay();
    RunView* window = View();
    LuminanceWindow* controls = Controls();
    const auto advance = [this] { Advance(); };
    switch (mTask) {
    case kBlackPhaseStart:
        // Without a brightness control, or in another program mode, the timer keeps running and
        // the run passes straight through this phase.
        if (gamma.mHasBrightness == lutrix::Control::Present && Utils::AppFlavor() == App::ProgramMode::Large) {
            if (window) {
                window->StopRepeating();
                window->EnableButtons();
            }
            SetBlackLuminanceInit(false, true);
        }
        advance();
        return 0;
    case kBlackPhaseEnd:
        if (gamma.mHasBrightness == lutrix::Control::Present) {
            if (controls)
                controls->SetIcon(0);
            if (window)
                window->DisableButtons();
            if (controls) {
                controls->HideCheckButton();
                controls->HideLuminanceBar();
                controls->HideUpdateLuminance();
            }
            if (window)
                window->ShowProgressBar();
            mLumMode = 0;
            Utils::CursorHide(true);
        }
        advance();
        // Outside the condition, because repeating has to go on for a display without a brightness
        // control too.
        if (window)
            window->StartRepeating();
        return 0;
    case kWhitePhaseStart:
        if (gamma.mHasContrast == lutrix::Control::Present || gamma.mHasBacklight == lutrix::Control::Present) {
            if (window)
                window->StopRepeating();
            SetBlackWhiteLuminanceInit();
        }
        advance();
        return 0;
    case kWhitePhaseEnd:
        BlackWhiteLuminanceSet();
        advance();
        if (window)
            window->StartRepeating();
        return 0;
    case kBrightnessAdjustStart:
        if (window)
            window->StopRepeating();
        BrightnessAdjustInit();
        advance();
        return 0;
    case kBrightnessAdjustEnd:
        // The implementation here returns true; an override that returns false keeps the run on
        // this step.
        if (BrightnessAdjust()) {
            mLuminanceStableMessage = Tolva3_10_Strings::IDS_BrightAdjustControl();
            advance();
            if (window)
                window->StartRepeating();
        }
        return 0;
    case kMaxOutput:
        BrightnessSetMax();
        mLuminanceStableMessage = Tolva3_10_Strings::IDS_MeasuringMaximumLuminance();
        advance();
        return 0;
    case kMeasureMax: {
        const int64_t status = LuminanceMeasureMax();
        if (status != 0)
            return status;
        if (mMaxLuminance != -1.0) {
            // Stored with two decimals, 312.456 as "312.46". QString::number writes a decimal
            // point in any locale, which the C-locale parse in Bind relies on.
            DisplayInfo::SetValue(&gamma, QStringLiteral("WhiteLumMax"), QString::number(mMaxLuminance, 'f', 2));
            // The format has to stay the same as sqlForm in VediRez, or the date reads back as
            // invalid and the maximum is measured again.
            DisplayInfo::SetValue(&gamma, QStringLiteral("WhiteLumMaxMeasured"),
                                  Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), &gamma);
        }
        advance();
        return 0;
    }
    case kStableStart:
        // An empty start time is how LuminanceStable recognises its first pass, so a repeated test
        // begins with a fresh average and timeout.
        mLuminanceStableStart.reset();
        mLuminanceStableAverage.reset();
        mLuminanceTotalChange = 0.0;
        advance();
        return 0;
    case kStableTest: {
        int64_t status = 0;
        const bool stable = LuminanceStable(status);
        // Tested before stable, because a failed reading also returns true and would otherwise
        // advance the run.
        if (status != 0)
            return status;
        if (stable)
            advance();
        return 0;
    }
    case kWPWLIterate: {
        int64_t finished = 0;
        const int64_t status = IterateWPWL(false, finished);
        if (status != 0)
            return status;
        if (finished == 1)
            advance();
        return 0;
    }
    case kWPWLDownload: {
        const int64_t status = DownloadCorrectionWPWL(1);
        if (status != 0)
            return status;
        advance();
        return 0;
    }
    default:
        return CoreIterative::Dispatch(done);
    }
}

void CoreLuminance::BlackWhiteLuminanceSet() {
    Lutrix& gamma = RunDisplay();
    if (gamma.mHasContrast != lutrix::Control::Present && gamma.mHasBacklight != lutrix::Control::Present)
        return;
    LuminanceWindow* controls = Controls();
    if (controls)
        controls->SetIcon(0);
    if (View())
        View()->DisableButtons();
    if (controls) {
        controls->HideCheckButton();
        controls->HideLuminanceBar();
        controls->HideUpdateLuminance();
    }
    if (View())
        View()->ShowProgressBar();
    mLumMode = 0;
    Utils::CursorHide(true);
}

void CoreLuminance::BrightnessAdjustInit() {
    if (View())
        View()->EnableButtons();
    Utils::CursorShow(true);
    SetWhiteLuminanceInit(false, true);
    // Keeps the LUT in force when the adjustment begins; MeasureLuminance loads it again before
    // each white Update reading. The three vectors are this class's own and hide those of the same
    // names in CoreIterative, so the refinement's LUT stays untouched. A failed or empty read
    // leaves mValidLUT false and the reload is skipped.
    const int64_t status =
        DeviceSupport::GetLUT(RunDisplay().GetMonitorHandle(), mRedLUT, mGrnLUT, mBluLUT, mLUTEntryCount);
    mValidLUT = status == 0 && mLUTEntryCount > 0;
}

bool CoreLuminance::BrightnessAdjust() {
    LuminanceWindow* controls = Controls();
    if (controls) {
        controls->SetIcon(0);
        controls->HideCheckButton();
        controls->HideLuminanceBar();
        controls->HideUpdateLuminance();
    }
    if (View()) {
        View()->ShowProgressBar();
        View()->DisableButtons();
    }
    Utils::CursorHide(true);
    return true;
}

void CoreLuminance::BrightnessSetMax() {
    if (RunDisplay().mHasBacklight == lutrix::Control::Present)
        SetMessage(Tolva3_10_Strings::IDS_SetWhiteLuminanceMaxB());
    else
        SetMessage(Tolva3_10_Strings::IDS_SetWhiteLuminanceMaxC());
    if (View()) {
        View()->StopRepeating();
        View()->EnableButtons();
    }
}

// Switches between the two adjustments: from black (mode 1) to white, from any other mode to
// black. Passing check as true offers the button for the way back. The loop then blocks for 60
// ticks after the patch change before the controls are told to update.
void CoreLuminance::CheckButtonHit() {
    if (mLumMode == 1)
        SetWhiteLuminanceInit(true, false);
    else
        SetBlackLuminanceInit(true, false);
    const double start = Ticks();
    while (Ticks() - 60 < start) {
        Sleep(100);
        std::this_thread::yield();
    }
    if (LuminanceWindow* controls = Controls())
        controls->UpdateLuminance();
}

bool CoreLuminance::VediRez() {
    Lutrix& gamma = RunDisplay();
    const QString sqlForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDateTime now = Now();
    const QDateTime yearAgo = now.addYears(-1);
    const QString measuredText =
        DisplayInfo::GetValue(&gamma, QStringLiteral("WhiteLumMaxMeasured"), yearAgo.toString(sqlForm));
    QDateTime measured = QDateTime::fromString(measuredText.trimmed(), sqlForm);
    if (!measured.isValid())
        measured = yearAgo; // an unreadable date counts as measured long ago
    const QString stored = DisplayInfo::GetValue(&gamma, QStringLiteral("SensorSN"), QString());
    QString version, serial;
    RunSensor().GetDeviceInformation(version, serial);
    // Set ahead of the early returns, so the serial is up to date whatever the answer.
    Globals::gSensorSerial = serial;

    if (gamma.mDI_Index == -1 || Globals::gVediRezibration)
        return true;
    if (serial.compare(stored, Qt::CaseInsensitive) != 0)
        return true;
    if (DisplayInfo::GetValue(&gamma, QStringLiteral("WhiteLumMax"), QString()).isEmpty())
        return true;
    // The age in days, with fractions: 8,640,000 seconds give 100 days and no new measurement,
    // while 183 days ask for one. A date in the future gives a negative age and counts as recent.
    return double(measured.secsTo(now)) / 60.0 / 60.0 / 24.0 > kMaxLuminanceAgeDays;
}

// Called repeatedly: the ramp is handed over while mGrayRampHanded is false, and later calls
// continue with the gray levels. A return of 0 with reading true means that levels are still being
// read and nothing has been applied yet.
int64_t CoreLuminance::DownloadCorrection(bool& reading) {
    Lutrix& gamma = RunDisplay();
    if (!mGrayRampHanded) {
        if (Globals::gRealCRT == 0 && gamma.GetMonitorType() == lutrix::MonitorType::CRT)
            CalcSamplesAsGamma();
        std::array<XYZColor, 32> block = MakeSampleBlock(mGraSamples, mSamplesToTake);
        // The ramp was read through the tops the white-point loop handed over: its top and the loop's last white
        // are two readings of one white (the readings kept for the history stay as read).
        block[size_t(mSamplesToTake)] = whitepoint::RampTopWithHandedWhite(block[size_t(mSamplesToTake)], mHandedWhite);
        // The black as read after the luminance phases, not the one handed before them.
        gamma.SetUncorrectedBlack(mBlackPoint);
        // The ramp includes both ends, so 16 steps are 17 samples with the white at index 16. The
        // block holds 32 entries, which limits mSamplesToTake to 31.
        gamma.SetSamples(mSamplesToTake + 1, block.data());
        StartGrayLevels(gamma);
    }
    if (const int64_t status = ReadGrayLevel(reading); status != 0 || reading)
        return status;
    HandGrayLevels(gamma);
    const int64_t status = gamma.ApplyCorrection(1, 1);
    if (status != 0)
        return status; // reported by the plug-in; a failed correction is neither stamped nor recorded
    gamma.SetCalibrationDateTime();
    WriteHistory(false);
    return 0;
}

void CoreLuminance::WriteHistory(bool withColourRamps) {
    // The record is written when the run completes, from the readings as they are now.
    const int64_t colourLast = withColourRamps ? mSamplesToTake : 0;
    // A run that keeps one record drops the earlier ones here. Otherwise the first download sets
    // the mark and later ones reuse it, so it has to be set before the lambda below copies it.
    if (!KeepsEveryHistoryRecord())
        mHistoryRecords.clear();
    else if (mHistoryRun.isEmpty())
        mHistoryRun = Now().toString(Qt::ISODateWithMs);
    // The readings are captured by value, so later measurements do not alter a queued record.
    // Display and sensor are captured as pointers and must still exist when the record is written.
    mHistoryRecords.push_back([black = mBlackPoint, white = mWhitePoint, red = mRedPhosphor, green = mGrnPhosphor,
                               blue = mBluPhosphor, colourLast, last = mSamplesToTake, redRamp = mRedSamples,
                               grnRamp = mGrnSamples, bluRamp = mBluSamples, grayRamp = mGraSamples, run = mHistoryRun,
                               display = &RunDisplay(), sensor = &RunSensor()] {
        DisplayHistory::WriteFile(display, sensor, 1, black, white, red, green, blue, colourLast, redRamp, colourLast,
                                  grnRamp, colourLast, bluRamp, last, grayRamp, run);
    });
    QueueHistoryRecord([records = mHistoryRecords] {
        for (const std::function<void()>& write : records)
            write();
    });
}
