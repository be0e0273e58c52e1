#pragma once

#include "calibrator/state/tests/SimulatedProgram.h"

#include "platform/framework/ManualClock.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

// Private per-user folders, a quiet simulated world (no noise, instant readings) behind virtual displays, the
// program's global objects, and recorders for the message boxes and the error dialog.
class RunsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the world (the sensor's reading count starts afresh).
    static void UseWorld(const simulation::World& world);
    static simulation::World QuietWorld();
    // The quiet world whose instrument meets one fault (code 4321 for a failure) at that reading.
    static void UseFaultyWorld(simulation::InstrumentFault::Kind kind, int64_t atReading);
    // The current display's video LUT, the three channels one after the other.
    static std::vector<uint32_t> LUT() { return SimulatedProgram::CurrentLUT(); }
    static std::vector<uint32_t> LoadBentLUT() { return SimulatedProgram::LoadBentLUT(); }
    // A small valid ICC display profile written with Little CMS (sRGB primaries).
    static void WriteForeignProfile(const QString& path);
    uint32_t DisplayId() const;
    // Waits cost no time (each look at the clock moves it on by a tick, pauses return at once having moved it by
    // their length) and the step timer of measuring windows fires every millisecond; EndInstantTime undoes it.
    void StartInstantTime();
    static void EndInstantTime();

    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>(1000.0, 1.0);

    testsupport::PrivateHome mHome;
    QStringList mMessages; // plain message boxes
    QStringList mErrors;   // error dialog: "message|place|code"
};
