#include "calibrator/measure/CoreSample.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/measure/ReadingsLog.h"
#include "calibrator/measure/RunReports.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/measure/TargetReached.h"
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
    mSavedLUT = {};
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
    mMatchingRun = runMode == kRunModeMatching;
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

// The base run's steps: each kind of step, the codes that name it and its handler. A handler gets the run, done
// (which only the finish step sets) and the view of the window that drives the run (none in tests); it returns the
// step's status. A step that plays the next one at once calls the run's Dispatch, so that a subclass's steps are
// played as well.
struct CoreSample::Steps {
    using Handler = int64_t (*)(CoreSample& run, int64_t& done, RunView* view);
    struct Kind {
        std::vector<Enums::eCS> codes;
        Handler handler;
    };

    // Codes 0 to 118 name the steps.
    static constexpr size_t kCodeCount = 119;

    // The handler of a step code; none for a code the base run does not execute (the step does nothing).
    static Handler Of(Enums::eCS code) {
        static const std::array<Handler, kCodeCount> byCode = [] {
            std::array<Handler, kCodeCount> table{};
            for (const Kind& kind : Kinds())
                for (Enums::eCS code : kind.codes)
                    table[static_cast<size_t>(code)] = kind.handler;
            return table;
        }();
        return code >= 0 && code < static_cast<Enums::eCS>(kCodeCount) ? byCode[static_cast<size_t>(code)] : nullptr;
    }

    static const std::vector<Kind>& Kinds() {
        static const std::vector<Kind> kinds{
            {{kStart}, Start},
            {{kSetLinear}, SetLinear},
            {{kRefresh}, Refresh},
            {{kStartStepping}, StartStepping},
            {{kStopStepping}, StopStepping},
            {{kReadWhite, kReadGray, kReadBlack, kReadRed, kReadGreen, kReadBlue, kGrayRamp, kRedRamp, kGreenRamp,
              kBlueRamp},
             ReadPatchStep},
            {{kFinish}, Finish},
            {{kEnableButtons}, EnableButtons},
            {{kDisableButtons, kDisableButtonsAlso}, DisableButtons},
            {{kEightLevelRamps}, EightLevelRamps},
            {{kSixteenLevelRamps}, SixteenLevelRamps},
            {{kDownloadCorrection}, DownloadCorrection},
            {{kDownloadCorrectionWP}, DownloadCorrectionWP},
            {{kSetCorrected}, SetCorrected},
            {{kRefineWhite}, RefineWhite},
            {{kIterateWhitePoint}, IterateWhitePoint},
            {{kResetPasses}, ResetPasses},
            {{kSetUncorrected}, SetUncorrected},
            {{kSanityCheck}, SanityCheck},
            {{kStoreUncorrectedWhite}, StoreUncorrectedWhite},
            {{kSectionStart, kSectionEnd}, Section},
            {{kSaveLUT}, SaveLUT},
            {{kRestoreLUT}, RestoreLUT},
            {{kSaveWhite}, SaveWhite},
            {{kRestoreWhite}, RestoreWhite},
            {{kRampsFromTarget}, RampsFromTarget},
            {{kTechCheck}, TechCheck},
        };
        return kinds;
    }

    // A step that succeeded (status 0) moves on; a failed one stays, and its status ends the run.
    static int64_t AdvanceOn(CoreSample& run, int64_t status) {
        if (status == 0)
            run.Advance();
        return status;
    }

    static int64_t Start(CoreSample& run, int64_t& done, RunView*) {
        // A list that reaches a second start step (a list of zeros, or one without its end) would start the run
        // again and again; it is refused.
        if (run.mStarted)
            return kErrBadStepList;
        run.mStarted = true;
        run.mDuration = 50;
        Lutrix& gamma = run.RunDisplay();
        Probex& sensor = run.RunSensor();
        gamma.SetWhitePointScale(-1, -1, -1);
        if (sensor.GetSensorType() == SensorType::Tamsin)
            sensor.ResetCalibration(2);
        else
            sensor.ResetCalibration(lutrix::Number(gamma.GetMonitorType()));
        QString serial;
        sensor.GetDeviceInformation(run.mSensorVersion, serial);
        Globals::gSensorSerial = serial;
        // The display's record learns of the sensor when the run completes (RecordCompletedRun): a run that ends
        // without a result leaves the record as it was.
        if (!run.Advance())
            return kErrBadStepList;
        return run.Dispatch(done);
    }

    static int64_t SetLinear(CoreSample& run, int64_t&, RunView*) {
        const int64_t status = run.RunDisplay().SetLinear();
        run.Advance();
        return status;
    }

    static int64_t Refresh(CoreSample& run, int64_t&, RunView*) {
        run.SetMessageAndColor();
        return AdvanceOn(run, run.MeasureRefresh());
    }

    static int64_t StartStepping(CoreSample& run, int64_t&, RunView* view) {
        if (view)
            view->DisableButtons();
        run.Advance();
        if (view)
            view->StartRepeating();
        return 0;
    }

