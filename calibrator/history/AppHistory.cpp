#include "calibrator/history/AppHistory.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/history/HistoryWindow.h"

namespace App {

void DoMenuItemHistory() {
    // The window destroys itself when closed; while open, the main window (when there is one) owns it.
    Utils::ShowToolWindow(Globals::gHistory, [] { return new HistoryWindow(mMainAppWindow); });
}

} // namespace App
