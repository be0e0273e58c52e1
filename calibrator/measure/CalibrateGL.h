#pragma once

#include "calibrator/measure/CoreLuminance.h"

// The gray calibration with white and black luminance targeting: black phase on tube displays, white-point loop,
// the maximum-output phase when VediRez asks for it, the white or brightness-adjust phase, the white-point-and-
// luminance loop, gray ramp and correction, and the check through the correction.
class CalibrateGL : public CoreLuminance {
public:
    void InitTaskList(int64_t runMode) override;
};
