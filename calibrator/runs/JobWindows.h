#pragma once

#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/MeasureDialog.h"

#include <cstdint>

// The measuring window of the pre-adjustment job and its run, in their plain form: the run measures through the
// display's current correction with the base steps and ends.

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
