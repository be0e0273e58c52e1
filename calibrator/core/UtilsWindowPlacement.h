#pragma once

#include "common/dialogs/WindowPlacement.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

// The calibration program's window placement (the shared rules in common/dialogs/WindowPlacement.h), and a few
// control-geometry helpers.
namespace Utils {

// Where the program's windows go: the id of its current display and its main window, each asked afresh at every
// placement. The program's global state hands both over; until then there is neither. Each setter returns the
// previous source; an empty source stands for none.
using CurrentDisplaySource = std::function<std::optional<uint32_t>()>;
using MainWindowSource = std::function<QWidget*()>;
CurrentDisplaySource SetCurrentDisplaySource(CurrentDisplaySource source);
MainWindowSource SetMainWindowSource(MainWindowSource source);

// PositionWindowOnDevice on the current display; without a current display (or with display id 0) the window
// stays where it is.
void PositionWindowOnCurrentDevice(QWidget* window, int64_t mode);
// Centres the window over the main window; nothing without a main window.
void PositionWindowOnCurrentDevice(QWidget* window);

// Opens a tool window once: while the reference is empty, make() builds the window and the reference keeps it
// (the window empties it again when it closes). Then, for a new window and for one already open alike, it is
// placed on the current display by mode 6, moved below the main window's menu bar where it would cover it, and
// shown in front. Answers the window; an error of make() or of the placement reaches the caller.
QWidget* ShowToolWindow(QPointer<QWidget>& window, const std::function<QWidget*()>& make);

// True when the window's top-left corner lies on the display's working rectangle, edges included.
bool WindowIsOnThisDevice(QWidget* window, uint32_t displayId);
// A control's left and top edges in global coordinates.
int64_t AbsoluteLeft(QWidget* control);
int64_t AbsoluteTop(QWidget* control);
// True when (x, y), in the coordinates of the control's parent, lies strictly inside the control.
bool PointInControl(int64_t x, int64_t y, QWidget* control);

} // namespace Utils
