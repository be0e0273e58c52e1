#include "calibrator/history/AppHistory.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/history/HistoryWindow.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"

namespace App {

void DoMenuItemHistory(const DisplaySession& session) {
    // The window destroys itself when closed; while open, the main window (when there is one) owns it. It opens
    // on the history of the session's current display.
    Utils::ShowToolWindow(Globals::gHistory,
                          [&session] { return new HistoryWindow(session, session.Current().get(), mMainAppWindow); });
}

} // namespace App
