/*
 * Launches a companion program as a separate process and keeps the main window out of the way
 * until that program's named mutex is free again. GoDisplayAnalysis checks the program file,
 * writes the hand-off and arms the first probe; from then on PerformAction is driven by one-shot
 * clock calls and arms each further poll itself. The flag mbTimer1 separates the probe that first
 * finds the mutex held from the later ones. The watch finishes through End, which leaves the
 * deletion to the event loop.
 */
#include "calibrator/app/Ravel_Timer.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/RavelStartup.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/Clock.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <exception>
#include <stdexcept>

namespace {

Ravel_Timer::ProgramPathHook gProgramPathHook;

} // namespace

// Parented to the application object, so a watcher still waiting when the program ends is deleted
// with it.
Ravel_Timer::Ravel_Timer() : QObject(QCoreApplication::instance()) {}

// Defined here because fMutexRavel's deleter needs the complete NamedMutex, which the header only
// declares.
Ravel_Timer::~Ravel_Timer() = default;

void Ravel_Timer::Start() { (new Ravel_Timer)->GoDisplayAnalysis(); }

QString Ravel_Timer::AnalysisProgramName(const QString& applicationName) {
    QString name = applicationName + QStringLiteral("Ravel");
    const qsizetype debug = name.indexOf(QLatin1String("Debug"), 0, Qt::CaseInsensitive);
    // "FooDebug" has become "FooDebugRavel" by now and leaves as "FooRavel"; a name without
    // "Debug" keeps just the added ending.
    if (debug >= 0)
        name.remove(debug, 5);
    return name;
}

QString Ravel_Timer::AnalysisProgramPath() {
    if (gProgramPathHook)
        return gProgramPathHook();
    return QCoreApplication::applicationDirPath() + u'/' + AnalysisProgramName(Utils::GetApplicationName(false));
}

Ravel_Timer::ProgramPathHook Ravel_Timer::SetProgramPathHook(ProgramPathHook hook) {
    ProgramPathHook previous = std::move(gProgramPathHook);
    gProgramPathHook = std::move(hook);
    return previous;
}

void Ravel_Timer::GoDisplayAnalysis() {
    try {
        if (!Globals::gSensor)
            throw framework::NilObjectException(QStringLiteral("no sensor object"));
        // Read before CloseSensor, because OpenSensor further down needs the type.
        const int64_t sensorType = Globals::gSensor->GetSensorType();

        // Only a program file at an absolute path is started: no search path, no shell.
        const QString program = AnalysisProgramPath();
        const QFileInfo item(program);
        if (program.isEmpty() || !item.isAbsolute() || !item.isFile() || !item.isExecutable()) {
            Utils::DisplayError(Tolva3_10_WizardStrings::IDS_CAL_ProfileOverview_Ravel_Missing(), 0,
                                QStringLiteral("CAL_ProfileOverview"), QString(), false,
                                Utils::ePlacement::SecondaryWindow);
            End();
            return;
        }

        RavelStartup::Handoff handoff;
        if (App::mMainAppWindow) {
            handoff.left = Utils::AbsoluteLeft(App::mMainAppWindow);
            handoff.top = Utils::AbsoluteTop(App::mMainAppWindow);
        }
        // The analysis program starts on the calibration program's current display.
        handoff.displayName = DisplayInfo::GetValue(Globals::gGamma.get(), QStringLiteral("DisplayName"), QString());
        handoff.sensorMode =
            DisplayInfo::GetValue(Globals::gGamma.get(), QStringLiteral("SensorMode"), QStringLiteral("2"));
        // Without the file the analysis program opens with its own defaults.
        RavelStartup::Write(PreferencesUtils::GetFolderItemForPreferencesFolder(
                                QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder()),
                            handoff);

        // The analysis program opens the device itself.
        Globals::CloseSensor();
        Globals::OpenSensor(sensorType);

        if (!QProcess::startDetached(item.absoluteFilePath(), {}, item.absolutePath()))
            throw std::runtime_error("the analysis program did not start");

        mbTimer1 = true;
        Arm(mTimer, kFirstProbeMs);
    } catch (const std::exception&) {
        // An error before Arm finds both timers empty: no probe would ever come, so the object is
        // released here.
        if (!mTimer && !mTimer2)
            End();
    }
}

bool Ravel_Timer::RavelIsRunning() {
    fMutexRavel = std::make_unique<framework::NamedMutex>(QStringLiteral("PelwinRavel"));
    const bool running = fMutexRavel->IsHeldElsewhere();
    fMutexRavel.reset();
    return running;
}

void Ravel_Timer::PerformAction() {
    try {
        // The polling timer repeats until it is switched off.
        if (mTimer2)
            Arm(mTimer2, kPollMs);
        const bool running = RavelIsRunning();
        // Taken once per start, since the flag is cleared at once; later probes that find the
        // mutex held only keep the poll going.
        if (running && mbTimer1) {
            mbTimer1 = false;
            if (App::AppDialogExists && App::mMainAppWindow)
                App::mMainAppWindow->hide();
            mTimer.reset();
            Arm(mTimer2, kPollMs);
        } else if (!running) {
            // Also drops the poll armed at the top of this call. Deletion is deferred, so the
            // object outlives the rest of the branch.
            End();
            if (App::AppDialogExists && App::mMainAppWindow)
                App::mMainAppWindow->show();
            App::DoActivate();
        }
    } catch (const std::exception&) {
        // A poll arms its successor before it probes, so an error in the probe leaves mTimer2 set
        // and the watch goes on.
        if (!mTimer && !mTimer2)
            End();
    }
}

void Ravel_Timer::Arm(std::unique_ptr<QObject>& timer, int64_t milliseconds) {
    // Replacing the object cancels a call still pending on the old one. As the timers die with the
    // watcher, the captured pointer is not used after it is gone.
    timer = std::make_unique<QObject>();
    framework::CallAfter(milliseconds, timer.get(), [this] { PerformAction(); });
}

void Ravel_Timer::End() {
    mTimer.reset();
    mTimer2.reset();
    deleteLater();
}
