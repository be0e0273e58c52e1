#pragma once

#include "calibrator/measure/CoreSample.h"

#include <cstdint>

class SorvanView;

// The pre-adjustment run: measures the display's white, black and the three primaries on a linear video LUT,
// then waits at the adjustment stage, where every Update takes a new reading of the white and refreshes the
// window's readouts and chart, until Continue plays the finish step. The run hands nothing to the correction
// object, the preferences or the display record beyond what the engine's start and linear-LUT steps do.
//
// Own step codes: 42 the adjustment stage (white patch, progress bar down, readouts and Update up), 43 readings
// done, 44 the window's DisableButtons.
class Sorvan : public CoreSample {
public:
    static constexpr Enums::eCS kAdjustmentStage = 42;
    static constexpr Enums::eCS kReadingsDone = 43;
    static constexpr Enums::eCS kDisableButtons = 44;

    // Mode 0 is the pre-adjustment; any other mode copies no list.
    void InitTaskList(int64_t runMode) override;
    int64_t Dispatch(int64_t& done) override;

    // The colour difference of the target and the measured white, shown in the window with every readout.
    double DisplayValues();
    // One reading of the patch on show as the new measured white, shown in the window. Returns 0, or the code of
    // the failed reading, which has been reported; the measured white and every readout then stay as they were.
    int64_t MeasureWhite();
    // Stores the target white (Y in cd/m2) and has the window show the target.
    void SetTargetWhite(int64_t kelvinCode, const XYZColor& white, double luminance);

    const XYZColor& TargetWhite() const { return mTargetWhite; }
    // The readouts the run shows (its window; none in tests).
    void SetReadouts(SorvanView* readouts) { mReadouts = readouts; }

private:
    XYZColor mTargetWhite{};
    SorvanView* mReadouts = nullptr;
};
