#pragma once

class DisplaySession;

// The application's menu commands that open the tool windows, rename the current display and show the
// preferences, and their registration under the menu items' names.
namespace App {

// Open the tool window of their kind once (kept in Globals::gColorimeter, gCurves, gCurvesEdit, gInfo), place it
// on the current display by mode 6 and show it in front; an open window is placed and shown again. An error while
// the colorimeter window is made, placed or shown is dropped without a word and leaves gColorimeter empty. The
// windows are handed the session whose displays they show.
void DoMenuItemColorimeter(DisplaySession& session);
void DoMenuItemCurves(DisplaySession& session);
void DoMenuItemEditCurves();
void DoMenuItemInformation(DisplaySession& session);

// Shows the rename dialog with the current display's "DisplayNameUser"; OK stores the name as typed (also when
// unchanged or empty) and rewrites the display's record file at once; Cancel stores nothing.
void DoMenuItemRenameDisplay();

// The preferences dialog, shown modally; afterwards the small-screen navigation palette is shown or hidden by the
// preference "netbook_controls". This is what App::ShowPreferencesDialog runs once the commands are registered.
void DoPreferencesDialog(DisplaySession& session);

// Registers the commands above, the preferences and the target saving under their menu item names, the
// preferences dialog with App::ShowPreferencesDialog, and the refresh of the information and curve windows; the
// commands work on the session start-up hands over, which outlives them.
void RegisterMenuCommands(DisplaySession& session);

} // namespace App
