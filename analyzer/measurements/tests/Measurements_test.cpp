/*
 * Drives the sensor wrapper against the simulated instrument through opening, settling, a missing
 * device, faulty readings and a sensor held elsewhere. The fixture supplies the world and collects
 * the alerts, and its TearDown undoes what a test changed in the environment or the clock. Tests
 * that set a clock do so before Init, so that the waits inside run on it.
 */
#include "analyzer/measurements/tests/SimulatedSensor.h"

#include "platform/framework/ManualClock.h"
#include "platform/framework/NamedMutex.h"
#include "plugins/probex/Probex.h"

#include <cmath>
#include <memory>

namespace {

using analyzertest::SimulatedSensor;

TEST_F(SimulatedSensor, OpensTheSimulatedSensorAndReadsThePatchAfterSettling) {
    auto clock = std::make_shared<framework::ManualClock>(1000.0, 1.0);
    framework::SetClock(clock);
    EXPECT_EQ(mSensor.Measure().Y, 0.0) << "before Init there is no sensor";
    EXPECT_EQ(mSensor.Sensor(), nullptr);
    ASSERT_TRUE(mSensor.Init());
    EXPECT_TRUE(mSensor.NeedsCalibration());
    EXPECT_TRUE(mSensor.Calibrate());
    mSensor.SetPatch(QColor(255, 255, 255));
    const double before = clock->Position();
    const XYZColor white = mSensor.Measure();
    // The position is taken after SetPatch, so the ticks counted are those Measure itself spends;
    // a reading taken before the patch has settled fails here.
    EXPECT_GE(clock->Position() - before, Measurements::kSettleTicks);
    const auto& panel = simulation::World::Current().panels[0];
    // The panel's black level adds to its white, so their sum is expected, within 5 percent of the
    // white luminance.
    EXPECT_NEAR(white.Y, panel.whiteLuminance + panel.blackLuminance, 0.05 * panel.whiteLuminance);
    EXPECT_TRUE(mAlerts.isEmpty());
}

TEST_F(SimulatedSensor, NoDeviceMeansNoReadingsAndOneAlertPerInit) {
    qunsetenv("TAMSIN_SIMULATION");
    EXPECT_FALSE(mSensor.Init());
    EXPECT_FALSE(mSensor.NeedsCalibration());
    EXPECT_FALSE(mSensor.Calibrate());
    // Three calls on an unopened sensor leave three alerts. The count comes before TryMeasure and
    // Measure, so it says nothing about those two.
    ASSERT_EQ(mAlerts.size(), 3);
    EXPECT_EQ(mAlerts[0], "Can't open the Tamsin! Please Quit and return to the Main application, and in "
                          "Preferences, reselect your Tamsin. Then return here to Display Analysis and try again.");
    EXPECT_FALSE(mSensor.TryMeasure().has_value());
    const XYZColor none = mSensor.Measure();
    EXPECT_EQ(none.X + none.Y + none.Z, 0.0);
}

TEST_F(SimulatedSensor, FailedAndNotANumberReadingsAreNoReadings) {
    simulation::World world = simulation::World::BuiltIn();
    // The faults hit the first and second readings. The third TryMeasure then shows that a failed
    // reading does not require another Init.
    world.instrument.faults = {{1, simulation::InstrumentFault::Kind::Fail, 3005},
                               {2, simulation::InstrumentFault::Kind::NaN, 0}};
    UseWorld(world);
    framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
    ASSERT_TRUE(mSensor.Init());
    EXPECT_FALSE(mSensor.TryMeasure().has_value()) << "failed reading";
    EXPECT_FALSE(mSensor.TryMeasure().has_value()) << "reading of not-a-number";
    EXPECT_TRUE(mSensor.TryMeasure().has_value());
}

// While the sibling utility holds the sensor, Init waits its bounded time, tells the user and opens nothing.
TEST_F(SimulatedSensor, BusySensorIsNotOpenedAfterTheBoundedWait) {
    auto clock = std::make_shared<framework::ManualClock>(1000.0);
    framework::SetClock(clock);
    framework::NamedMutex utility(QStringLiteral("PelwinBusy"));
    ASSERT_TRUE(utility.TryEnter());
    EXPECT_FALSE(mSensor.Init());
    EXPECT_EQ(mSensor.Sensor(), nullptr);
    ASSERT_EQ(mAlerts.size(), 1);
    EXPECT_TRUE(mAlerts[0].contains("still in use")) << mAlerts[0].toStdString();
    const double waited = clock->Position() - 1000.0;
    EXPECT_GT(waited, double(Measurements::kBusyWaitTicks));
    // The wait has to exceed its limit but may overrun it by 31 ticks at most.
    EXPECT_LE(waited, double(Measurements::kBusyWaitTicks) + 30.0 + 1.0);

    utility.Leave();
    // Clearing the list lets the last check show that the second Init, on the same object, raised
    // no alert.
    mAlerts.clear();
    EXPECT_TRUE(mSensor.Init()) << "once the utility lets go";
    EXPECT_TRUE(mAlerts.isEmpty());
}

} // namespace
