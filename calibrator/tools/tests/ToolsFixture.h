#pragma once

#include "calibrator/state/tests/SimulatedProgram.h"
#include "plugins/lutrix/XYZColor.h"

#include <memory>

class Lutrix;

// The simulated program with its global objects, a noiseless instrument resting on the current display, and the
// tool-window references emptied afterwards.
class ToolsFixture : public SimulatedProgram {
public:
    // One reading of the patch on the current display through its present LUT.
    static XYZColor Read(int red, int green, int blue);
    // Calibrates the current display to gamma 2.2 and 6500 K from readings of the simulated panel; the display
    // object is the gray-correction variant afterwards.
    static std::shared_ptr<Lutrix> CalibrateCurrentDisplay();
    // Starts the program again on a world of two displays: the main one and "Side Screen" to its left
    // (-1600, -200, 1600 x 900), a copy of the same panel with another serial number.
    void StartWithTwoDisplays();

protected:
    void SetUp() override;
    void TearDown() override;
};
