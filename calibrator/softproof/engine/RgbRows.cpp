/*
 * Checks the limits of an RGB row block before its sizes are used in arithmetic.
 */
#include "calibrator/softproof/engine/RgbRows.h"

#include <limits>

namespace softproof {

bool RgbRows::Validate() const {
    constexpr int64_t kMaxSide = int64_t(1) << 20;
    if (!data || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    if (bytesPerSample != 1 && bytesPerSample != 2)
        return false;
    // The checks above make height positive, so this division is defined.
    if (stride < RowBytes() || stride > std::numeric_limits<int64_t>::max() / height)
        return false;
    return stride <= std::numeric_limits<uint32_t>::max();
}

} // namespace softproof
