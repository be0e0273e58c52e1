#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace framework {

// The whole number that value truncates to, when value is finite and that number lies within [lowest, highest];
// nothing for NaN, infinities and values that do not fit. Numbers read from files go through here before they are
// converted to integers, so that no conversion ever sees a value it cannot hold.
std::optional<int64_t> CheckedInteger(double value, int64_t lowest = std::numeric_limits<int64_t>::min(),
                                      int64_t highest = std::numeric_limits<int64_t>::max());

} // namespace framework
