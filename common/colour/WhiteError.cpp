/*
 * Reduces both whites to chromaticity and gives them the same measured luminance, so the target's
 * own scale drops out.
 */
#include "common/colour/WhiteError.h"

#include "common/colour/ColorSpaces.h"

#include <cmath>
#include <limits>

namespace ColorSpaces {

namespace {

// The colour's chromaticity x, y, or false when it has none.
bool Chromaticity(const XYZColor& colour, double& x, double& y) {
    const double sum = colour.X + colour.Y + colour.Z;
    // A zero sum is refused here, before it can become a divisor.
    if (!std::isfinite(sum) || !(std::abs(sum) > 0.0))
        return false;
    x = colour.X / sum;
    y = colour.Y / sum;
    return std::isfinite(x) && std::isfinite(y) && y > 0.0;
}

} // namespace

double WhiteDeltaE(const XYZColor& target, const XYZColor& measured) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    double tx = 0, ty = 0, mx = 0, my = 0;
    if (!Chromaticity(target, tx, ty) || !Chromaticity(measured, mx, my) || !(measured.Y > 0.0) ||
        !std::isfinite(measured.Y))
        return kNone;
    XYZColor d50;
    cmsD50_XYZ(d50);
    const std::optional<double> d = CalculateDeltaE({tx, ty, measured.Y}, {mx, my, measured.Y}, d50);
    // An empty or negative difference, or one that is not a number, fails this test and becomes
    // kNone.
    return d && *d >= 0.0 ? *d : kNone;
}

} // namespace ColorSpaces
