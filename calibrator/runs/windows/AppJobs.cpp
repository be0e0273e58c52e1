#include "calibrator/runs/windows/AppJobs.h"

#include "calibrator/measure/CalibrateG.h"
#include "calibrator/measure/RecipeChoice.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/runs/windows/CalibrateDialog.h"
#include "calibrator/runs/windows/ProfileDialog.h"
#include "calibrator/runs/windows/SorvanDialog.h"
#include "calibrator/runs/windows/ValidateDialog.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "platform/colormgmt/ProfilingInhibition.h"
#include "platform/framework/Clock.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/RuntimeException.h"
#include "platform/framework/TickCount.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"

#include <QAction>

#include <thread>

namespace App {

namespace {

// The display a job works on: the one of the program's run context. A job without one raises.
Lutrix& JobDisplay(const SharedRunContext& context) {
    if (!context.display)
        throw framework::NilObjectException(QStringLiteral("App: no current display object"));
    return *context.display;
}

Probex& Sensor(const DisplaySession& session) {
    const std::shared_ptr<Probex>& sensor = session.Sensor();
    if (!sensor)
        throw framework::NilObjectException(QStringLiteral("App: no sensor object"));
    return *sensor;
}

// Keeps the machine awake for its lifetime: the handle goes back exactly once, also when an exception leaves the job.
class KeepAwakeGuard {
public:
    KeepAwakeGuard() : mHandle(StayAwake()) {}
    ~KeepAwakeGuard() { GoBackToSleep(mHandle); }
    KeepAwakeGuard(const KeepAwakeGuard&) = delete;
    KeepAwakeGuard& operator=(const KeepAwakeGuard&) = delete;

private:
    uint64_t mHandle;
};

void ShowJobMessage(const QString& message) { Utils::DisplayError(message, 0, QString(), QString(), false, 6); }

// The window a run's checks are named after, as the run's window made them.
QString RunOwner(RunKind kind) {
    switch (kind) {
    case RunKind::Calibration:
        return QStringLiteral("CalibrateDialog");
    case RunKind::PreAdjustment:
        return QStringLiteral("SorvanDialog");
    case RunKind::Profiling:
    case RunKind::Validation:
        break;
    }
    return QStringLiteral("CorrectedRunDialog");
}

// A calibration needs the sensor's type for its recipe: checked before the display's object is touched.
DisplaySession& CheckedForRun(DisplaySession& session, RunKind kind) {
    if (kind == RunKind::Calibration && !session.Sensor())
        throw framework::NilObjectException(QStringLiteral("CalibrateDialog: no sensor object"));
    return session;
}

} // namespace

SharedRunContext RunContextOf(const DisplaySession& session) {
    return SharedRunContext{session.Current(), session.Sensor(), framework::CurrentClock()};
}

RunObject::RunObject(DisplaySession& session, RunKind kind)
    : mKind(kind), mSwap(CheckedForRun(session, kind), RunOwner(kind)) {
    if (kind != RunKind::Calibration)
        return;
    // The gray-balanced recipes hand their samples to a gray-balanced object, which the recipe choice gives the
    // display; the calibration's object stays the display's whatever the run's outcome.
    mRecipe = RecipeChoice::Create(mSwap, session.Sensor()->GetSensorType());
    mSwap.Keep();
}

RunObject::~RunObject() = default;

std::unique_ptr<CoreSample> RunObject::TakeRecipe() { return std::move(mRecipe); }

void RunObject::Settle(int64_t outcome) {
    if (mKind != RunKind::Calibration)
        mSwap.Settle(outcome);
}

void WaitForUtility() {
    const int32_t entry = Utils::TickCount();
    bool busy = UtilityRunning();
    while (busy) {
        framework::Sleep(500);
        if (Utils::TickCount() - entry > 600)
            break;
        std::this_thread::yield();
        busy = UtilityRunning();
    }
    if (busy)
        DoBeep();
}

bool SensorIsSelected(DisplaySession& session, bool askToSelect, int64_t startArgument) {
    WaitForUtility();
    Sensor(session).Initialize(1, startArgument);
    if (!Sensor(session).DeviceIsPresent()) {
        if (!askToSelect)
            return false;
        Utils::DisplayError(Tolva3_10_Strings::IDS_SelectSensor(), 0, QString(), QString(), false, 6);
        SetSensorModelWithoutDevice(false);
        ShowPreferencesDialog(session); // may replace the sensor object
    }
    if (Sensor(session).DeviceIsPresent()) {
        QString version, serial;
        Sensor(session).GetDeviceInformation(version, serial);
        Globals::gSensorSerial = serial;
        return true;
    }
    // A model chosen without a device to answer it is a missing connection, not a missing choice.
    Utils::DisplayStrError(SensorModelWithoutDevice() ? Tolva3_10_Strings::IDS_NoSensorConnected()
                                                      : Tolva3_10_Strings::IDS_NoSensorSelected(),
                           0, QStringLiteral("App"), QStringLiteral("SensorIsSelected"), false);
    return false;
}

bool SensorSupportsMonitor() { return true; }

int64_t Calibrate_(DisplaySession& session, QString& message, int64_t runMode) {
    Lutrix& display = JobDisplay(RunContextOf(session));
    display.GammaOn();
    display.TargetHasChanged();
    int64_t r = 0;
    {
        const colormgmt::ProfilingInhibition inhibition(display.GetMonitorHandle());
        RunObject run(session, RunKind::Calibration);
        CalibrateDialog window(session.Current(), run.TakeRecipe());
        // Taken once the recipe has been chosen, which may have given the display a new correction object.
        window.FinishCreateSelf(RunContextOf(session), runMode);
        r = window.DoModal();
        run.Settle(r);
    }
    // The white-point run measures the display's maximum white and calibrates nothing: its words say so.
    if (runMode == CalibrateG::kRunModeWhitePointOnly)
        message += r == 1 ? kBrightnessMeasured() : kBrightnessNotMeasured();
    else
        message +=
            r == 1 ? Tolva3_10_Strings::IDS_CalibrationComplete() : Tolva3_10_Strings::IDS_CalibrationNotComplete();
    message += QLatin1Char('\n');
    return r;
}

QString kBrightnessMeasured(const QString& language) {
    return l10n::Lookup(QStringLiteral("App.kBrightnessMeasured"),
                        QStringLiteral("Maximum Brightness Measurement Complete"), language);
}

QString kBrightnessNotMeasured(const QString& language) {
    return l10n::Lookup(QStringLiteral("App.kBrightnessNotMeasured"),
                        QStringLiteral("Maximum Brightness Measurement NOT complete"), language);
}

int64_t CalibrateOnly(DisplaySession& session, int64_t quiet, int64_t runMode) {
    if (!SensorIsSelected(session, true, 0) || !SensorSupportsMonitor())
        return 2;
    KeepAwakeGuard awake;
    QString message;
    const int64_t r = Calibrate_(session, message, runMode);
    RefreshToolWindows();
    if (quiet == 0 && !message.isEmpty())
        ShowJobMessage(message);
    return r;
}

int64_t CalibrateAndProfile(DisplaySession& session, int64_t, int64_t quiet) {
    if (!SensorIsSelected(session, true, 0) || !SensorSupportsMonitor())
        return 2;
    QString message;
    const int64_t r = Calibrate_(session, message, 0);
    RefreshToolWindows();
    if (quiet == 0 && !message.isEmpty())
        ShowJobMessage(message);
    return r;
}

int64_t PreCalibrate(DisplaySession& session, const SorvanReadouts::RecommendedLuminance& recommended) {
    if (!SensorIsSelected(session, true, 0) || !SensorSupportsMonitor())
        return 2;
    Sensor(session).SetAttached(0);
    const colormgmt::ProfilingInhibition inhibition(JobDisplay(RunContextOf(session)).GetMonitorHandle());
    RunObject run(session, RunKind::PreAdjustment);
    SorvanDialog window(session.Current());
    window.SetRecommendedLuminance(recommended);
    // Taken once the display has its gray correction object.
    window.FinishCreateSelf(RunContextOf(session), 0);
    const int64_t r = window.DoModal();
    run.Settle(r);
    return r;
}

int64_t Profile_(DisplaySession& session, QString& message, const QString& name, int64_t runMode, int64_t skip,
                 int64_t askForName) {
    int64_t r = 1;
    if (skip == 0) {
        const colormgmt::ProfilingInhibition inhibition(JobDisplay(RunContextOf(session)).GetMonitorHandle());
        RunObject run(session, RunKind::Profiling);
        ProfileDialog window(session.Current());
        // Taken once the display has its gray correction object.
        window.FinishCreateSelf(RunContextOf(session), runMode);
        r = window.DoModal();
        run.Settle(r);
    }
    if (r == 1 && askForName == 1) {
        QString reply = name;
        if (DoTextPrompt(Kestra_21_Strings::kSaveAs(), Tolva3_10_Strings::IDS_SaveProfileAs() + QLatin1Char(':'),
                         QString(), reply, false))
            return 2; // nothing was saved
        // The display object the run has left current.
        const int64_t status = SaveProfileToDisk(RunContextOf(session).display, reply, skip, false);
        r = (status == 0 || status == 1) ? 1 : status;
        message += r == 1 ? Tolva3_10_Strings::IDS_ProfileCreated() : Tolva3_10_Strings::IDS_ProfileNotCreated();
    }
    return r;
}

int64_t Profile(DisplaySession& session) {
    if (!SensorIsSelected(session, true, 0) || !SensorSupportsMonitor())
        return 0;
    KeepAwakeGuard awake;
    Sensor(session).SetAttached(0);
    QString message;
    const int64_t r = Profile_(session, message, QString(), 1, 0, 1);
    RefreshToolWindows();
    if (!message.isEmpty())
        ShowJobMessage(message);
    return r;
}

int64_t Validate_(DisplaySession& session, int64_t runMode, SharedRunContext* run) {
    const colormgmt::ProfilingInhibition inhibition(JobDisplay(RunContextOf(session)).GetMonitorHandle());
    RunObject object(session, RunKind::Validation);
    ValidateDialog window(session.Current());
    // Taken once the display has its gray correction object.
    const SharedRunContext context = RunContextOf(session);
    window.FinishCreateSelf(context, runMode);
    if (run)
        *run = context;
    const int64_t r = window.DoModal();
    object.Settle(r);
    return r;
}

int64_t Validate(DisplaySession& session, int64_t runMode, bool showResults) {
    if (!SensorIsSelected(session, true, 0) || !SensorSupportsMonitor())
        return 0;
    KeepAwakeGuard awake;
    Sensor(session).SetAttached(0);
    SharedRunContext run;
    const int64_t r = Validate_(session, runMode, &run);
    RefreshToolWindows();
    if (showResults && r == 1) {
        // The results are those of the display the run measured.
        const Lutrix& display = JobDisplay(run);
        if (display.GetTargetKelvin() == -1)
            ShowJobMessage(Tolva3_10_Strings::IDS_ValidationComplete());
        else
            ShowValidationResults(display);
    }
    return r;
}

int64_t ToolsCorrectionEnable(DisplaySession& session, bool on) {
    Lutrix& display = JobDisplay(RunContextOf(session));
    int64_t status = 0;
    if (on) {
        display.GammaOn();
        // The correction the display holds (its calibration, also one taken back at start) comes back as it was:
        // computed again without its luminance target it would show another white. Only a display without one
        // has it computed.
        status = display.LoadCorrection();
        if (status != 0)
            status = display.ApplyCorrection(1, 0);
    } else {
        display.GammaOff();
        status = display.SetLinear();
    }
    isCalibrationOn = on;
    if (Globals::MenuItemCalibrationOn) {
        Globals::MenuItemCalibrationOn->setCheckable(true);
        Globals::MenuItemCalibrationOn->setChecked(on);
    }
    if (Globals::MenuItemCalibrationOff) {
        Globals::MenuItemCalibrationOff->setCheckable(true);
        Globals::MenuItemCalibrationOff->setChecked(!on);
    }
    return status;
}

bool ProfileManagementIsOpen() {
    framework::NamedMutex mutex(QStringLiteral("ProfileManagement"));
    if (!mutex.TryEnter())
        return true;
    mutex.Leave();
    return false;
}

} // namespace App
