#pragma once

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/accuracy/CalibrationAccuracyThread.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/Clock.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace analyzertest {

constexpr uint32_t kFirstDisplay = 0x56440001;

// A simulated world behind virtual displays, private per-user folders, the sensor at the centre of the first
// display, and a sensor wrapper whose alerts are recorded.
class SimulatedSensor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        qputenv("TAMSIN_SIMULATION", "default");
        UseWorld(simulation::World::BuiltIn());
        simulation::SensorPlacement::Set(kFirstDisplay, 0.5, 0.5);
        mSensor.mAlert = [this](const QString& text) { mAlerts << text; };
    }
    void TearDown() override {
        simulation::SensorPlacement::Clear();
        framework::SetClock(nullptr);
        display::DisplayServices::SetBackend(nullptr);
        qunsetenv("TAMSIN_SIMULATION");
    }
    static void UseWorld(const simulation::World& world) {
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    }

    testsupport::PrivateHome mHome;
    Measurements mSensor;
    QStringList mAlerts;
};

// The patch window in the tests: tells the simulated instrument what it shows.
class SensorDisplay : public AccuracyDisplay {
public:
    explicit SensorDisplay(Measurements& sensor) : mSensor(sensor) {}
    void ShowPatch(const QColor& colour) override {
        shown.push_back(colour);
        mSensor.SetPatch(colour);
    }
    std::vector<QColor> shown;

private:
    Measurements& mSensor;
};

} // namespace analyzertest
