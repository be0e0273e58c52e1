#pragma once

#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/MeasureDialog.h"

#include <cstdint>

// The measuring windows of the profiling and validation jobs and their runs, in their plain form: each run
// measures through the display's current correction with the base steps and ends, handing the corrected readings
// (black, white, primaries, gray ramp) to the display object.

// Profiling run: black, white, primaries and gray ramp through the current correction.
class Profile : public CoreSample {
public:
    void InitTaskList(int64_t runMode) override;
};

// Validation run: the same readings as profiling, taken to check the correction.
class Validate : public CoreSample {
public:
    void InitTaskList(int64_t runMode) override;
};

class ProfileDialog : public MeasureDialog {
    Q_OBJECT
public:
    explicit ProfileDialog(QWidget* parent = nullptr);
};

class ValidateDialog : public MeasureDialog {
    Q_OBJECT
public:
    explicit ValidateDialog(QWidget* parent = nullptr);
};
