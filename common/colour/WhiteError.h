#pragma once

#include "plugins/lutrix/XYZColor.h"

// The white error of a calibration, one measure for every window that shows or judges it (the validation results,
// the Information window, the calibration check): the CIE 1976 Delta E*ab of the measured white against the target
// white's chromaticity at the measured white's luminance, both against the D50 white, so that the difference is
// one of chromaticity alone. Not a number when either white has no chromaticity (black, a component that is not a
// number), the measured white has no luminance, or the difference cannot be computed.
namespace ColorSpaces {

double WhiteDeltaE(const XYZColor& target, const XYZColor& measured);

} // namespace ColorSpaces
