#pragma once

class WhatsNewCheck;

// The what's-new notice: fetched at a normal start while update checks are allowed and on the What's New command,
// kept in the store shared with the sibling utility, and shown when it is newer than the notice last seen and not
// expired (the command shows it in any case, an expired one as the expired text).
namespace App {

// manual: the menu command (false at start-up). Fetches and waits for the notice, serving events, then decides.
void DoWhatsNewCheck(bool manual);
// The decision on a check started already (started: whether its request went out); its reply is waited for only
// when it has not ended yet.
void DoWhatsNewCheck(WhatsNewCheck& check, bool started, bool manual);

} // namespace App
