#include "calibrator/measure/CoreSample.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/measure/ReadingsLog.h"
#include "calibrator/measure/RunReports.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/state/Globals.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/Clock.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/RampLevel.h"
#include "plugins/lutrix/WhiteRefine.h"
#include "plugins/probex/Probex.h"

#include <QThread>

#include <cmath>

const RunContext& CoreSample::Context() const {
    if (!mContext)
        throw framework::NilObjectException("CoreSample: the run is not bound to a display and a sensor");
    return *mContext;
}

Lutrix& CoreSample::RunDisplay() const { return Context().display; }
Probex& CoreSample::RunSensor() const { return Context().sensor; }
framework::Clock& CoreSample::RunClock() const { return Context().clock; }

int64_t CoreSample::ReportFailure(const RunFailure& failure) const {
    if (RunView* const view = View())
        view->ShowFailure(failure);
    return failure.code;
}

bool CoreSample::AskToGoOn(const RunQuestion& question) const {
    RunView* const view = View();
    return !view || view->Ask(question);
}

CCalG& CoreSample::GrayCorrection() const {
    auto* gray = dynamic_cast<CCalG*>(&RunDisplay());
    if (!gray)
        throw framework::IllegalCastException(QStringLiteral("The display object is not a CCalG"));
    return *gray;
}

CCalGB& CoreSample::GrayBalancedCorrection() const {
    auto* grayBalanced = dynamic_cast<CCalGB*>(&RunDisplay());
    if (!grayBalanced)
        throw framework::IllegalCastException(QStringLiteral("The display object is not a CCalGB"));
    return *grayBalanced;
}

double CoreSample::Ticks() const { return RunClock().Ticks(); }
QDateTime CoreSample::Now() const { return RunClock().Now(); }
void CoreSample::Sleep(int64_t milliseconds) const { framework::Sleep(RunClock(), milliseconds); }

CoreSample::CoreSample() { Constructor(); }

CoreSample::~CoreSample() = default;

void CoreSample::Constructor() {
    mNextTask = 0;
    mDuration = 50;
    mArrayIndex = 0;
    mSamplesToTake = 15;
    mPatchColor = 0;
    mTaskList.fill(0);
    mGraPatches.assign(kRampSize, 0);
    mRedPatches.assign(kRampSize, 0);
    mGrnPatches.assign(kRampSize, 0);
    mBluPatches.assign(kRampSize, 0);
    mGraSamples.assign(kRampSize, XYZColor{});
    mRedSamples.assign(kRampSize, XYZColor{});
    mGrnSamples.assign(kRampSize, XYZColor{});
    mBluSamples.assign(kRampSize, XYZColor{});
    LUTred.clear();
    LUTgrn.clear();
    LUTblu.clear();
}

void CoreSample::Destructor() {}

void CoreSample::InitTaskList(int64_t runMode) { (void)runMode; }

bool CoreSample::CheckSkip(Enums::eCS code, bool skip, bool fullCalibration) {
    if (fullCalibration)
        return false;
    if (code == kSectionStart)
        return true;
    if (code == kSectionEnd)
        return false;
    return skip;
}

void CoreSample::CopyTaskList(const std::vector<Enums::eCS>& source, bool fullCalibration) {
    size_t write = 0;
    bool skip = false;
    for (Enums::eCS code : source) {
        if (write >= kTaskListSize - 1)
            break;
        mTaskList[write] = code;
        if (code == kEndOfList)
            return;
        skip = CheckSkip(code, skip, fullCalibration);
        if (!skip)
            ++write;
    }
}

void CoreSample::SetTaskList(const std::vector<Enums::eCS>& source) {
    for (size_t i = 0; i < source.size() && i < kTaskListSize - 1; ++i) {
        mTaskList[i] = source[i];
        if (source[i] == kEndOfList)
            return;
    }
}

bool CoreSample::Advance() {
    if (mNextTask < 0 || mNextTask >= kTaskListSize) {
        mTask = kEndOfList;
        return false;
    }
    mTask = mTaskList[static_cast<size_t>(mNextTask)];
    ++mNextTask;
    return true;
}

void CoreSample::Bind(const RunContext& context) { mContext.emplace(context); }

