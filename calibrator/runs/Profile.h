#pragma once

#include "calibrator/measure/CoreSample.h"

#include <cstdint>
#include <vector>

// The profiling run: measures the display once through whatever correction is loaded (no linear LUT is loaded):
// white, black, the three primaries and a 16-level gray ramp, then hands the readings to the display's gray
// correction object, from which the profile is written, and records the run in the display's history (process 3).
//
// Run mode 1 (the profiling job's) measures everything; run mode 2 measures white, black and the gray ramp and
// keeps the primaries the correction object held. Other modes give no list, so the run ends at its first step.
class Profile : public CoreSample {
public:
    static constexpr int64_t kHistoryProcess = 3;
    // Own steps: Continue hidden and Cancel shown; black patch without message; hand-over of the readings.
    static constexpr Enums::eCS kStepButtons = 30;
    static constexpr Enums::eCS kStepBlack = 31;
    static constexpr Enums::eCS kStepSaveValues = 32;

    static std::vector<Enums::eCS> TaskList(int64_t runMode);

    // The display object's stored readings become the run's starting values.
    void Bind(const RunContext& context) override;
    void Destructor() override;
    int64_t Dispatch(int64_t& done) override;
    void InitTaskList(int64_t runMode) override;
    // Hands the readings to the display's gray correction object and appends the history record.
    virtual void SaveValues();
};
