#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <array>

// The red, green and blue gain guidance of the pre-adjustment: from the display's measured primaries, its measured
// white and the target white, how much weight each channel has in the measured white against the weight the target
// asks for. Plain functions on values.
namespace ChannelBalance {

// One equation: the coefficients of the three unknowns at 0..2, the right-hand side at 3.
using Row = std::array<double, 4>;

// Solves the 3x3 system (Gaussian elimination with partial pivoting). False, with every result NaN, when the system
// is singular to working precision or holds values that are not finite.
bool Solve3x3(const std::array<Row, 3>& rows, std::array<double, 3>& result);

// Rescales the three primaries in place so that their sum is the white. False, with the primaries unchanged, when
// no such scaling exists (primaries that are not independent, values that are not finite).
bool ScalePhosphors(XYZColor& red, XYZColor& green, XYZColor& blue, const XYZColor& white);

// The channel balance bR, bG, bB: the amounts of the target-balanced primaries that make up the measured white,
// divided by their mean. (1, 1, 1) when the measured white has the target's chromaticity, whatever its luminance;
// a channel above 1 has more weight than the target asks for. Every entry is NaN when it cannot be computed.
std::array<double, 3> Balance(XYZColor red, XYZColor green, XYZColor blue, const XYZColor& measuredWhite,
                              const XYZColor& targetWhite);

} // namespace ChannelBalance
