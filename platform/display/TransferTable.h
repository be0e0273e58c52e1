#pragma once

#include <cstdint>
#include <vector>

// Helpers for per-channel transfer tables (floats, 0.0 no output, 1.0 full output).
namespace display::TransferTable {

// The identity ramp of `size` entries: entry i = i / (size - 1); a one-entry ramp is {0}.
std::vector<float> Identity(uint32_t size);

// Resamples `source` (sourceSize entries) to targetSize entries by linear interpolation; the first and the last
// entry are kept exactly. A one-entry source or target holds the first source entry.
std::vector<float> Resample(const float* source, uint32_t sourceSize, uint32_t targetSize);

// True when any of the `size` values is NaN.
bool HasNaN(const float* values, uint32_t size);

// Clamps every value to [0, 1].
void Clamp(std::vector<float>& values);

} // namespace display::TransferTable
