#pragma once

#include "calibrator/measure/CoreGrayBalanced.h"

// The gray-balanced calibration with luminance targeting: the luminance part first, then on a linear LUT the
// colour ramps (full only) and the gray ramp, the gray-balanced correction and the check.
class CalibrateGBL : public CoreGrayBalanced {
public:
    void InitTaskList(int64_t runMode) override;

protected:
    // The luminance phases leave the white within a few percent of the target by the display's own controls and
    // the white-point-and-luminance loop steers it onto the target through the LUT; the gray-balanced correction,
    // computed afterwards from ramps read on a linear LUT, must keep that luminance, or the white ends wherever the
    // controls left it.
    int64_t DownloadIncludesLuminance() const override { return 1; }
};
