// Patch reading and reading storage of the measuring run.
#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/RunReports.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/state/Globals.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QThread>

namespace {
// Carries one patch of the run from the choice of its colour to the storing of its measurement.
// The task and mArrayIndex decide colour and duration, the sensor is read after a settling wait,
// and the reading is filed under the same task and index. Storing a ramp sample also advances
// mArrayIndex, so the next patch takes its level from the new index and its duration from the
// sample just stored. A reading must therefore be stored before the next patch is set up, while
// mPatchColor still belongs to it.
uint32_t Rgb(int64_t r, int64_t g, int64_t b) {
    return static_cast<uint32_t>(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF));
}

} // namespace

// Failures are reported here, so callers just pass the code on. The outputs start at zero and go
// back to zero on a failed read, so no stale or implausible value reaches the caller.
int64_t CoreSample::ReadPatch(int64_t readXYZ, int64_t readLuminance, XYZColor& xyz, double& luminance,
                              bool longSettle) {
    xyz = XYZColor{};
    luminance = 0;
    RunView* window = View();
    if (window)
        window->ShowHideMouse();

    double start = Ticks();
    while (start > Ticks() - 15)
        QThread::yieldCurrentThread();
    if (longSettle) {
        // The clock restarts, so these 60 ticks come on top of the 15 already waited.
        start = Ticks();
        while (start > Ticks() - 60) {
            Sleep(100);
            QThread::yieldCurrentThread();
        }
    }

    Probex& sensor = RunSensor();
    int64_t code = 0;
    if (readXYZ != 0) {
        code = sensor.ReadXYZ(mDuration, xyz, 0, 0);
        // A read that reports success with a value that cannot be light is a sensor fault all the same: nothing
        // may be computed from it. Zero is light's least value, not a fault.
        if (code == 0 && IsBadReading(xyz))
            code = kErrBadReading;
        if (code != 0) {
            xyz = XYZColor{};
            if (window)
                window->StopRepeating();
            ReportFailure(ReportedFailure(RunReport::ReadFailed, code));
        } else {
            LogReading(mTask, mArrayIndex, mPatchColor, xyz);
        }
    }
    if (readLuminance != 0) {
        code = sensor.ReadLuminance(luminance);
        if (code == 0 && IsBadReading(luminance))
            code = kErrBadReading;
        if (code != 0) {
            luminance = 0;
            if (window)
                window->StopRepeating();
            ReportFailure(ReportedFailure(RunReport::ReadFailed, code));
        }
    }
    return code;
}

// Reads a patch outside the task sequence: the result goes to the caller's list, and mReading and
// mArrayIndex stay as they are, but mPatchColor and mDuration are overwritten. The flag taken is
// only ever set, so the caller must clear it first, as ReadGrayLevel does.
int64_t CoreSample::ReadExtraPatch(uint32_t colour, bool first, std::vector<XYZColor>& into, bool& taken) {
    mPatchColor = colour;
    mDuration = 50;
    if (View())
        View()->SetColor(mPatchColor);
    XYZColor xyz{};
    double luminance = 0;
    const int64_t status = ReadPatch(1, 0, xyz, luminance, first);
    if (status != 0)
        return status;
    into.push_back(xyz);
    taken = true;
    return 0;
}

void CoreSample::SetMessageAndColor() {
    const int64_t n = mSamplesToTake;
    const int64_t i = mArrayIndex;
    const int64_t level = RampLevel(i, n);
    SetMessage(QString());
    switch (mTask) {
    case kRefresh:
    case kReadWhite:
    case kRefineWhite:
        mPatchColor = Rgb(255, 255, 255);
        mDuration = 50;
        break;
    case kReadGray:
        mPatchColor = Rgb(127, 127, 127);
        mDuration = 50;
        break;
    case kReadBlack:
        mPatchColor = Rgb(0, 0, 0);
        mDuration = 50;
        break;
    case kReadRed:
        mPatchColor = Rgb(255, 0, 0);
        mDuration = 50;
        break;
    case kReadGreen:
        mPatchColor = Rgb(0, 255, 0);
        mDuration = 50;
        break;
    case kReadBlue:
        mPatchColor = Rgb(0, 0, 255);
        mDuration = 50;
        break;
    case kGrayRamp:
        mPatchColor = Rgb(level, level, level);
        // The first ramp patch has no earlier sample to judge by and keeps the duration left by
        // the previous patch. The other ramps do the same.
        if (i > 0)
            SetDurationGra();
        break;
    case kRedRamp:
        mPatchColor = Rgb(level, 0, 0);
        if (i > 0)
            SetDurationRed();
        break;
    case kGreenRamp:
        mPatchColor = Rgb(0, level, 0);
        if (i > 0)
            SetDurationGrn();
        break;
    case kBlueRamp:
        mPatchColor = Rgb(0, 0, level);
        if (i > 0)
            SetDurationBlu();
        break;
    default:
        break;
    }
    if (View())
        View()->SetColor(mPatchColor);
}

