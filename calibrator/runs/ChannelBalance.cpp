/*
 * Solves small linear systems to express one colour as a mix of three primaries, and uses that to
 * compare a display's white with a target. Solve3x3 does the arithmetic, ScalePhosphors applies
 * its solution to the primaries, and Balance chains both; failure travels up as false and ends as
 * NaN entries.
 */
#include "calibrator/runs/ChannelBalance.h"

#include "common/colour/LCMS.h"

#include <cmath>
#include <limits>

namespace ChannelBalance {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool AllFinite(const std::array<double, 3>& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Each primary fills a column and X, Y and Z the rows, so the unknowns are the amounts of red,
// green and blue.
std::array<Row, 3> Rows(const XYZColor& red, const XYZColor& green, const XYZColor& blue, const XYZColor& white) {
    return {Row{red.X, green.X, blue.X, white.X}, Row{red.Y, green.Y, blue.Y, white.Y},
            Row{red.Z, green.Z, blue.Z, white.Z}};
}

void Scale(XYZColor& c, double s) {
    c.X *= s;
    c.Y *= s;
    c.Z *= s;
}
} // namespace

bool Solve3x3(const std::array<Row, 3>& rows, std::array<double, 3>& result) {
    result = {kNaN, kNaN, kNaN};
    LCMS::MAT3 a;
    LCMS::VEC3 b;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            a.v[i].n[j] = rows[size_t(i)][size_t(j)];
        b.n[i] = rows[size_t(i)][3];
    }
    // The inverse is built from the coefficients alone, so the right-hand side needs its own test.
    if (!std::isfinite(b.n[0]) || !std::isfinite(b.n[1]) || !std::isfinite(b.n[2]))
        return false;
    LCMS::MAT3 inverse;
    if (!LCMS::MAT3inverse(a, inverse))
        return false;
    LCMS::VEC3 x;
    LCMS::MAT3eval(x, inverse, b);
    const std::array<double, 3> solved{x.n[0], x.n[1], x.n[2]};
    if (!AllFinite(solved))
        return false;
    result = solved;
    return true;
}

bool ScalePhosphors(XYZColor& red, XYZColor& green, XYZColor& blue, const XYZColor& white) {
    std::array<double, 3> s{};
    if (!Solve3x3(Rows(red, green, blue, white), s))
        return false;
    Scale(red, s[0]);
    Scale(green, s[1]);
    Scale(blue, s[2]);
    return true;
}

std::array<double, 3> Balance(XYZColor red, XYZColor green, XYZColor blue, const XYZColor& measuredWhite,
                              const XYZColor& targetWhite) {
    const std::array<double, 3> none{kNaN, kNaN, kNaN};
    // First to the measured white (which sets the primaries' common scale), then to the target white.
    if (!ScalePhosphors(red, green, blue, measuredWhite) || !ScalePhosphors(red, green, blue, targetWhite))
        return none;
    std::array<double, 3> g{};
    if (!Solve3x3(Rows(red, green, blue, measuredWhite), g))
        return none;
    // For amounts 2.2, 2.0 and 1.8 the mean is 2 and the balance 1.1, 1.0 and 0.9. Dividing by the
    // mean removes the luminance and leaves the proportion between channels.
    const double mean = (g[0] + g[1] + g[2]) / 3.0;
    if (!std::isfinite(mean) || mean == 0.0)
        return none;
    const std::array<double, 3> b{g[0] / mean, g[1] / mean, g[2] / mean};
    return AllFinite(b) ? b : none;
}

} // namespace ChannelBalance
