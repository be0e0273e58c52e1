#pragma once

#include "analyzer/measurements/CSpline.h"
#include "plugins/lutrix/XYZColor.h"

#include <cstddef>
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
// result false, when no estimate exists (no curve, a top not above black, no inner point above black, or a best fit
// that is no positive power: one made from levels above the top, which no rising ramp has).
bool CalculateGamma(const std::vector<XYZColor>& readings, double& gamma, double& deviation);

// Why CalculateGamma gives no estimate, checked in this order: fewer than two readings; a black or top not read (not
// finite); a top below a level under it (the highest such is named); a top not above black; no level between black
// and top. None when an estimate exists.
enum class NoEstimate { None, TooFewReadings, EndNotRead, TopBelowALevel, TopNotAboveBlack, NoLevelBetween };
struct Why {
    NoEstimate reason = NoEstimate::None;
    size_t above = 0; // TopBelowALevel: the index of the highest level above the top
};
Why WhyNoEstimate(const std::vector<XYZColor>& readings);

} // namespace ToneGamma
