#pragma once

#include "calibrator/runs/windows/CorrectedRunDialog.h"

// The validation window: plays the validation run (Validate) full screen on the display it is handed, its bottom block
// standing higher than the profiling window's.
class ValidateDialog : public CorrectedRunDialog {
    Q_OBJECT
public:
    explicit ValidateDialog(std::shared_ptr<Lutrix> display, QWidget* parent = nullptr);
};