namespace {
// Shortens the duration according to the luminance of the sample before index. With the gray
// limits 50 and 100, a previous Y of 120 gives 20, 72 gives 30, and 40 leaves the duration
// unchanged. An index without a stored predecessor changes nothing.
void DurationRule(int64_t& duration, const std::vector<XYZColor>& samples, int64_t index, double lower, double upper) {
    if (index < 1 || index > static_cast<int64_t>(samples.size()))
        return;
    const double y = samples[static_cast<size_t>(index - 1)].Y;
    if (y > upper)
        duration = 20;
    else if (y > lower)
        duration = 30;
}
} // namespace

// The limits of the three primaries add up to those of gray: 13 + 30 + 7 = 50 and 26 + 60 + 14 =
// 100.
void CoreSample::SetDurationGra() { DurationRule(mDuration, mGraSamples, mArrayIndex, 50, 100); }
void CoreSample::SetDurationRed() { DurationRule(mDuration, mRedSamples, mArrayIndex, 13, 26); }
void CoreSample::SetDurationGrn() { DurationRule(mDuration, mGrnSamples, mArrayIndex, 30, 60); }
void CoreSample::SetDurationBlu() { DurationRule(mDuration, mBluSamples, mArrayIndex, 7, 14); }

void CoreSample::StoreReading() {
    const int64_t i = mArrayIndex;
    const int64_t n = mSamplesToTake;
    auto storeRamp = [&](std::vector<uint32_t>& patches, std::vector<XYZColor>& samples) {
        // Throws before either array is touched, and mArrayIndex does not advance.
        if (i < 0 || i >= kRampSize)
            throw framework::OutOfBoundsException("CoreSample.StoreReading: ramp index " + QString::number(i));
        patches[static_cast<size_t>(i)] = mPatchColor;
        samples[static_cast<size_t>(i)] = mReading;
    };
    switch (mTask) {
    case kReadWhite:
        mWhitePoint = mReading;
        break;
    case kReadGray:
        mGrayPoint = mReading;
        break;
    case kReadBlack:
        mBlackPoint = mReading;
        break;
    case kReadRed:
        mRedPhosphor = mReading;
        break;
    case kReadGreen:
        mGrnPhosphor = mReading;
        break;
    case kReadBlue:
        mBluPhosphor = mReading;
        break;
    case kGrayRamp:
        storeRamp(mGraPatches, mGraSamples);
        // The top of a ramp is the full colour, so its reading also replaces the white point or,
        // in the colour ramps, the phosphor.
        if (i == n)
            mWhitePoint = mReading;
        // Integer division picks the middle sample: index 8 for n = 16 and also for n = 17.
        if (i == n / 2)
            mGrayPoint = mReading;
        mArrayIndex = i + 1;
        break;
    case kRedRamp:
        storeRamp(mRedPatches, mRedSamples);
        if (i == n)
            mRedPhosphor = mReading;
        mArrayIndex = i + 1;
        break;
    case kGreenRamp:
        storeRamp(mGrnPatches, mGrnSamples);
        if (i == n)
            mGrnPhosphor = mReading;
        mArrayIndex = i + 1;
        break;
    case kBlueRamp:
        storeRamp(mBluPatches, mBluSamples);
        if (i == n)
            mBluPhosphor = mReading;
        mArrayIndex = i + 1;
        break;
    // kRefresh and kRefineWhite show a white patch but store nothing here; TakeWhitePointStep sets
    // mWhitePoint itself.
    default:
        break;
    }
}

void CoreSample::SetMessage(const QString& text) {
    if (View())
        View()->SetMessage(text);
}

// From here on the functions measure nothing and change no state. MeasureLuminance returns 0 with
// its argument untouched, so that 0 does not prove a fresh reading.
int64_t CoreSample::MeasureRefresh() { return 0; }
int64_t CoreSample::MeasureLuminance(double& luminance) {
    (void)luminance;
    return 0;
}
bool CoreSample::BlackLum() { return false; }
void CoreSample::CheckButtonHit() {}
void CoreSample::SetWhiteLuminanceInit(bool a, bool b) {
    (void)a;
    (void)b;
}
