#pragma once

#include "calibrator/measure/CoreGrayBalanced.h"

// The gray-balanced calibration: red, green and blue ramps (full) or single primaries (fast, as VediRezGB
// decides), the gray ramp, the white-point loop and the gray-balanced correction.
class CalibrateGB : public CoreGrayBalanced {
public:
    void InitTaskList(int64_t runMode) override;
};
