#pragma once

class DisplaySession;

// The application's history command (menu item "MenuItemHistory").
namespace App {

// Creates the history window on the session when none is open (Globals::gHistory), then places it one eighth from
// the top-left corner of the current display (placement 6), below the main window's menu bar where it would cover
// it, and shows it in front. A window already open is placed and shown again without being refilled.
void DoMenuItemHistory(const DisplaySession& session);

} // namespace App
