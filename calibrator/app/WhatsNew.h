#pragma once

// The what's-new notice: fetched at every normal start and on the What's New command, kept in the store shared
// with the sibling utility, and shown when it is newer than the notice last seen and not expired (the command
// shows it in any case, an expired one as the expired text).
namespace App {

// manual: the menu command (false at start-up).
void DoWhatsNewCheck(bool manual);

} // namespace App
