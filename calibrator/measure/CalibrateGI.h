#pragma once

#include "calibrator/measure/CoreIterative.h"

// The gray calibration with iterative gray refinement after the correction download. Its lists ignore the run
// mode and choose by the display type only (projectors read black once more before the check ramp).
class CalibrateGI : public CoreIterative {
public:
    void InitTaskList(int64_t runMode) override;
};
