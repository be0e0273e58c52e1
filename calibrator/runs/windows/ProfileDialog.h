#pragma once

#include "calibrator/runs/windows/CorrectedRunDialog.h"

// The profiling window: plays the profiling run (Profile) full screen on the display it is handed.
class ProfileDialog : public CorrectedRunDialog {
    Q_OBJECT
public:
    explicit ProfileDialog(std::shared_ptr<Lutrix> display, QWidget* parent = nullptr);
};
