/*
 * Brings the simulated program up and down for the tool tests and gives them readings and a
 * calibrated display. SetUp removes the instrument's noise, starts the globals and places the
 * sensor. CalibrateCurrentDisplay uses Read twice over, for the calibration itself and for the
 * corrected values it stores. StartWithTwoDisplays ends the globals before it replaces the world
 * they were started on.
 */
#include "calibrator/tools/tests/ToolsFixture.h"

#include "bench/curves/CalibratedDisplay.h"
#include "calibrator/state/Globals.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QWidget>

#include <vector>

void ToolsFixture::SetUp() {
    SimulatedProgram::SetUp();
    simulation::World::Current().instrument.relativeNoise = 0.0;
    simulation::World::Current().instrument.absoluteNoise = 0.0;
    StartGlobals();
    // A fatal failure inside StartGlobals leaves only that function, so it is checked here before
    // gGamma is used.
    if (HasFatalFailure())
        return;
    simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
}

void ToolsFixture::TearDown() {
    // The windows go before the base class ends the program; for one never opened, delete gets
    // null and does nothing.
    for (QPointer<QWidget>* window :
         {&Globals::gInfo, &Globals::gColorimeter, &Globals::gCurves, &Globals::gCurvesEdit, &Globals::gHistory}) {
        delete window->data();
        *window = nullptr;
    }
    Globals::gPrinting = false;
    simulation::SensorPlacement::Clear();
    SimulatedProgram::TearDown();
}

XYZColor ToolsFixture::Read(int red, int green, int blue) {
    CTamsin sensor;
    sensor.SetColor(red, green, blue);
    XYZColor xyz;
    sensor.ReadXYZ(50, xyz, 0, 0);
    return xyz;
}

std::shared_ptr<Lutrix> ToolsFixture::CalibrateCurrentDisplay() {
    EXPECT_EQ(calibrateddisplay::Calibrate(Read), lutrix::kSuccess);
    // Fetched after Calibrate, which can leave another display object in gGamma.
    std::shared_ptr<Lutrix> d = Globals::gGamma;
    d->SetCalibrationDateTime();
    std::vector<XYZColor> corrected;
    // Sixteen grays in steps of 16, from 15 (i = 0) to 255 (i = 15); black is read separately
    // below.
    for (int i = 0; i < 16; ++i)
        corrected.push_back(Read(16 * i + 15, 16 * i + 15, 16 * i + 15));
    d->SetCorrected(int32_t(corrected.size()), corrected.data());
    d->SetCorrectedWhite(Read(255, 255, 255));
    d->SetCorrectedGray(Read(128, 128, 128));
    d->SetCorrectedBlack(Read(0, 0, 0));
    d->SetCorrectedPhosphors(Read(255, 0, 0), Read(0, 255, 0), Read(0, 0, 255));
    return d;
}

void ToolsFixture::StartWithTwoDisplays() {
    Globals::Destructor();
    simulation::World world = simulation::World::Current();
    simulation::Panel side = world.panels.at(0);
    side.name = QStringLiteral("Side Screen");
    side.serialNumber += 1;
    side.uuid.clear();
    side.bounds = QRect(-1600, -200, 1600, 900);
    world.panels.push_back(side);
    simulation::World::SetCurrent(world);
    // Made after SetCurrent, so that StartGlobals finds both panels.
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    StartGlobals();
}