    static int64_t StopStepping(CoreSample& run, int64_t& done, RunView* view) {
        if (!run.Advance())
            return kErrBadStepList;
        if (view)
            view->StopRepeating();
        return run.Dispatch(done);
    }

    // The single patches, and the ramps one level per step.
    static int64_t ReadPatchStep(CoreSample& run, int64_t&, RunView*) {
        run.SetMessageAndColor();
        bool longWait = run.mArrayIndex == 0 || run.mArrayIndex == run.mSamplesToTake;
        if (!longWait)
            longWait = run.RunDisplay().GetMonitorType() == lutrix::MonitorType::Projector;
        const int64_t status = run.ReadPatch(1, 0, run.mReading, run.mCount, longWait);
        if (status != 0)
            return status;
        run.StoreReading();
        if (run.mTask <= kReadBlue) {
            run.Advance();
        } else if (run.mArrayIndex > run.mSamplesToTake) {
            run.mArrayIndex = 0;
            run.Advance();
        }
        return 0;
    }

    static int64_t Finish(CoreSample& run, int64_t& done, RunView* view) {
        if (view)
            view->ProgressBarUpdate(100);
        // The run has completed: a record held back by the correction download is written now.
        if (run.mPendingHistory) {
            auto write = std::move(run.mPendingHistory);
            run.mPendingHistory = nullptr;
            write();
        }
        run.RecordCompletedRun();
        done = 1;
        if (view)
            view->CompletedCycle();
        return 0;
    }

    static int64_t EnableButtons(CoreSample& run, int64_t&, RunView* view) {
        if (view)
            view->EnableButtons();
        run.Advance();
        return 0;
    }

    static int64_t DisableButtons(CoreSample& run, int64_t&, RunView* view) {
        if (view)
            view->DisableButtons();
        run.Advance();
        return 0;
    }

    static int64_t EightLevelRamps(CoreSample& run, int64_t&, RunView*) {
        run.mSamplesToTake = 7;
        run.Advance();
        return 0;
    }

    static int64_t SixteenLevelRamps(CoreSample& run, int64_t&, RunView*) {
        run.mSamplesToTake = 15;
        run.Advance();
        return 0;
    }

    static int64_t DownloadCorrection(CoreSample& run, int64_t&, RunView*) {
        // A correction that could not be computed ends the run: nothing is stamped or recorded. The step stays
        // while it takes readings beside the ramp.
        bool reading = false;
        const int64_t status = run.DownloadCorrection(reading);
        if (status == 0 && !reading)
            run.Advance();
        return status;
    }

    static int64_t DownloadCorrectionWP(CoreSample& run, int64_t&, RunView*) {
        return AdvanceOn(run, run.DownloadCorrectionWP());
    }

    static int64_t SetCorrected(CoreSample& run, int64_t&, RunView*) {
        run.SetCorrected();
        // A white the readings leave in doubt (near or beyond the tolerance, but too few of them to tell a miss, or
        // within their noise of it) is read again, through the loaded correction or, where the aim is the native
        // white, that white on the linear LUT, so that the run's words about its target rest on readings that tell.
        // A white they put within the tolerance is not read again.
        const auto read = [&run](std::vector<XYZColor>& into) {
            for (int k = 0; k < targetreached::kConfirmReadings; ++k) {
                bool taken = false;
                if (const int64_t status = run.ReadExtraPatch(0xFFFFFFu, k == 0, into, taken); status != 0)
                    return status;
            }
            return int64_t(0);
        };
        if (const int64_t status = targetreached::ConfirmWhite(run.RunDisplay(), read); status != 0)
            return status;
        run.Advance();
        return 0;
    }

    static int64_t RefineWhite(CoreSample& run, int64_t&, RunView*) {
        // One pass: the white read several times through the loaded correction and handed to it, which moves its
        // white towards the target. The step ends after the last pass, or when the correction cannot refine it (it
        // then stands as it was) or asks for no further pass; a failed reading ends the run. A run of one display
        // refines only a white that wants readings (a target white on a stage of 8 bits), in fewer passes, and
        // ends where a pass left the white where it was.
        Lutrix& gamma = run.RunDisplay();
        if (!run.mMatchingRun && !gamma.WhiteWantsReadings()) {
            run.Advance();
            return 0;
        }
        run.SetMessageAndColor();
        std::vector<XYZColor> whites;
        for (int k = 0; k < lutrix::correction::kWhiteReadings; ++k) {
            const int64_t status = run.ReadPatch(1, 0, run.mReading, run.mCount, k == 0);
            if (status != 0)
                return status;
            whites.push_back(run.mReading);
        }
        const int64_t passes =
            run.mMatchingRun ? lutrix::correction::kWhitePasses : lutrix::correction::kSingleWhitePasses;
        const bool last = ++run.mWhitePass >= passes;
        bool again = false;
        const int64_t refined =
            gamma.RefineWhite(static_cast<int32_t>(whites.size()), whites.data(),
                              gamma.mLuminanceMode == lutrix::LuminanceMode::Measured ? 1 : 0, last, again);
        if (refined != 0 || !again || last || (!run.mMatchingRun && gamma.WhiteSettled())) {
            run.mWhitePass = 0;
            run.Advance();
        }
        return 0;
    }

