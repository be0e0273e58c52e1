#pragma once

#include "calibrator/runs/windows/CorrectedRunDialog.h"

// The validation window: plays the validation run (Validate) full screen on the current display, its bottom block
// standing higher than the profiling window's.
class ValidateDialog : public CorrectedRunDialog {
    Q_OBJECT
public:
    explicit ValidateDialog(QWidget* parent = nullptr);
};
