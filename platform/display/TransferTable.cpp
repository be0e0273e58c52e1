/*
 * Builds, resizes and checks the float ramps of one colour channel, working only on the memory
 * passed in; a table of three channels takes one call for each.
 */
#include "platform/display/TransferTable.h"

#include <algorithm>
#include <cmath>

namespace display::TransferTable {

std::vector<float> Identity(uint32_t size) {
    std::vector<float> table(size, 0.0f);
    if (size > 1) {
        for (uint32_t i = 0; i < size; ++i)
            table[i] = static_cast<float>(static_cast<double>(i) / (size - 1));
    }
    return table;
}

std::vector<float> Resample(const float* source, uint32_t sourceSize, uint32_t targetSize) {
    std::vector<float> target(targetSize, 0.0f);
    if (sourceSize == 0 || targetSize == 0)
        return target;
    if (sourceSize == 1 || targetSize == 1) {
        std::fill(target.begin(), target.end(), source[0]);
        return target;
    }
    const double step = static_cast<double>(sourceSize - 1) / (targetSize - 1);
    for (uint32_t j = 0; j < targetSize; ++j) {
        const double position = j * step;
        // The last position equals sourceSize - 1; capping the index at sourceSize - 2 keeps below
        // + 1 inside the source. From 3 to 5 entries the step is 0.5, so entry 3 lies halfway
        // between source entries 1 and 2.
        const auto below = std::min<uint32_t>(static_cast<uint32_t>(position), sourceSize - 2);
        const double fraction = position - below;
        target[j] =
            static_cast<float>(source[below] + (source[below + 1] - static_cast<double>(source[below])) * fraction);
    }
    // Rounding in the interpolation could shift the end points, so they are copied.
    target.front() = source[0];
    target.back() = source[sourceSize - 1];
    return target;
}

bool HasNaN(const float* values, uint32_t size) {
    return std::any_of(values, values + size, [](float v) { return std::isnan(v); });
}

void Clamp(std::vector<float>& values) {
    for (float& v : values)
        v = std::clamp(v, 0.0f, 1.0f);
}

} // namespace display::TransferTable
