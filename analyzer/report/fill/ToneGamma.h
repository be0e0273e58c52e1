#pragma once

#include "analyzer/measurements/CSpline.h"
#include "plugins/lutrix/XYZColor.h"

#include <memory>
#include <vector>

// The tone gamma estimate of one set of grey-level readings (black first, white last, evenly spaced levels):
// the readings' luminance relative to black and white as a curve over 0 to 1, and the power that fits it best.
namespace ToneGamma {

// The normalised tone curve (linear segments): point i at x = i / (N - 1), y = (Y(i) - Y(0)) / (Y(N-1) - Y(0)).
// None when there are fewer than two readings or when black and white do not differ by a finite amount, where
// no curve exists.
std::unique_ptr<CSpline> CreateSpline(const std::vector<XYZColor>& readings);

// gamma gets the best-fitting power and deviation 100 times its sum of squared differences over the inner points;
// a perfect power law gives its power. Inner points at or below black give no candidate. Both are 0, and the
// result false, when no estimate exists (no curve, or no inner point above black).
bool CalculateGamma(const std::vector<XYZColor>& readings, double& gamma, double& deviation);

} // namespace ToneGamma
