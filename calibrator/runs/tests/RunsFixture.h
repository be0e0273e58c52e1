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
    // A manual clock (mTicks) for every tick reading, wait and sleep of the runs and jobs, and a step timer of
    // 1 ms; RestoreClock puts the real ones back.
    void UseManualClock();
    static void RestoreClock();
    // The current display's video LUT (red, green, blue entries one after the other).
    static std::vector<uint32_t> LUT();
    // Loads a LUT that is clearly not linear and returns it as read back.
    static std::vector<uint32_t> LoadBentLUT();

    testsupport::PrivateHome mHome;
    QStringList mMessages; // plain message boxes
    QStringList mErrors;   // error dialog: "message|place|code"
    double mTicks = 1000;
    int mJobSleeps = 0; // sleeps of the jobs' sensor wait
};
