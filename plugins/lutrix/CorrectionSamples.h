#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lutrix::correction {

// A sample block holds at most this many records.
constexpr int64_t kMaxSampleRecords = 32;

// The records of a sample block (count records, at most kMaxSampleRecords; none for no block).
std::vector<XYZColor> CopySamples(int64_t count, const XYZColor* block);

// The channel tops (0..1) of the LUT the display shows now when it is a straight ramp from 0 per channel, within
// float tolerance, with a top below full; {1, 1, 1} for a linear LUT, any other LUT, or one that cannot be read.
std::array<double, 3> ShownRampTops(uint32_t display);

} // namespace lutrix::correction
