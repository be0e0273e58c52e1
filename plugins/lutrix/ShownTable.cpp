/*
 * Reads a display's gamma table at the size the system reports and copies its three channels into
 * a VideoLUT; a size below two, a failed call or a partial fill gives an empty table.
 */
#include "plugins/lutrix/ShownTable.h"

#include "platform/display/DisplayServices.h"

#include <vector>

VideoLUT ShownTable(uint32_t displayId) {
    const uint32_t size = display::DisplayServices::GammaTableCapacity(displayId);
    if (size < 2)
        return {};
    std::vector<float> red(size), green(size), blue(size);
    uint32_t filled = 0;
    if (display::DisplayServices::GetTransferByTable(displayId, size, red.data(), green.data(), blue.data(), filled) !=
            display::kSuccess ||
        filled != size)
        return {};
    VideoLUT shown;
    shown.red.assign(red.begin(), red.end());
    shown.green.assign(green.begin(), green.end());
    shown.blue.assign(blue.begin(), blue.end());
    return shown;
}
