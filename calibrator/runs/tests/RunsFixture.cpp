/*
 * Builds the program's global objects on top of a simulated world before each test and takes them
 * down afterwards. Hooks catch message boxes and error dialogs in lists that tests can read, so no
 * user is needed. Tests may change the world at any point in between, and the display backend is
 * renewed along with it.
 */
#include "calibrator/runs/tests/RunsFixture.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/EventWait.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/TickCount.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <lcms2.h>

#include <cmath>

void RunsFixture::SetUp() {
    ASSERT_TRUE(mHome.IsValid());
    qputenv("TAMSIN_SIMULATION", "default");
    UseWorld(QuietWorld());
    // Both hooks are in place before the preferences load and the globals are built, so anything
    // reported during start-up is recorded too.
    framework::SetMessageBoxHook([this](const QString& text) { mMessages.append(text); });
    DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
        mErrors.append(dialog.msg->text() + QLatin1Char('|') + dialog.where->text() + QLatin1Char('|') +
                       dialog.what->text());
        dialog.PB_OK_Action();
    });
    Globals::LoadPreferences();
    ASSERT_TRUE(Globals::Constructor());
    ASSERT_TRUE(Globals::gGamma);
    ASSERT_TRUE(Globals::gSensor);
}

// The globals go first, while the hooks and virtual displays they may still use are in place. The
// hooks hold this fixture's address and must not outlive it.
void RunsFixture::TearDown() {
    SimulatedProgram::ReleaseProgramGlobals();
    DisplayErrorDial::SetShowHook({});
    framework::SetMessageBoxHook({});
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}

void RunsFixture::UseWorld(const simulation::World& world) {
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
}

simulation::World RunsFixture::QuietWorld() { return simulation::World::ForTests(); }

void RunsFixture::UseFaultyWorld(simulation::InstrumentFault::Kind kind, int64_t atReading) {
    // This starts from a new quiet world, so a room light set earlier is lost.
    simulation::World world = QuietWorld();
    world.instrument.faults.push_back({atReading, kind, 4321});
    UseWorld(world);
}

void RunsFixture::WriteForeignProfile(const QString& path) {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(cmsSaveProfileToFile(profile, QFile::encodeName(path).constData()));
    cmsCloseProfile(profile);
}

// Valid only between SetUp and TearDown, while gGamma exists.
uint32_t RunsFixture::DisplayId() const { return Globals::gGamma->GetMonitorHandle(); }

void RunsFixture::StartInstantTime() {
    framework::SetClock(mClock);
    CoreSampleDialog::SetTimerPeriodForTests(1);
}

// TearDown does not call this, so a test that starts instant time has to end it itself.
void RunsFixture::EndInstantTime() {
    CoreSampleDialog::SetTimerPeriodForTests(0);
    framework::SetClock(nullptr);
}
