#include "platform/framework/CheckedNumber.h"

#include <cmath>

namespace framework {

std::optional<int64_t> CheckedInteger(double value, int64_t lowest, int64_t highest) {
    // -2^63 and 2^63 are exact doubles, and every whole double in [-2^63, 2^63) is an int64_t.
    constexpr double kLimit = 9223372036854775808.0;
    const double whole = std::trunc(value);
    if (!(whole >= -kLimit && whole < kLimit))
        return std::nullopt;
    const auto result = static_cast<int64_t>(whole);
    if (result < lowest || result > highest)
        return std::nullopt;
    return result;
}

} // namespace framework
