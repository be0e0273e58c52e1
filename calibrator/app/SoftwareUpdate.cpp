/*
 * Runs the update check in a window held on the stack, the same way for automatic and manual
 * checks.
 */
#include "calibrator/app/SoftwareUpdate.h"

#include "calibrator/network/windows/SoftwareUpdateCheckDialog.h"

namespace App {

void RunSoftwareUpdateCheck(bool automatic) {
    SoftwareUpdateCheckDialog check;
    if (check.FinishCreateSelf(automatic))
        FinishSoftwareUpdateCheck(check);
    // Closes the window when the gate refused; after FinishSoftwareUpdateCheck it is already
    // closed.
    check.close();
}

void FinishSoftwareUpdateCheck(SoftwareUpdateCheckDialog& check) {
    bool updateNewer = false;
    bool upgradeNewer = false;
    check.CheckForUpdateOrUpgrade(true, true, true, updateNewer, upgradeNewer);
    check.close();
}

void DoMenuItemSoftwareUpdate() { RunSoftwareUpdateCheck(false); }

} // namespace App
