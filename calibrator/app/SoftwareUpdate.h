#pragma once

class SoftwareUpdateCheckDialog;

// The update check run by the program: automatically at start-up and from the Software Update command.
namespace App {

// Creates the check's window, lets it decide whether to check now (automatic: at start-up) and when it does,
// runs the check with both offers and the user's answer; the window is closed in either case, which writes the
// update-check preferences back.
void RunSoftwareUpdateCheck(bool automatic);
// Reads, shows and acts on the result of a check whose gate let it run (FinishCreateSelf answered true), then closes
// its window; its reply is waited for only when it has not come yet.
void FinishSoftwareUpdateCheck(SoftwareUpdateCheckDialog& check);
// The Software Update command: a manual check.
void DoMenuItemSoftwareUpdate();

} // namespace App
