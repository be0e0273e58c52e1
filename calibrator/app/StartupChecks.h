#pragma once

// The checks a normal start makes with the update server: the what's-new notice, the update check and the
// monitor-list announcement (with the download of a newer list). All three ask the update server, so all three are
// update checks: they run only once the user has answered yes to the update question ("SU_Check" true, "firstRun"
// false), and never on a one-click start.
//
// Their requests go out at once, each on a thread of its own, and the main thread never waits for them: the main
// window opens and answers while they run. Their results are shown one after the other in that order (the notice,
// then the update offer, then the download of the list), each once its reply is in, the start-up is over and the
// one before it was shown. A server that stalls costs each request its own time limit, in the background.
namespace StartupChecks {

// Whether the user's answers allow the checks (the update question answered yes, the first-run questions done).
bool Allowed();
// Sends the three requests and returns at once. Their results are shown from the next turn of the event loop after
// ShowResults.
void Start();
// Lets the results be shown; start-up calls it once its own windows are gone.
void ShowResults();
// Whether checks started are still running or have results not shown yet.
bool Pending();
// Ends the checks at once: requests still running are abandoned and nothing more is shown. A result being shown
// is left to its window; nothing follows it.
void Abort();

} // namespace StartupChecks