void CoreSample::FinishCreateSelf(const RunContext& context, int64_t runMode) {
    Bind(context);
    SaveOriginalLUT();
    InitTaskList(runMode);
    Advance();

    mTotalTasks = 0;
    int64_t n = 15;
    for (int i = 0; i < kTaskListSize - 1; ++i) {
        const Enums::eCS code = mTaskList[static_cast<size_t>(i)];
        if (code == kFinish)
            break;
        if (code >= kReadWhite && code <= kReadBlue) {
            mTotalTasks += 1;
        } else if (code >= kGrayRamp && code <= kBlueRamp) {
            mTotalTasks += static_cast<double>(n + 1);
        } else if (code == kEightLevelRamps) {
            n = 7;
        } else if (code == kSixteenLevelRamps) {
            n = 15;
        } else if (code == kRampsFromTarget) {
            const double g = RunDisplay().GetTargetGamma();
            n = (g == -1 || g == 0) ? 15 : 7;
        }
    }
}

void CoreSample::UpdateProgress() {
    if (mTask < kReadWhite || mTask > kBlueRamp)
        return;
    mTaskCount += 1;
    if (RunView* const view = View(); view && mTotalTasks > 0)
        view->ProgressBarUpdate(static_cast<int64_t>(std::min(100.0, mTaskCount / mTotalTasks * 100)));
}

