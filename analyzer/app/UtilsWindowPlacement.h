#pragma once

#include "common/dialogs/WindowPlacement.h"

// The analysis program's window placement: the shared rules (common/dialogs/WindowPlacement.h) on the display
// under test.
namespace Utils {

// PositionWindowOnDevice on the display under test (globals::gGamma); without one the window stays where it is.
void PositionWindowOnCurrentDevice(QWidget* window, int64_t mode);
// The id of the display under test, 0 without one.
uint32_t DisplayUnderTest();

} // namespace Utils
