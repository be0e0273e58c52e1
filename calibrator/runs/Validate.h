#pragma once

#include "calibrator/measure/CoreSample.h"
#include "plugins/lutrix/DisplayKinds.h"

#include <cstdint>
#include <vector>

// The validation run: re-measures a calibrated display through its loaded correction (white, black, the three
// primaries and an 8-level gray ramp), hands the readings to the display's gray correction object, from which the
// validation results are shown, and records the run in the display's history (process 4).
//
// Run mode 1 is the validation job's. Run mode 2 is a backlight test: the user turns the display to its maximum
// output, white and black are read and the white becomes the display's uncorrected white, then the user sets the
// control back to its factory level. Other modes give no list, so the run ends at its first step.
class Validate : public CoreSample {
public:
    static constexpr int64_t kHistoryProcess = 4;
    // Own steps: Continue hidden and Cancel shown; hand-over of the readings; the white as the uncorrected white;
    // the user's maximum-output and factory-level instructions on a white patch.
    static constexpr Enums::eCS kStepButtons = 66;
    static constexpr Enums::eCS kStepSaveValues = 32;
    static constexpr Enums::eCS kStepSaveUncorrectedWhite = 69;
    static constexpr Enums::eCS kStepAskMaximum = 70;
    static constexpr Enums::eCS kStepAskFactoryLevel = 71;

    Validate();

    // The list of the run mode; mode 2 depends on the display's monitor type (a projector needs no control set).
    static std::vector<Enums::eCS> TaskList(int64_t runMode, lutrix::MonitorType monitorType);
    // The instruction of step 70 or 71 for a display whose backlight flag is hasBacklight.
    static QString Instruction(Enums::eCS step, int64_t hasBacklight);

    void Constructor() override;
    void Destructor() override;
    int64_t Dispatch(int64_t& done) override;
    void InitTaskList(int64_t runMode) override;
    virtual void SaveUncWhi();
    virtual void SaveValues();
};
