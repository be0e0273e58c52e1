/*
 * Shows the program's alerts through AlertDialog and maps backlight popup rows to sensor modes and
 * back.
 */
#include "analyzer/app/AppAlerts.h"

#include "analyzer/app/App.h"
#include "common/dialogs/AlertDialog.h"

namespace App {

namespace {

// For 0 to 6 the mapping undoes itself: 0 gives 2, and 2 gives 0 again. Values outside that range
// do not survive a round trip: 7 gives 0, which then translates to 2.
int64_t Translate(int64_t value) {
    switch (value) {
    case 0:
        return 2;
    case 2:
        return 0;
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
        return value;
    default:
        return 0;
    }
}

} // namespace

bool DoAlert(const QString& message, bool withBox, bool showCancel) {
    const QImage icon = GetVireoIcon();
    // The dialog centres itself on the display under test (DialogServices' current display).
    if (withBox) {
        // The extra false after the message picks the constructor with the box.
        AlertDialog dialog(message, false, showCancel, icon, false, 0);
        AlertDialog::ShowModal(dialog);
        return dialog.DidCancel();
    }
    AlertDialog dialog(message, showCancel, icon, false, 0);
    AlertDialog::ShowModal(dialog);
    return dialog.DidCancel();
}

int64_t IndexBacklightPopupToFirmware(int64_t row) { return Translate(row); }

int64_t IndexFirmwareToBacklightPopup(int64_t mode) { return Translate(mode); }

} // namespace App
