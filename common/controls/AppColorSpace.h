#pragma once

#include <QColorSpace>

class QWidget;

// The colour space of the display that shows a window, made from the ICC profile assigned to that display.
//
// A display without an assigned profile answers the invalid colour space, which stands for the display's own
// device values: it never borrows the main screen's profile, so that a patch on such a display is not matched
// from another display's space. A profile whose bytes make no colour space answers the same.
namespace App {

// Throws framework::NilObjectException for no window and framework::IOException when the assigned profile file
// cannot be read.
QColorSpace DoGetNSColorSpaceForWindow(const QWidget* window);
// The same for the main display (the main screen); throws framework::IOException as above.
QColorSpace DoGetNSColorSpaceForMainScreen();
// The same for the newer kind of desktop window.
QColorSpace DoGetNSColorSpaceForDesktopWindow(const QWidget* window);

} // namespace App
