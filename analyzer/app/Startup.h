#pragma once

namespace App {

// The analysis program's start-up, in its fixed order: the page-setup values cleared; the single-instance mutex
// "PelwinRavel" (held elsewhere: "The application is already running in another window", a quit, and *refused);
// the shared windows' services; the shared state (preference store, display list, display under test, display
// records; without a display the program quits); the folders; the help engine; the main window with its menu
// bar, which takes the calibration program's hand-off as it opens; the main window's interactive help; and the
// main window centred on the display under test. False when the program is to end.
bool Event_Open(bool* refused = nullptr);

} // namespace App
