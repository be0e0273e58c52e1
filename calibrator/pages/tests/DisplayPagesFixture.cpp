/*
 * Lets page tests run with nobody at the screen: hooks record and answer the dialogs, and
 * measuring windows are driven by an event loop inside their modal hook. SetUp starts with a
 * single simulated panel, and TearDown clears the process-wide hooks, clock and tables before the
 * next test. A test that measures calls PlayMeasuringWindows first, for the clock and the fast
 * timer. UserAdjustsBrightness then replaces only the modal hook, so it relies on that earlier
 * call and has to come after it.
 */
#include "calibrator/pages/tests/DisplayPagesFixture.h"

#include "calibrator/measure/CoreLuminance.h"
#include "calibrator/measure/LuminanceWindow.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/CAL_SaveTarget.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/PageState.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/VirtualBackend.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>

void DisplayPagesFixture::SetUp() {
    SimulatedProgram::SetUp();
    simulation::World world = PagesWorld::Quiet();
    world.panels.resize(1);
    PagesWorld::Use(world);
    // The hooks go in before StartGlobals, so a box opened during start-up is answered too.
    // mBoxAnswer is read when a box shows, which lets a test change it between boxes: 1 presses
    // OK, any other value Cancel.
    OKCancelDialog::SetShowHook([this](OKCancelDialog& box) {
        mBoxes.append(box.m_Message->text());
        (mBoxAnswer == 1 ? box.m_OK : box.m_Cancel)->click();
    });
    DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
        mErrors.append(dialog.msg->text());
        dialog.PB_OK_Action();
    });
    PageState::Reset();
    StartGlobals();
    ASSERT_TRUE(Globals::gGamma);
}

void DisplayPagesFixture::TearDown() {
    // A deferred box still waiting would open in a later test.
    delete OKCancelDialog::mDial();
    CoreSampleDialog::SetModalHook({});
    CoreSampleDialog::SetTimerPeriodForTests(0);
    App::SetToolWindowRefresh({});
    simulation::SensorPlacement::Clear();
    framework::SetClock(nullptr);
    PageState::Reset();
    // Saved profiles and targets are kept for the process by display handle, which the next test's display reuses.
    CAL_ProfileName::isProfileSaved.clear();
    CAL_SaveTarget::isTargetSaved.clear();
    DisplayErrorDial::SetShowHook({});
    OKCancelDialog::SetShowHook({});
    SimulatedProgram::TearDown();
    Globals::gHxu_Prefs.reset();
    DisplayInfo::ClearTable();
}

QString DisplayPagesFixture::Record(const QString& key) {
    return DisplayInfo::GetValue(Globals::gGamma.get(), key, QStringLiteral("<none>"));
}

// Needs a current display. A file that cannot be opened also gives an empty array, just like a
// missing record.
QByteArray DisplayPagesFixture::RecordFile() {
    const QString name = DisplayInfo::RecordFileOf(Globals::gGamma->mDI_Index);
    if (name.isEmpty())
        return {};
    QFile file(DisplayInfo::GetRecordFolder().filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void DisplayPagesFixture::PlayMeasuringWindows() {
    framework::SetClock(mClock);
    CoreSampleDialog::SetTimerPeriodForTests(1);
    CoreSampleDialog::SetModalHook([](CoreSampleDialog& window) {
        QElapsedTimer clock;
        clock.start();
        // The limit is 120 seconds of real time, independent of mClock, so a window that never
        // ends cannot hang the test.
        while (!window.Ended() && clock.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // A completed window closes through its default button (Finish).
            if (window.mMsg == 1 && !window.Ended())
                (window.m_Cancel->isDefault() ? window.m_Cancel : window.m_OK)->click();
        }
    });
    App::SetToolWindowRefresh({[] {}, {}, {}});
    // The sensor is placed once, on the display current at this call; a later switch of display
    // does not move it.
    simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
}

void DisplayPagesFixture::UserAdjustsBrightness() {
    CoreSampleDialog::SetModalHook([this](CoreSampleDialog& window) {
        const uint32_t display = Globals::gGamma->GetMonitorHandle();
        simulation::SensorPlacement::Set(display, 0.5, 0.5);
        // Virtual display handles count up from the first id, so first id + 1 is panels[1]; at()
        // throws for a handle outside the world.
        simulation::Panel& panel =
            simulation::World::Current().panels.at(size_t(display - display::kFirstVirtualDisplayId));
        QElapsedTimer clock;
        clock.start();
        while (!window.Ended() && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // The events just processed may have ended the window, and its buttons must not be
            // pressed after that.
            if (window.Ended())
                break;
            if (window.mMsg == 1) {
                (window.m_Cancel->isDefault() ? window.m_Cancel : window.m_OK)->click();
                continue;
            }
            // While the step timer runs the window is still measuring, and without a visible OK
            // button there is nothing for the user to press.
            if (window.TimerRunning() || !window.m_OK->isVisibleTo(&window))
                continue;
            if (mUserAtWindow && mUserAtWindow(window))
                continue;
            // The run waits for the user. In a white phase the user turns the backlight and presses Update,
            // which enables Continue.
            auto* luminance = dynamic_cast<CoreLuminance*>(window.mSampler.get());
            // Both casts give null for other kinds of window, which then go straight to the button
            // below.
            auto* controls = dynamic_cast<LuminanceWindow*>(&window);
            const double target = Globals::gGamma->GetTargetWhiteLuminance();
            if (luminance && controls && luminance->WhiteLum() && target > 0.0) {
                CTamsin meter;
                meter.SetColor(255, 255, 255);
                XYZColor white{};
                meter.ReadXYZ(50, white, 0, 0);
                // Scales the backlight by target over measured white, plus 3 %. At backlight 50,
                // target 120 and white 100 it becomes 61.8; with white 50 it would be 123.6 and is
                // capped at 100.
                panel.controls.backlight = std::min(100.0, panel.controls.backlight * 1.03 * target / white.Y);
                controls->UpdateLuminance();
            }
            // A button still disabled is left for the next pass, which measures and adjusts again.
            if (window.m_OK->isEnabledTo(&window))
                window.m_OK->click();
        }
    });
}