int64_t CoreSample::Dispatch(int64_t& done) {
    done = 0;
    int64_t status = 0;
    UpdateProgress();
    RunView* const view = View();
    const bool withWindow = view != nullptr;

    switch (mTask) {
    case kStart: {
        // A list that reaches a second start step (a list of zeros, or one without its end) would start the run
        // again and again; it is refused.
        if (mStarted)
            return kErrBadStepList;
        mStarted = true;
        mDuration = 50;
        Lutrix& gamma = RunDisplay();
        Probex& sensor = RunSensor();
        gamma.SetWhitePointScale(-1, -1, -1);
        if (sensor.GetSensorType() == SensorType::Tamsin)
            sensor.ResetCalibration(2);
        else
            sensor.ResetCalibration(lutrix::Number(gamma.GetMonitorType()));
        QString serial;
        sensor.GetDeviceInformation(mSensorVersion, serial);
        Globals::gSensorSerial = serial;
        // The display's record learns of the sensor when the run completes (RecordCompletedRun): a run that ends
        // without a result leaves the record as it was.
        if (!Advance())
            return kErrBadStepList;
        return Dispatch(done);
    }
    case kSetLinear:
        status = RunDisplay().SetLinear();
        Advance();
        return status;
    case kRefresh:
        SetMessageAndColor();
        status = MeasureRefresh();
        if (status == 0)
            Advance();
        return status;
    case kStartStepping:
        if (withWindow)
            view->DisableButtons();
        Advance();
        if (withWindow)
            view->StartRepeating();
        return 0;
    case kStopStepping:
        if (!Advance())
            return kErrBadStepList;
        if (withWindow)
            view->StopRepeating();
        return Dispatch(done);
    case kReadWhite:
    case kReadGray:
    case kReadBlack:
    case kReadRed:
    case kReadGreen:
    case kReadBlue:
    case kGrayRamp:
    case kRedRamp:
    case kGreenRamp:
    case kBlueRamp: {
        SetMessageAndColor();
        bool longWait = mArrayIndex == 0 || mArrayIndex == mSamplesToTake;
        if (!longWait)
            longWait = RunDisplay().GetMonitorType() == lutrix::MonitorType::Projector;
        status = ReadPatch(1, 0, mReading, mCount, longWait);
        if (status != 0)
            return status;
        StoreReading();
        if (mTask <= kReadBlue) {
            Advance();
        } else if (mArrayIndex > mSamplesToTake) {
            mArrayIndex = 0;
            Advance();
        }
        return 0;
    }
    case kFinish:
        if (withWindow)
            view->ProgressBarUpdate(100);
        // The run has completed: a record held back by the correction download is written now.
        if (mPendingHistory) {
            auto write = std::move(mPendingHistory);
            mPendingHistory = nullptr;
            write();
        }
        RecordCompletedRun();
        done = 1;
        if (withWindow)
            view->CompletedCycle();
        return 0;
    case kEnableButtons:
        if (withWindow)
            view->EnableButtons();
        Advance();
        return 0;
    case kDisableButtons:
    case kDisableButtonsAlso:
        if (withWindow)
            view->DisableButtons();
        Advance();
        return 0;
    case kEightLevelRamps:
        mSamplesToTake = 7;
        Advance();
        return 0;
    case kSixteenLevelRamps:
        mSamplesToTake = 15;
        Advance();
        return 0;
    case kDownloadCorrection: {
        // A correction that could not be computed ends the run: nothing is stamped or recorded. The step stays
        // while it takes readings beside the ramp.
        bool reading = false;
        status = DownloadCorrection(reading);
        if (status == 0 && !reading)
            Advance();
        return status;
    }
    case kDownloadCorrectionWP:
        status = DownloadCorrectionWP();
        if (status == 0)
            Advance();
        return status;
    case kSetCorrected:
        SetCorrected();
        Advance();
        return 0;
    case kRefineWhite: {
        // One pass: the white read several times through the loaded correction and handed to it, which moves its
        // white towards the target. The step ends after the last pass, or when the correction cannot refine it (it
        // then stands as it was) or asks for no further pass; a failed reading ends the run.
        SetMessageAndColor();
        std::vector<XYZColor> whites;
        for (int k = 0; k < lutrix::correction::kWhiteReadings; ++k) {
            status = ReadPatch(1, 0, mReading, mCount, k == 0);
            if (status != 0)
                return status;
            whites.push_back(mReading);
        }
        Lutrix& gamma = RunDisplay();
        const bool last = ++mWhitePass >= lutrix::correction::kWhitePasses;
        bool again = false;
        const int64_t refined =
            gamma.RefineWhite(static_cast<int32_t>(whites.size()), whites.data(),
                              gamma.mLuminanceMode == lutrix::LuminanceMode::Measured ? 1 : 0, last, again);
        if (refined != 0 || !again || last) {
            mWhitePass = 0;
            Advance();
        }
        return 0;
    }
    case kIterateWhitePoint: {
        int64_t d = 0;
        // A failed reading or LUT write inside the loop ends the run instead of leaving it on this step.
        status = IterateWP(false, d);
        if (status != 0)
            return status;
        if (d == 1)
            Advance();
        return 0;
    }
    case kResetPasses:
        mIterCount = 0;
        mWhiteMemory = {};
        mHandedWhite.reset();
        Advance();
        return 0;
    case kSetUncorrected:
        SetUncorrRGBBlaGraWhi();
        Advance();
        return 0;
    case kSanityCheck:
        status = SanityCheck(mBlackPoint, mWhitePoint);
        if (status == 0)
            Advance();
        return status;
    case kStoreUncorrectedWhite: {
        Lutrix& gamma = RunDisplay();
        gamma.SetUncWhiteTrue(mWhitePoint);
        gamma.SetUncorrectedWhite(mWhitePoint);
        Advance();
        return 0;
    }
    case kSectionStart:
    case kSectionEnd:
        Advance();
        return 0;
    case kSaveLUT: {
        const uint32_t id = RunDisplay().GetMonitorHandle();
        status = DeviceSupport::GetLUT(id, LUTred, LUTgrn, LUTblu, mLUTEntryCount);
        if (status != 0)
            ReportFailure(ReportedFailure(RunReport::SaveLUTFailed, status));
        Advance();
        return status;
    }
    case kRestoreLUT: {
        const uint32_t id = RunDisplay().GetMonitorHandle();
        status = DeviceSupport::SetLUT(id, LUTred, LUTgrn, LUTblu, mLUTEntryCount, true);
        if (status != 0)
            ReportFailure(ReportedFailure(RunReport::RestoreLUTFailed, status));
        Advance();
        return status;
    }
    case kSaveWhite:
        mSaveWhite = mWhitePoint;
        Advance();
        return 0;
    case kRestoreWhite:
        mWhitePoint = mSaveWhite;
        Advance();
        return 0;
    case kRampsFromTarget: {
        Lutrix& gamma = RunDisplay();
        mSamplesToTake = 7;
        if (gamma.GetTargetGamma() == -1)
            mSamplesToTake = 15;
        else if (gamma.GetTargetGamma() == 0)
            mSamplesToTake = 15;
        Advance();
        return 0;
    }
    case kTechCheck:
        status = TechCheck(mRedPhosphor, mGrnPhosphor, mBluPhosphor, mWhitePoint);
        if (status == 0)
            Advance();
        return status;
    default:
        return 0;
    }
}

