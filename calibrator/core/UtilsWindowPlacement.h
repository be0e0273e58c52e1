#pragma once

#include "common/dialogs/WindowPlacement.h"

#include <QWidget>

#include <cstdint>

// The calibration program's window placement (the shared rules in common/dialogs/WindowPlacement.h), and a few
// control-geometry helpers.
namespace Utils {

// PositionWindowOnDevice on the current display (that of Globals::gGamma); without a current display (or with
// display id 0) the window stays where it is.
void PositionWindowOnCurrentDevice(QWidget* window, int64_t mode);
// Centres the window over the main window (App::mMainAppWindow); nothing without a main window.
void PositionWindowOnCurrentDevice(QWidget* window);

// True when the window's top-left corner lies on the display's working rectangle, edges included.
bool WindowIsOnThisDevice(QWidget* window, uint32_t displayId);
// A control's left and top edges in global coordinates.
int64_t AbsoluteLeft(QWidget* control);
int64_t AbsoluteTop(QWidget* control);
// True when (x, y), in the coordinates of the control's parent, lies strictly inside the control.
bool PointInControl(int64_t x, int64_t y, QWidget* control);

} // namespace Utils
