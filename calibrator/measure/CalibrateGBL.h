#pragma once

#include "calibrator/measure/CoreGrayBalanced.h"

// The gray-balanced calibration with luminance targeting: the luminance part first, then on a linear LUT the
// colour ramps (full only) and the gray ramp, the gray-balanced correction and the check.
class CalibrateGBL : public CoreGrayBalanced {
public:
    void InitTaskList(int64_t runMode) override;
};
