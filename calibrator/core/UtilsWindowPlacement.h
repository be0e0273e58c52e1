#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

// Placing the application's windows on the display being worked on, and a few control-geometry helpers.
// A window's left, top, width and height are those of its content area in global desktop coordinates.
namespace Utils {

// The placement modes; callers pass them as the numbers below.
namespace ePlacement {
constexpr int64_t None = 0;
constexpr int64_t Centered = 1;
constexpr int64_t UpperLeft = 2;
constexpr int64_t LowerRight = 3;
constexpr int64_t FullScreen = 4;
constexpr int64_t KeepInside = 5;
constexpr int64_t SecondaryWindow = 6;
constexpr int64_t LowerLeft = 7;
constexpr int64_t MainWindow = 8;
} // namespace ePlacement

// True while a placement operation runs; the main window does not answer its own moves then.
extern bool gPositioning;

// Places the window on the display with that id (0 = the main display) by mode: 1 and 8 centred; 2 and 6 one
// eighth of the free space from the top-left corner; 3 seven eighths of it; 4 covering the display, full screen;
// 5 pulled back inside the display; 0 no move; any other value at the display's top-left corner. A display that
// is not active leaves the window where it is.
void PositionWindowOnThisDevice(QWidget* window, uint32_t displayId, int64_t mode);
// Places the window on the current display (that of Globals::gGamma) by mode: 1 centred; 3 flush with the
// bottom-right corner; 5 pulled back inside; 6 one eighth of the free space from the top-left corner, at least
// 45 pixels right of and below the display's top-left corner; 7 flush with the bottom-left corner; any other
// value no move. Without a current display (or with display id 0) the window stays where it is.
void PositionWindowOnCurrentDevice(QWidget* window, int64_t mode);
// Centres the window over the main window (App::mMainAppWindow); nothing without a main window.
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
