#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <cstdint>

// What the pre-adjustment run shows beside its measuring window's patch and buttons: the adjustment stage, the
// readouts of each reading and the target. The pre-adjustment window implements it and hands itself to its run.
class SorvanView {
public:
    virtual ~SorvanView() = default;

    // The adjustment stage: instructions, the readout panel and Update.
    virtual void ShowAdjustmentStage() = 0;
    // The readouts and the channel-balance chart of a reading: the measured white, the primaries, the target white
    // and the colour difference of target and measured white.
    virtual void ShowReadouts(double difference, const XYZColor& white, const XYZColor& red, const XYZColor& green,
                              const XYZColor& blue, const XYZColor& target) = 0;
    // The target: its kelvin code, white and luminance (cd/m2).
    virtual void ShowTarget(int64_t kelvinCode, const XYZColor& white, double luminance) = 0;
};
