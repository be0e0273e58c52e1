#pragma once

#include "common/shell/PlacementModes.h"

#include <QWidget>

#include <cstdint>
#include <functional>

// Placing the programs' windows on the display being worked on. A window's left, top, width and height are those
// of its content area in global desktop coordinates. Both programs place their windows through these rules; each
// supplies the id of its own display under work.
namespace Utils {

// True while a placement operation runs; a main window does not answer its own moves then.
extern bool gPositioning;

// Sets gPositioning for the life of one placement.
class PositioningScope {
public:
    PositioningScope() { gPositioning = true; }
    ~PositioningScope() { gPositioning = false; }
    PositioningScope(const PositioningScope&) = delete;
    PositioningScope& operator=(const PositioningScope&) = delete;
};

// Places the window on the display with that id (0 = the main display) by mode: 1 and 8 centred; 2 and 6 one
// eighth of the free space from the top-left corner; 3 seven eighths of it; 4 covering the display, full screen;
// 5 pulled back inside the display; 0 no move; any other value at the display's top-left corner. A display that
// is not active leaves the window where it is.
void PositionWindowOnThisDevice(QWidget* window, uint32_t displayId, int64_t mode);
// The placement on the display being worked on, given by its id: 1 centred; 3 flush with the bottom-right corner;
// 5 pulled back inside; 6 one eighth of the free space from the top-left corner, at least 45 pixels right of and
// below the display's top-left corner; 7 flush with the bottom-left corner; any other value no move. Id 0, or a
// display that is not active, leaves the window where it is.
void PositionWindowOnDevice(QWidget* window, uint32_t displayId, int64_t mode);

// The window's frame: as the window system has it once shown; before the first show with the margins given, where
// the window will get it (on X11 a window manager puts it where the content area's corner was asked for).
QRect FrameOf(const QWidget* window, const QMargins& frameMargins);
// Moves the window's frame, as FrameOf has it, to the point.
void MoveFrameTo(QWidget* window, QPoint to);
// Moves the window so that its frame (FrameOf) lies whole on the display with that id, and on the part of it the
// window system shows (a simulated display may reach past the screen that shows it). A frame larger than that keeps
// its top-left corner inside. An id that names no active display leaves the window where it is.
void KeepFrameWholeOnDevice(QWidget* window, uint32_t displayId, const QMargins& frameMargins);

// Centres the window over the owner window, then pulls it back inside the display that holds the owner's centre.
void CentreOverWindow(QWidget* window, const QWidget* owner);
// Whether the rectangle (a content area) lies whole on the display that holds the owner window's centre.
bool LiesWholeOnDisplayOf(const QRect& frame, const QWidget* owner);
// Whether the window covers the whole display that holds its centre (full screen, as the measuring windows are).
bool CoversItsDisplay(const QWidget* window);

// Places the window on the main display (the main screen when no display is known): centred horizontally, and
// vertically either centred or a quarter of the free height below the top. A window larger than it gets a negative
// offset, not clamped.
void DoCenterOnMainScreen(QWidget* window, bool centerVertically);
// Centres the window on the whole rectangle of the display with that index in the system's order (0 the main
// display). False, and the window not moved, for an index that names no display.
bool CenterOnScreenIndex(QWidget* window, int64_t screenIndex);
// Places every top-level window that shows for the first time without a position of its own (message boxes, question
// windows, file choosers): one with a shown parent window stays centred over it (the toolkit's own rule), any other
// is centred over the main window mainWindow() answers, kept whole on that window's display, and on the main display
// while there is none. One window-system screen may hold several displays side by side, so the toolkit's centring
// on the screen would put such a window across their seam. Installed once on the application object, which owns the
// returned filter (deleting it ends the rule).
QObject* InstallFirstShowPlacement(std::function<QWidget*()> mainWindow);
// The origin DoCenterOnMainScreen gives a window of that size on a screen of that rectangle.
void CenterOnScreen(int screenLeft, int screenTop, int screenWidth, int screenHeight, int windowWidth, int windowHeight,
                    bool centerVertically, int& left, int& top);

} // namespace Utils
