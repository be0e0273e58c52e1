// Correction download and uncorrected state of the measuring run.
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/state/Globals.h"
#include "common/colour/ColorSpaces.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/Lutrix.h"

#include <QThread>

#include <algorithm>
#include <cmath>

// Hands the run's measured points and gray ramp to the correction objects and has the correction
// applied. The full download is spread over repeated calls: the first hands over the uncorrected
// state and fetches a list of dark gray levels, each call reads one level and returns with reading
// set, and the call that finds the list used up applies the correction and queues the history
// record. mGrayRampHanded carries this progress between calls. The white-point variant has no such
// phases and finishes in one call.
int64_t CoreSample::DownloadCorrection(bool& reading) {
    CCalG& gray = GrayCorrection();
    if (!mGrayRampHanded) {
        gray.SetUncorrectedBlack(mBlackPoint);
        gray.SetUncorrectedWhite(mWhitePoint);
        gray.SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
        if (Globals::gRealCRT == 0 && gray.GetMonitorType() == lutrix::MonitorType::CRT)
            CalcSamplesAsGamma();
        LogUncorrected();
        // Built only now because CalcSamplesAsGamma may have rewritten mGraSamples. Indices 0 to
        // mSamplesToTake are in use, hence the + 1 in the count.
        const auto block = MakeSampleBlock(mGraSamples, mSamplesToTake);
        gray.SetSamples(mSamplesToTake + 1, block.data());
        StartGrayLevels(gray);
    }
    if (const int64_t status = ReadGrayLevel(reading); status != 0 || reading)
        return status;
    HandGrayLevels(gray);
    const int64_t status = gray.ApplyCorrection(1, 0);
    if (status != 0)
        return status;
    gray.SetCalibrationDateTime();

    // The record is written when the run completes; a run that fails later leaves none.
    QueueHistoryRecord([black = mBlackPoint, white = mWhitePoint, red = mRedPhosphor, grn = mGrnPhosphor,
                        blu = mBluPhosphor, rr = mRedSamples, gr = mGrnSamples, br = mBluSamples, wr = mGraSamples,
                        n = mSamplesToTake, display = &RunDisplay(), sensor = &RunSensor()]() {
        // The points and ramps are copies, so later readings cannot alter the record. Display and
        // sensor are captured as pointers and must still exist when it is written.
        DisplayHistory::WriteFile(display, sensor, 1, black, white, red, grn, blu, 0, rr, 0, gr, 0, br, n, wr);
    });
    return 0;
}

void CoreSample::StartGrayLevels(const Lutrix& display) {
    mGrayRampHanded = true;
    mGrayLevels = display.DarkLevelsToRead();
    mGrayLevelReadings.clear();
}

int64_t CoreSample::ReadGrayLevel(bool& taken) {
    taken = false;
    const size_t read = mGrayLevelReadings.size();
    // Returning 0 with taken still false tells DownloadCorrection that it can go on to the
    // correction.
    if (read >= mGrayLevels.size()) {
        mGrayRampHanded = false;
        return 0;
    }
    // Level 5 becomes the gray 0x050505. The clamp keeps a level from spilling into the
    // neighbouring colour bytes.
    const uint32_t level = uint32_t(std::clamp<int64_t>(mGrayLevels[read], 0, 255));
    const int64_t status = ReadExtraPatch((level << 16) | (level << 8) | level, read == 0, mGrayLevelReadings, taken);
    // With the flag cleared, the next DownloadCorrection hands everything over again and starts
    // from an empty list of readings.
    if (status != 0)
        mGrayRampHanded = false;
    return status;
}

void CoreSample::HandGrayLevels(Lutrix& display) const {
    // Levels and readings are matched by position under one count, so an incomplete set is not
    // handed over.
    if (mGrayLevels.empty() || mGrayLevelReadings.size() != mGrayLevels.size())
        return;
    display.SetDarkSamples(int32_t(mGrayLevels.size()), mGrayLevels.data(), nullptr, nullptr, nullptr,
                           mGrayLevelReadings.data());
}

void CoreSample::SetUncorrRGBBlaGraWhi() {
    Lutrix& gamma = RunDisplay();
    gamma.SetUncorrectedBlack(mBlackPoint);
    gamma.SetUncorrectedGray(mGrayPoint);
    gamma.SetUncorrectedWhite(mWhitePoint);
    gamma.SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
    LogUncorrected();
}

int64_t CoreSample::DownloadCorrectionWP() {
    SetUncorrRGBBlaGraWhi();
    return RunDisplay().ApplyCorrectionWP(1, 0);
}

void CoreSample::SetCorrected() {
    Lutrix& gamma = RunDisplay();
    gamma.SetCorrectedGray(mGrayPoint);
    gamma.SetCorrectedBlack(mBlackPoint);
    gamma.SetCorrectedWhite(mWhitePoint);
    gamma.SetCorrectedPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
    const auto block = MakeSampleBlock(mGraSamples, mSamplesToTake);
    gamma.SetCorrected(static_cast<int32_t>(mSamplesToTake + 1), block.data());
}

void CoreSample::CalcSamplesAsGamma() {
    Lutrix& gamma = RunDisplay();
    const int64_t n = mSamplesToTake;
    const double yw = mWhitePoint.Y;
    const Types::xyYColor w = ColorSpaces::XYZ2xyY(mWhitePoint);
    gamma.InitRGBXYZ(mRedPhosphor, mGrnPhosphor, mBluPhosphor, mWhitePoint);
    const int64_t k = static_cast<int64_t>(std::trunc(3.0 * static_cast<double>(n) / 4.0));
    if (n < 1 || k < 0 || k >= kRampSize)
        return;
    const XYZColor s = mGraSamples[static_cast<size_t>(k)];
    const double v = static_cast<double>((mGraPatches[static_cast<size_t>(k)] >> 16) & 0xFF) / 255.0;
    // Solves Y / yw = v^g for g: patch level 191 gives v = 0.749, and a reading at 53 % of white
    // gives g of about 2.2. Unusable input ends as NaN or infinity here and is turned away by the
    // test below.
    const double g = std::log(s.Y / yw) / std::log(v);
    // Without a usable gray reading the model has no exponent: the measured ramp is kept.
    if (!(yw > 0) || !(s.Y > 0) || !(v > 0 && v < 1) || !std::isfinite(g) || g <= 0)
        return;
    for (int64_t i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i + 1) / static_cast<double>(n + 1);
        // At i = n, t is 1 and y equals the measured white; the curve's floor is the 0.3 also set
        // as uncorrected black below.
        const double y = std::pow(t, g) * (yw - 0.3) + 0.3;
        mGraSamples[static_cast<size_t>(i)] = ColorSpaces::xyY2XYZ(Types::xyYColor{w.x, w.y, y});
        QThread::yieldCurrentThread();
    }
    gamma.SetUncorrectedBlack(ColorSpaces::xyY2XYZ(Types::xyYColor{w.x, w.y, 0.3}));
}
