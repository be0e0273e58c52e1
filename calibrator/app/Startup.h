#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The calibration program's start-up, in its fixed order: the start-up log; the refusals beside the sibling
// utility's profile management and beside a running copy (mutex "Pelwin"); the folders beside the program; the
// maintenance window when the Control key is held; the simulated world (simulation mode); the preference stores;
// the one-click request of the sibling utility; the welcome page; the global objects; the calibrations of the
// assigned profiles on displays still linear; the debug flags; the start counter and program mode; the first-run
// questions; the checks with the update server (the what's-new notice, the update check and the monitor list, see
// StartupChecks), started in the background only when the user answered yes to update checks; the scratch item;
// the display of a one-click request. No request leaves before the first-run questions are answered, and none waits
// on this thread: the checks' results are shown after start-up. A one-click start skips the welcome page and the
// checks. Returns false with the text to report when the program cannot go on (a refusal, a bad world file, no
// display); what the user had to see has been shown then. *refused is true for the two refusals, which end the
// program without DoQuit.
bool StartUp(QString& error, bool* refused = nullptr);

namespace Startup {

// The one-click hand-off file of the sibling utility: "oneclickcalibration.txt" in its folder of the user's
// preferences folder.
QString OneClickFilePath();
// When the program mode allows one-click calibration and the hand-off file is there: reads line 2 (the user name
// of the display) and line 3 ("True" in any letter case: ask for the profile name) and deletes the file. A file
// another user could have written is neither read nor deleted, and is reported. Without the gate the file stays.
void ReadOneClickRequest();
// Reads the debug flags from "xyzzy.txt" in the application folder ("replay", "realcrt", "alwaysrestore", each
// a whole lower-cased line) and shows the active ones. A file another user could have written sets nothing and is
// reported.
void FlagsInit();
// True when the display's video LUT is linear (as a display starts when no calibration was loaded); false when it
// holds another table or cannot be read.
bool HoldsLinearTable(uint32_t displayId);
// At login the desktop loads each display's assigned profile's calibration, and an X server keeps a table a program
// loaded. A display whose table is still linear has had neither (every simulated display at start, an X server
// nobody loaded a table into): it gets the calibration of its assigned profile now, so that the program measures
// and shows the display as it is calibrated. A display holding any other table keeps it.
void LoadAssignedCalibrations();
// Makes the display whose record names it as the one-click request's display the current one; no match keeps it.
void SelectOneClickDisplay();

// The two first-run questions, asked once, update question first: automatic update checks (writes "SU_Check")
// and sharing (writes "shareInformation"). Each answers true for yes, nothing when its window was closed without an
// answer; then the rest is not asked and "firstRun" stays set, so the questions come again at the next start (and
// until then nothing counts as a yes). The program asks through the two question windows; until both functions are
// installed nothing is asked. Returns the questions it replaces.
struct FirstRunQuestions {
    std::function<std::optional<bool>()> softwareUpdate;
    std::function<std::optional<bool>()> shareInformation;
};
FirstRunQuestions SetFirstRunQuestions(FirstRunQuestions questions);
void AskFirstRunQuestions();

} // namespace Startup

// Puts every display's LUT back and releases the global objects: DoQuit followed by the close; then removes the
// soft-proof scratch file.
void ShutDown();
