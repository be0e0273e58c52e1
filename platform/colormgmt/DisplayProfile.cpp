/*
 * Assigns a profile to a display and then loads the profile's calibration curves, resampled to the
 * LUT's size, into the display.
 */
#include "platform/colormgmt/DisplayProfile.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"

#include <vector>

namespace colormgmt {
namespace {

// Loads the profile's vcgt into the display's LUT at the LUT's own size.
void LoadVideoCardGamma(uint32_t displayId, const QString& path) {
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(displayId);
    // A ramp needs at least its two ends.
    if (capacity < 2)
        return;
    VideoCardGamma vcgt;
    switch (ReadVcgtFromFile(path, vcgt)) {
    case VcgtStatus::Ok:
        break;
    case VcgtStatus::NoTag:
        // Two points are enough for the identity, as Resample fills in the rest: a capacity of 5
        // gives 0, 0.25, 0.5, 0.75, 1.
        vcgt.red = {0.0, 1.0};
        vcgt.green = vcgt.red;
        vcgt.blue = vcgt.red;
        break;
    case VcgtStatus::Malformed:
    case VcgtStatus::UnsupportedForm:
        return; // keep the LUT the display has
    }
    std::vector<float> channels[3];
    const std::vector<double>* sources[3] = {&vcgt.red, &vcgt.green, &vcgt.blue};
    for (int c = 0; c < 3; ++c) {
        const std::vector<double> resampled = Resample(*sources[c], capacity);
        channels[c].assign(resampled.begin(), resampled.end());
    }
    display::DisplayServices::SetTransferByTable(displayId, capacity, channels[0].data(), channels[1].data(),
                                                 channels[2].data());
}

} // namespace

bool UseProfile(uint32_t displayId, const QString& path) {
    if (!AssignProfile(displayId, path))
        return false;
    // Runs after the assignment succeeded, so a refused file leaves the LUT untouched. Trouble
    // with the curves does not change the result.
    LoadVideoCardGamma(displayId, path);
    return true;
}

} // namespace colormgmt
