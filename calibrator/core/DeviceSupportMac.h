#pragma once

#include "calibrator/core/STRUCTs.h"

#include <QString>

#include <cstdint>
#include <vector>

// The display work behind DeviceSupport, over the display services and the display-lookup plug-in. The
// display-name texts of this module (kColorLCD, kiMac, ...) are in calibrator/texts/DeviceSupportMac.h.
namespace DeviceSupportMac {

// The result of SetLUT_Mac when the sanity check refused the tables (no display-system code has this value).
constexpr int64_t kErrorSanityCheckFailed = 1100;

int64_t GetLUTFractions_Mac(uint32_t displayId, std::vector<float>& red, std::vector<float>& green,
                            std::vector<float>& blue);
int64_t GetLUT_Mac(uint32_t displayId, std::vector<uint32_t>& red, std::vector<uint32_t>& green,
                   std::vector<uint32_t>& blue, int64_t& entryCount);
int64_t SetLUT_Mac(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
                   const std::vector<uint32_t>& blue, int64_t entryCount, bool sanityCheck);
int64_t SetLUTFractions_Mac(uint32_t displayId, const std::vector<float>& red, const std::vector<float>& green,
                            const std::vector<float>& blue, bool sanityCheck);
// True when the mean of the first entryCount values of each table lies strictly above the identity ramp's level
// at entry entryCount / 8, i.e. (entryCount / 8) / (entryCount - 1). Otherwise shows the three means and gives
// false; a table of fewer than two entries never passes. Throws framework::OutOfBoundsException when a table is
// shorter than entryCount.
bool SanityCheckLUT_Mac(const std::vector<float>& red, const std::vector<float>& green, const std::vector<float>& blue,
                        int64_t entryCount);
int64_t GetWhitepointLUT_Mac(uint32_t displayId, int64_t& red, int64_t& green, int64_t& blue);
int64_t SetWhitepointLUT_Mac(uint32_t displayId, int64_t red, int64_t green, int64_t blue);
QString GetMonitorName_Mac(uint32_t displayId, bool& flag);
int64_t GetMonitorRect_Mac(uint32_t displayId, STRUCTs::MyRect& rect);
int64_t GetWorkingRect_Mac(uint32_t displayId, STRUCTs::MyRect& rect);

} // namespace DeviceSupportMac
