#pragma once

#include "calibrator/measure/CoreSample.h"

#include <vector>

// The plain gray calibration: white, black and the primaries, one gray ramp handed to the display's gray
// correction object, then black and the gray ramp read again through the new correction. Run mode 99 adjusts the
// white point only and writes no gray correction.
class CalibrateG : public CoreSample {
public:
    static constexpr int64_t kRunModeWhitePointOnly = 99;

    // The two lists, each closed by the end marker 33.
    static const std::vector<Enums::eCS>& StandardList();
    static const std::vector<Enums::eCS>& WhitePointList();

    // Run mode 99: the white-point list; any other mode: the standard list. A display with a luminance target
    // gets the same lists (this recipe has no luminance steps), so the run always has an end.
    void InitTaskList(int64_t runMode) override;
};
