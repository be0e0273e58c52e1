#pragma once

#include "calibrator/core/STRUCTs.h"

#include <QString>

#include <cstdint>
#include <vector>

// The application's access to the display hardware: reading and loading a display's video LUT, the white-point
// ramps of the measuring runs, a display's name and its rectangles. Displays are named by their 32-bit id.
// Every operation hands its work to the DeviceSupportMac operation of the same name.
namespace DeviceSupport {

// Reads the display's LUT. entryCount is set to the number of entries the system filled, and the three arrays
// are resized to it; entry i of a table of n entries holds the level times (n - 1), truncated. Returns 0, or the
// system's code of the failed read (the arrays then hold the identity ramp 0..capacity - 1).
int64_t GetLUT(uint32_t displayId, std::vector<uint32_t>& red, std::vector<uint32_t>& green,
               std::vector<uint32_t>& blue, int64_t& entryCount);
// Loads entryCount entries of the three arrays. Values are divided by the smallest 2^k - 1 (k = 8..32) that is
// not below the largest of the three arrays' last entries. With sanityCheck, tables whose mean level is too low
// in any channel are refused: nothing is loaded, the user is told and the result is kErrorSanityCheckFailed.
// Otherwise the result is the system's code of the load (0 on success). Throws framework::OutOfBoundsException
// when an array is shorter than entryCount, the red array is empty or entryCount is negative.
int64_t SetLUT(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
               const std::vector<uint32_t>& blue, int64_t entryCount, bool sanityCheck);
// The same tables as the display holds them, fractions 0..1: a table read so and loaded back with SetLUTFractions
// comes back exactly, where the whole levels of GetLUT and SetLUT would cut a value between two of them down.
// GetLUTFractions gives 0, or the system's code of the failed read (the tables then hold no usable entries);
// SetLUTFractions loads three tables of one length, sanityCheck as for SetLUT.
int64_t GetLUTFractions(uint32_t displayId, std::vector<float>& red, std::vector<float>& green,
                        std::vector<float>& blue);
int64_t SetLUTFractions(uint32_t displayId, const std::vector<float>& red, const std::vector<float>& green,
                        const std::vector<float>& blue, bool sanityCheck);
// The levels (0..255) at which the three channels of the loaded tables end. 0, or the system's code of the read.
int64_t GetWhitepointLUT(uint32_t displayId, int64_t& red, int64_t& green, int64_t& blue);
// Loads three straight ramps from no output to level/255 of full output. Three zero levels are refused with the
// alert sound and the result 0, the display untouched. Otherwise 0, or the system's code of the load.
int64_t SetWhitepointLUT(uint32_t displayId, int64_t red, int64_t green, int64_t blue);
// The display's name: its product name (or, when that is unknown, the desktop's name of its screen), "-" and its
// 1-based place in the active display list; "UNKNOWN-X" for a display that is not active. flag is set to false.
QString GetMonitorNameNEW(uint32_t displayId, bool& flag);
// The display's bounds; always 0 (an unknown display gives four zeros).
int64_t GetMonitorRect(uint32_t displayId, STRUCTs::MyRect& rect);
// The display's working rectangle: its whole bounds; always 0.
int64_t GetWorkingRect(uint32_t displayId, STRUCTs::MyRect& rect);

} // namespace DeviceSupport
