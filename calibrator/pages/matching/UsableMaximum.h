#pragma once

#include <cmath>

// The most the matching track asks of a display whose maximum white it measured. The maximum is read at a white
// steered to the target chromaticity only to within about one reading's noise, so the reading scatters by most of a
// percent around what the display shows at the exact target white; asked for more than that, a display falls short
// of the common luminance and stands out from the others. Header-only, so that the accuracy bench uses the same rule.
namespace Matching {

// The share of a measured maximum kept off the common luminance.
constexpr double kMaximumMargin = 0.01;

// The measured maximum less the margin, never below 1 cd/m2 while the maximum itself is at least 1 (a display that
// shows 1 cd/m2 keeps a proposal); a maximum that is not a positive finite number gives 0 (no usable maximum).
inline double UsableMaximum(double measured) {
    if (!std::isfinite(measured) || !(measured > 0.0))
        return 0.0;
    const double usable = measured * (1.0 - kMaximumMargin);
    return measured >= 1.0 ? std::fmax(usable, 1.0) : usable;
}

} // namespace Matching