    static int64_t IterateWhitePoint(CoreSample& run, int64_t&, RunView*) {
        int64_t d = 0;
        // A failed reading or LUT write inside the loop ends the run instead of leaving it on this step.
        const int64_t status = run.IterateWP(false, d);
        if (status != 0)
            return status;
        if (d == 1)
            run.Advance();
        return 0;
    }

    static int64_t ResetPasses(CoreSample& run, int64_t&, RunView*) {
        run.mIterCount = 0;
        run.mWhiteMemory = {};
        run.mHandedWhite.reset();
        run.Advance();
        return 0;
    }

    static int64_t SetUncorrected(CoreSample& run, int64_t&, RunView*) {
        run.SetUncorrRGBBlaGraWhi();
        run.Advance();
        return 0;
    }

    static int64_t SanityCheck(CoreSample& run, int64_t&, RunView*) {
        return AdvanceOn(run, run.SanityCheck(run.mBlackPoint, run.mWhitePoint));
    }

    static int64_t StoreUncorrectedWhite(CoreSample& run, int64_t&, RunView*) {
        Lutrix& gamma = run.RunDisplay();
        gamma.SetUncWhiteTrue(run.mWhitePoint);
        gamma.SetUncorrectedWhite(run.mWhitePoint);
        run.Advance();
        return 0;
    }

    // The section marks, which only the list copy acts on.
    static int64_t Section(CoreSample& run, int64_t&, RunView*) {
        run.Advance();
        return 0;
    }

    static int64_t SaveLUT(CoreSample& run, int64_t&, RunView*) {
        const int64_t status = CoreSample::HoldLUT(run.RunDisplay().GetMonitorHandle(), run.mSavedLUT);
        if (status != 0)
            run.ReportFailure(ReportedFailure(RunReport::SaveLUTFailed, status));
        run.Advance();
        return status;
    }

    static int64_t RestoreLUT(CoreSample& run, int64_t&, RunView*) {
        const HeldLUT& held = run.mSavedLUT;
        const int64_t status =
            DeviceSupport::SetLUTFractions(run.RunDisplay().GetMonitorHandle(), held.red, held.green, held.blue, true);
        if (status != 0)
            run.ReportFailure(ReportedFailure(RunReport::RestoreLUTFailed, status));
        run.Advance();
        return status;
    }

    static int64_t SaveWhite(CoreSample& run, int64_t&, RunView*) {
        run.mSaveWhite = run.mWhitePoint;
        run.Advance();
        return 0;
    }

    static int64_t RestoreWhite(CoreSample& run, int64_t&, RunView*) {
        run.mWhitePoint = run.mSaveWhite;
        run.Advance();
        return 0;
    }

    static int64_t RampsFromTarget(CoreSample& run, int64_t&, RunView*) {
        Lutrix& gamma = run.RunDisplay();
        run.mSamplesToTake = 7;
        if (gamma.GetTargetGamma() == -1)
            run.mSamplesToTake = 15;
        else if (gamma.GetTargetGamma() == 0)
            run.mSamplesToTake = 15;
        run.Advance();
        return 0;
    }

    static int64_t TechCheck(CoreSample& run, int64_t&, RunView*) {
        return AdvanceOn(run, run.TechCheck(run.mRedPhosphor, run.mGrnPhosphor, run.mBluPhosphor, run.mWhitePoint));
    }
};

int64_t CoreSample::Dispatch(int64_t& done) {
    done = 0;
    UpdateProgress();
    RunView* const view = View();
    const Steps::Handler step = Steps::Of(mTask);
    return step ? step(*this, done, view) : 0;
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

int64_t CoreSample::HoldLUT(uint32_t displayId, HeldLUT& held) {
    HeldLUT read;
    const int64_t status = DeviceSupport::GetLUTFractions(displayId, read.red, read.green, read.blue);
    held = status == 0 ? std::move(read) : HeldLUT{};
    return status;
}

int64_t CoreSample::SaveOriginalLUT() {
    mOrigDisplay = RunDisplay().GetMonitorHandle();
    return HoldLUT(mOrigDisplay, mOrigLUT);
}

int64_t CoreSample::RestoreOriginalLUT() {
    if (mOrigLUT.Empty())
        return 0;
    return display::DisplayServices::SetTransferByTable(mOrigDisplay, static_cast<uint32_t>(mOrigLUT.red.size()),
                                                        mOrigLUT.red.data(), mOrigLUT.green.data(),
                                                        mOrigLUT.blue.data());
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
