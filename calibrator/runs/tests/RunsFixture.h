#pragma once

#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <QString>
#include <QStringList>

#include <cstdint>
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
    // A small valid ICC display profile written with Little CMS (sRGB primaries).
    static void WriteForeignProfile(const QString& path);
    uint32_t DisplayId() const;
    // The current display's video LUT, red, green and blue entries in a row.
    static std::vector<uint32_t> LUT();
    // Loads a LUT that is clearly not linear and returns it as read back.
    static std::vector<uint32_t> LoadBentLUT();
    // Waits cost no time (each look at the clock moves mTicks on by a tick, event waits and sleeps add their length)
    // and the step timer of measuring windows fires every millisecond; EndInstantTime undoes it.
    void StartInstantTime();
    static void EndInstantTime();

    double mTicks = 1000;

    testsupport::PrivateHome mHome;
    QStringList mMessages; // plain message boxes
    QStringList mErrors;   // error dialog: "message|place|code"
};
