/*
 * Builds the simulated world the measurement tests run in and takes it down again. SetUp puts the
 * simulated instrument, virtual display, dialog hooks and test clock in place before it starts the
 * globals, then selects a display and places the sensor on it. Play runs a measurement inside a
 * real MeasureDialog by pumping events until the window ends. The hooks and the current world are
 * shared by the whole process, so TearDown has to undo what a test installed.
 */
#include "calibrator/measure/tests/MeasureFixture.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/tests/ProgramContext.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/measure/windows/MeasureDialog.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/OKCancelDialog.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/Clock.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <cmath>

void MeasureFixture::SetWorld(simulation::World world) {
    // Readings take no simulated time, whatever the caller's world says; its other settings, such
    // as faults, are kept.
    world.instrument.readMs = 0;
    simulation::World::SetCurrent(std::move(world));
}

void MeasureFixture::SetUp() {
    SimulatedProgram::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before going on.
    if (HasFatalFailure())
        return;
    SetWorld(simulation::World::BuiltIn());
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    // The hook holds this fixture's pointer and must not outlive it; TearDown clears it.
    DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
        QStringList texts;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        mErrorDialogs << texts.join(" | ");
    });
    OKCancelDialog::SetShowHook([](OKCancelDialog& box) { box.m_OK_Action(); });
    framework::SetClock(mClock);
    CoreSampleDialog::SetTimerPeriodForTests(1);

    StartGlobals();
    ASSERT_TRUE(Globals::gGammaTracker && Globals::gSensor);
    Globals::gGammaTracker->ReplaceCurrent(1);
    DisplaySession::Program().Refresh();
    ASSERT_TRUE(Globals::gGamma);
    // Needs the monitor handle, so it comes after the refresh that provides gGamma; 0.5, 0.5 is
    // the middle.
    simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
}

void MeasureFixture::TearDown() {
    CoreSampleDialog::SetModalHook({});
    CoreSampleDialog::SetTimerPeriodForTests(0);
    framework::SetClock(nullptr);
    OKCancelDialog::SetShowHook({});
    DisplayErrorDial::SetShowHook({});
    simulation::SensorPlacement::Clear();
    SimulatedProgram::TearDown();
}

int64_t MeasureFixture::Play(std::unique_ptr<CoreSample> run, int64_t runMode,
                             const std::function<void(CoreSampleDialog&)>& onTick) {
    // The hook refers to Play's own arguments, so it is valid only while Play runs.
    CoreSampleDialog::SetModalHook([&](CoreSampleDialog& dialog) {
        auto& window = static_cast<MeasureDialog&>(dialog);
        QElapsedTimer clock;
        clock.start();
        // Two minutes of real time, not of the test clock. On a timeout the loop just ends, and
        // the check for Ended after DoModal reports it.
        while (!window.Ended() && clock.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // Called before the finish check, so a test can still act on a finished window before
            // OK is pressed.
            if (onTick)
                onTick(window);
            if (window.mFinished && !window.Ended()) {
                mCompletedSeen = true;
                window.m_OK->click();
            }
        }
    });
    auto window = std::make_unique<MeasureDialog>(std::move(run));
    window->FinishCreateSelf(ProgramWindowContext(), runMode);
    const int64_t result = window->DoModal();
    EXPECT_TRUE(window->Ended());
    EXPECT_FALSE(window->TimerRunning());
    return result;
}

XYZColor MeasureFixture::ReadNoiseless(int red, int green, int blue) {
    // This is the current world itself, not a copy: later readings stay free of noise until
    // SetWorld is called again.
    auto& instrument = simulation::World::Current().instrument;
    instrument.relativeNoise = 0;
    instrument.absoluteNoise = 0;
    XYZColor xyz;
    Globals::gSensor->SetColor(red, green, blue);
    EXPECT_EQ(Globals::gSensor->ReadXYZ(50, xyz, 0, 0), 0);
    return xyz;
}

int MeasureFixture::HistoryRecords() {
    QFile file(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
    // A history that cannot be opened, for instance because none has been written, counts as no
    // records.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Counts opening tags only, as "</Record" does not match.
    return int(file.readAll().count("<Record"));
}
