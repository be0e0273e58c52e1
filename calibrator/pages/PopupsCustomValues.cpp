/*
 * Routes each custom-value request to the function held in gDialogs when one is set, and otherwise
 * runs the program's own modal dialog over the main window, passing its answer code back
 * unchanged.
 */
#include "calibrator/pages/Popups.h"

#include "calibrator/state/App.h"
#include "calibrator/tools/CustomColorTemperatureDialog.h"
#include "calibrator/tools/CustomGammaDialog.h"
#include "calibrator/tools/CustomLuminanceDialog.h"

// The custom-value dialogs of the "Other..." rows, or the answers a test installed in their place.
namespace Popups {

namespace {
CustomDialogs gDialogs;
} // namespace

CustomDialogs SetCustomDialogs(CustomDialogs dialogs) {
    // Copied before the overwrite, so the caller can later hand it back to restore the earlier
    // set.
    CustomDialogs previous = gDialogs;
    gDialogs = std::move(dialogs);
    return previous;
}

int64_t CustomGammaDialog(double& value) {
    if (gDialogs.gamma)
        return gDialogs.gamma(value);
    ::CustomGammaDialog dialog(App::mMainAppWindow);
    const int64_t r = dialog.DoModal(value);
    // Only OK writes the caller's number; any other answer skips this assignment.
    if (r == 1)
        value = dialog.GetValue();
    return r;
}

int64_t CustomLuminanceDialog(double& value) {
    if (gDialogs.luminance)
        return gDialogs.luminance(value);
    ::CustomLuminanceDialog dialog(App::mMainAppWindow);
    return dialog.DoModal(value);
}

int64_t CustomColorTemperatureDialog(Lutrix& display) {
    if (gDialogs.colorTemperature)
        return gDialogs.colorTemperature(display);
    ::CustomColorTemperatureDialog dialog(display, App::mMainAppWindow);
    return dialog.DoModal();
}

} // namespace Popups
