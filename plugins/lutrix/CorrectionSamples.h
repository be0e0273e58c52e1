#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <cstdint>
#include <vector>

namespace lutrix::correction {

// A sample block holds at most this many records.
constexpr int64_t kMaxSampleRecords = 32;

// The records of a sample block (count records, at most kMaxSampleRecords; none for no block).
std::vector<XYZColor> CopySamples(int64_t count, const XYZColor *block);

} // namespace lutrix::correction