int64_t CoreSample::RampLevel(int64_t i, int64_t n) { return lutrix::RampLevel(i, n); }

bool CoreSample::IsBadReading(double luminance) { return !std::isfinite(luminance) || luminance < 0.0; }

bool CoreSample::IsBadReading(const XYZColor& xyz) {
    return IsBadReading(xyz.X) || IsBadReading(xyz.Y) || IsBadReading(xyz.Z);
}

void CoreSample::RecordCompletedRun() {
    // A display seen for the first time gets its record after a successful run (UpdateRecordAfterRun).
    Lutrix& gamma = RunDisplay();
    if (!DisplayInfo::RecordOf(&gamma))
        return;
    DisplayInfo::SetValue(&gamma, QStringLiteral("SensorSN"), Globals::gSensorSerial);
    DisplayInfo::SetValue(&gamma, QStringLiteral("SensorVersion"), mSensorVersion);
    // The record holds the target and the room light this run measured for; its other fields stay as they are
    // (a one-click run saves under the profile name the record was handed).
    DisplayInfo::UpdateTargetFields(&gamma);
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), &gamma);
}

void CoreSample::UpdateRecordAfterRun(Lutrix* display) {
    const bool firstRecord = display && !DisplayInfo::RecordOf(display);
    DisplayInfo::UpdateRecord(display);
    if (firstRecord && DisplayInfo::RecordOf(display))
        DisplayInfo::SetValue(display, QStringLiteral("SensorSN"), Globals::gSensorSerial);
}

int64_t CoreSample::SaveOriginalLUT() {
    mOrigLUTred.clear();
    mOrigLUTgrn.clear();
    mOrigLUTblu.clear();
    mOrigDisplay = RunDisplay().GetMonitorHandle();
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(mOrigDisplay);
    if (capacity == 0)
        return 0;
    std::vector<float> r(capacity), g(capacity), b(capacity);
    uint32_t count = 0;
    const int32_t status =
        display::DisplayServices::GetTransferByTable(mOrigDisplay, capacity, r.data(), g.data(), b.data(), count);
    if (status != 0 || count == 0 || count > capacity)
        return status != 0 ? status : 0;
    r.resize(count);
    g.resize(count);
    b.resize(count);
    mOrigLUTred = std::move(r);
    mOrigLUTgrn = std::move(g);
    mOrigLUTblu = std::move(b);
    return 0;
}

int64_t CoreSample::RestoreOriginalLUT() {
    if (mOrigLUTred.empty())
        return 0;
    return display::DisplayServices::SetTransferByTable(mOrigDisplay, static_cast<uint32_t>(mOrigLUTred.size()),
                                                        mOrigLUTred.data(), mOrigLUTgrn.data(), mOrigLUTblu.data());
}

void CoreSample::QueueHistoryRecord(std::function<void()> write) { mPendingHistory = std::move(write); }

std::array<XYZColor, 32> CoreSample::MakeSampleBlock(const std::vector<XYZColor>& samples, int64_t lastIndex) {
    std::array<XYZColor, 32> block{};
    for (int64_t i = 0; i <= lastIndex && i < 32 && i < static_cast<int64_t>(samples.size()); ++i) {
        block[static_cast<size_t>(i)] = samples[static_cast<size_t>(i)];
        QThread::yieldCurrentThread();
    }
    return block;
}

void CoreSample::LogReading(Enums::eCS code, int64_t index, uint32_t colour, const XYZColor& xyz) {
    ReadingsLog::Append(code, index, colour, xyz);
}

void CoreSample::LogUncorrected() {
    ReadingsLog::WriteUncorrected(mBlackPoint, mGrayPoint, mWhitePoint, mRedPhosphor, mGrnPhosphor, mBluPhosphor,
                                  mGraSamples, mSamplesToTake);
}
