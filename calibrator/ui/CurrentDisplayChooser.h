#pragma once

#include <functional>

class DisplaySession;
class QComboBox;

namespace CurrentDisplayChooser {

// Lets a window's display chooser (one row per display of the session's list, in list order) follow the session's
// current display: at each change of the current display, a chooser on the row of the display current before moves
// to the row of the one current now, without its change signal, and shown is called to show that display; a chooser
// on a row the user picked stays there until the current display reaches that row. The following ends with the
// chooser; the session outlives it.
void Follow(QComboBox& chooser, const DisplaySession& session, std::function<void()> shown);

} // namespace CurrentDisplayChooser
