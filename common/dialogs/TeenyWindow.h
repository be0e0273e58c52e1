#pragma once

#include "common/dialogs/HackWindow.h"

// A 10 x 10 window without frame or controls. The target file commands show one and close it again at once after
// their file work, so that the window in front goes through a deactivation and repaints when it is active again.
class TeenyWindow : public HackWindow {
    Q_OBJECT
public:
    explicit TeenyWindow(QWidget* parent = nullptr);
};
