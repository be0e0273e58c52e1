/*
 * Forwards the calls for LUTs, names and rectangles to DeviceSupportMac and hands its results back
 * unchanged, so callers do not depend on the platform layer. SetWhitepointLUT is the exception: it
 * looks at its arguments before it passes them on.
 */
#include "calibrator/core/DeviceSupport.h"

#include "calibrator/core/DeviceSupportMac.h"
#include "platform/framework/MessageBox.h"

namespace DeviceSupport {

int64_t GetLUT(uint32_t displayId, std::vector<uint32_t>& red, std::vector<uint32_t>& green,
               std::vector<uint32_t>& blue, int64_t& entryCount) {
    return DeviceSupportMac::GetLUT_Mac(displayId, red, green, blue, entryCount);
}

int64_t SetLUT(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
               const std::vector<uint32_t>& blue, int64_t entryCount, bool sanityCheck) {
    return DeviceSupportMac::SetLUT_Mac(displayId, red, green, blue, entryCount, sanityCheck);
}

int64_t GetLUTFractions(uint32_t displayId, std::vector<float>& red, std::vector<float>& green,
                        std::vector<float>& blue) {
    return DeviceSupportMac::GetLUTFractions_Mac(displayId, red, green, blue);
}

int64_t SetLUTFractions(uint32_t displayId, const std::vector<float>& red, const std::vector<float>& green,
                        const std::vector<float>& blue, bool sanityCheck) {
    return DeviceSupportMac::SetLUTFractions_Mac(displayId, red, green, blue, sanityCheck);
}

int64_t GetWhitepointLUT(uint32_t displayId, int64_t& red, int64_t& green, int64_t& blue) {
    return DeviceSupportMac::GetWhitepointLUT_Mac(displayId, red, green, blue);
}

int64_t SetWhitepointLUT(uint32_t displayId, int64_t red, int64_t green, int64_t blue) {
    // Three zero levels would load ramps without any output and leave the screen black. One level
    // above zero is enough to pass, so 0, 0, 1 is loaded. The refusal returns 0 just as a
    // successful load does, and the beep is the only sign of it.
    if (red == 0 && green == 0 && blue == 0) {
        framework::Beep();
        return 0;
    }
    return DeviceSupportMac::SetWhitepointLUT_Mac(displayId, red, green, blue);
}

// The name and the flag both come from the platform call.
QString GetMonitorNameNEW(uint32_t displayId, bool& flag) {
    return DeviceSupportMac::GetMonitorName_Mac(displayId, flag);
}

int64_t GetMonitorRect(uint32_t displayId, STRUCTs::MyRect& rect) {
    return DeviceSupportMac::GetMonitorRect_Mac(displayId, rect);
}

int64_t GetWorkingRect(uint32_t displayId, STRUCTs::MyRect& rect) {
    return DeviceSupportMac::GetWorkingRect_Mac(displayId, rect);
}

} // namespace DeviceSupport
