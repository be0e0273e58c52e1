#pragma once

#include <cmath>
#include <cstdint>

namespace lutrix {

// The drive level (0..255) of record index of a ramp whose last record is lastIndex: the records lie in steps of
// 256 / (lastIndex + 1) below the last, which is at 255 (or just below it where the step does not divide 256). The
// measuring runs show these levels; the correction engine, the profile writer and the history read records at
// them.
inline int64_t RampLevel(int64_t index, int64_t lastIndex) {
    const double n = static_cast<double>(lastIndex);
    return static_cast<int64_t>(
        std::trunc(static_cast<double>(index) * 256.0 / (n + 1.0) + std::trunc(255.0 - n * 256.0 / (n + 1.0))));
}

} // namespace lutrix
