#pragma once

#include <QString>

#include <functional>

// The calibration program's start-up, in its fixed order: the start-up log; the refusals beside the sibling
// utility's profile management and beside a running copy (mutex "Pelwin"); the folders beside the program; the
// maintenance window when the Control key is held; the simulated world (simulation mode); the preference stores;
// the one-click request of the sibling utility; the welcome page; the global objects; the debug flags; the start
// counter and program mode; the first-run questions; the scratch item; the display of a one-click request.
// Returns false with the text to report when the program cannot go on (a refusal, a bad world file, no display);
// what the user had to see has been shown then. *refused is true for the two refusals, which end the program
// without DoQuit.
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
// Makes the display whose record names it as the one-click request's display the current one; no match keeps it.
void SelectOneClickDisplay();

// The two first-run questions, asked once: automatic update checks (writes "SU_Check") and sharing (writes
// "shareInformation"). Each answers true for yes. Until both are installed nothing is asked and "firstRun" stays
// set, so the questions come at a later start.
struct FirstRunQuestions {
    std::function<bool()> softwareUpdate;
    std::function<bool()> shareInformation;
};
void SetFirstRunQuestions(FirstRunQuestions questions);
void AskFirstRunQuestions();

} // namespace Startup

// Puts every display's LUT back and releases the global objects: DoQuit followed by the close.
void ShutDown();
