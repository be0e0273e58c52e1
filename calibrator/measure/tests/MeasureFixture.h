#pragma once

#include "calibrator/state/tests/SimulatedProgram.h"
#include "platform/framework/ManualClock.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/XYZColor.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CoreSample;
class CoreSampleDialog;

// A measuring world for tests: the simulated program (instant readings) with a gray correction object on the
// current display, a clock of its own that moves on with every look at it so that settle waits take no time, a fast
// step timer, and a recorder
// for error dialogs.
class MeasureFixture : public SimulatedProgram {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the world (keeping readMs 0); call before a run.
    static void SetWorld(simulation::World world);
    // Plays a run in a plain measuring window. onTick runs after every pass of the modal loop and may cancel.
    // Returns the window's result; a completed run is closed through its finish button.
    int64_t Play(std::unique_ptr<CoreSample> run, int64_t runMode,
                 const std::function<void(CoreSampleDialog&)>& onTick = {});

    // The current display's video LUT, as integer tables.
    static std::vector<uint32_t> LUT() { return CurrentLUT(); }
    // A noise-free reading of the patch through the simulated sensor.
    static XYZColor ReadNoiseless(int red, int green, int blue);
    // Number of records in the current display's history file (0 when there is none).
    static int HistoryRecords();

    QStringList mErrorDialogs; // texts of the error dialogs shown
    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>(1000.0, 1.0);
    bool mCompletedSeen = false;
};
