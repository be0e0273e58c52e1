#pragma once

#include <QString>

#include <cstdint>

// The analysis program's alert and the translation between the rows of the backlight popup and the sensor modes.
namespace App {

// The modal alert with the application icon, centred on the display under test: OK as the default button, Cancel
// on request, and with withBox the (unticked) "Don't show this again" box, whose state is not kept. True when the
// user pressed Cancel.
bool DoAlert(const QString& message, bool withBox, bool showCancel);

// Rows and sensor modes translate by one table, the same both ways: 0 <-> 2, 1 -> 1, 2 <-> 0, 3 to 6 unchanged;
// every other value gives 0.
int64_t IndexBacklightPopupToFirmware(int64_t row);
int64_t IndexFirmwareToBacklightPopup(int64_t mode);

} // namespace App
