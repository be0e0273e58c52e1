#pragma once

#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionRamp.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The steps after a correction's tables are computed from the display model: refinement from a gray ramp measured
// through an earlier correction, and the placing of the entries on the display's output grid.
namespace lutrix::correction {

// The value of a table (0..1 over its entries) at position u, read as the display reads its LUT: linearly between
// entries.
double LUTValueAt(const std::vector<double>& table, double u);

// The tables (size entries) refined from a gray ramp measured through the LUT through, whose colour at drive v
// should have been wanted(v) (levels without a wanted colour are left out).
std::array<std::vector<double>, 3> Refine(const DisplayModel& model, const std::array<std::vector<double>, 3>& through,
                                          const Ramp& ramp, const std::function<std::optional<Vec3>(double)>& wanted,
                                          size_t size);

// Puts every entry on the grid of an output stage of that many bits: of the grid neighbours of each channel's
// value, the combination the model shows closest to the colour of the exact values is kept. The tables stay
// monotonic.
void PlaceOnOutputGrid(const DisplayModel& model, std::array<std::vector<double>, 3>& tables, int bits);

} // namespace lutrix::correction
