#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class QPushButton;

// How the programs' windows answer Return, Enter and Escape: the first enabled default push button, or the first
// enabled cancel push button, in the window's control order.
namespace KeyHandling {

// Return (13) or Enter (3) push the window's enabled default button, Escape (27) its enabled cancel button; true
// when a button was pushed. Every other key is answered false at once.
bool ProcessKeyDown(QWidget* window, const QString& key);
// which 0: the first enabled default push button, 1: the first enabled cancel button (see SetCancelButton), in
// the window's control order; disabled matches are passed over. True when one was pushed.
bool PushNormalButton(QWidget* window, int64_t which);
// Marks a push button as its window's cancel button.
void SetCancelButton(QWidget* button, bool cancel = true);
// Return and Enter push ok, Escape pushes cancel; a box with one button passes it as both.
void SetAnswerButtons(QPushButton* ok, QPushButton* cancel);

// From the call on, for the program's windows on an X server: when a window goes (hidden or closed) and leaves none
// of the program's windows with the keyboard, the keyboard goes to the window beneath it (the modal window still
// open, else the window it belonged to, else the shown window that last opened or had the keyboard, else the main
// window); a window that opens while none has the keyboard, and a modal window that opens over the others, takes it.
// Elsewhere the compositor does this itself.
void InstallKeyboardReturn();

} // namespace KeyHandling
