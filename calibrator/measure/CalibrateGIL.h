#pragma once

#include "calibrator/measure/CoreLuminance.h"

// The luminance-targeting gray calibration with iterative gray refinement after the correction download.
class CalibrateGIL : public CoreLuminance {
public:
    void InitTaskList(int64_t runMode) override;
};
