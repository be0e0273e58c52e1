#pragma once

#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/MeasureDialog.h"

#include <cstdint>

// The measuring windows of the pre-adjustment, profiling and validation jobs and their runs, in their plain form:
// each run measures through the display's current correction with the base steps and ends; the profiling and
// validation runs hand the corrected readings (black, white, primaries, gray ramp) to the display object.

// Pre-adjustment run: the display's white through its own controls.
class Sorvan : public CoreSample {
public:
    void InitTaskList(int64_t runMode) override;
};

class SorvanDialog : public MeasureDialog {
    Q_OBJECT
public:
    explicit SorvanDialog(QWidget* parent = nullptr);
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
