#pragma once

#include "calibrator/runs/windows/CorrectedRunDialog.h"

// The profiling window: plays the profiling run (Profile) full screen on the current display.
class ProfileDialog : public CorrectedRunDialog {
    Q_OBJECT
public:
    explicit ProfileDialog(QWidget* parent = nullptr);
};
