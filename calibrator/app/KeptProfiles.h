#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class LutrixTracker;
class QWidget;

// What the profile page's Quit question asks about, a finished run whose profile is not saved, when the program ends
// without its user (an end signal, a logout whose session manager may not ask): the profile is kept for the next
// start (CAL_ProfileName::KeepForNextStart), and that start offers it back.
namespace KeptProfiles {

// The unsaved profile of the page the main window shows, kept; the lines for standard error (the file kept, or why
// it could not be). Nothing while no window or no unsaved profile is there.
QStringList KeepForNextStart(QWidget* window);

// At start, for each kept profile whose display is attached, a question: Save installs it as the profile page's
// Save does (into the user's profile folder under its name, an earlier profile of that name kept beside it, made the
// display's profile and its calibration loaded, the display's record stamped with the run's dates) and lets the
// kept file go; Discard lets it go; Later, Escape and the window system's close keep it for a later start. A
// profile whose display is not attached waits for a start that has it.
void Offer(const std::shared_ptr<LutrixTracker>& displays);

} // namespace KeptProfiles
