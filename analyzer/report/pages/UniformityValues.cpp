/*
 * Compares the cells of one screen with a reference cell picked from among them. Each comparison
 * first passes over the cells to find the reference, then again to form one value per cell in
 * input order. Empty input returns the default result.
 */
#include "analyzer/report/pages/UniformityValues.h"

#include "common/colour/ColorSpaces.h"

#include <cmath>
#include <limits>

namespace UniformityValues {

XYZColor White() { return {0.950166, 1.0, 1.087654}; }

Colour ColourDifferences(const std::vector<XYZColor>& cells) {
    Colour result;
    if (cells.empty())
        return result;
    const XYZColor w = White();
    const Types::xyYColor white = ColorSpaces::XYZ2xyY(w);
    // The closest chromaticity, both at luminance 1; the second cell when none comes within 100.
    double best = 100.0;
    result.reference = cells.size() > 1 ? 1 : 0;
    for (size_t n = 0; n < cells.size(); ++n) {
        const Types::xyYColor c = ColorSpaces::XYZ2xyY(cells[n]);
        const double d = ColorSpaces::CalculateDeltaE(white.x, white.y, 1.0, c.x, c.y, 1.0, w.X, w.Y, w.Z);
        // A difference that is not a number fails this test, so it cannot make its cell the
        // reference. On a tie the earlier cell stays.
        if (d < best) {
            best = d;
            result.reference = int(n);
        }
    }
    const XYZColor k = cells[size_t(result.reference)];
    for (const XYZColor& v : cells) {
        // Each factor brings one of the pair to the common luminance. With v.Y 80 and k.Y 100, s
        // is 1.118 and t is 0.894, and both end at 89.44.
        const double s = std::sqrt(k.Y / v.Y), t = std::sqrt(v.Y / k.Y);
        const XYZColor scaled{v.X * s, v.Y * s, v.Z * s}, reference{k.X * t, k.Y * t, k.Z * t};
        // Two negative luminances would give a positive ratio and finite roots, so the signs are
        // tested as well.
        const bool usable = std::isfinite(s) && std::isfinite(t) && v.Y > 0.0 && k.Y > 0.0;
        result.labs.push_back(ColorSpaces::XYZ2Lab(usable ? scaled : v, w));
        result.values.push_back(
            usable ? ColorSpaces::CalculateDeltaE(ColorSpaces::XYZ2xyY(scaled), ColorSpaces::XYZ2xyY(reference), w)
                         .value_or(std::numeric_limits<double>::quiet_NaN())
                   : std::numeric_limits<double>::quiet_NaN());
    }
    return result;
}

Luminance LuminanceDifferences(const std::vector<XYZColor>& cells) {
    Luminance result;
    if (cells.empty())
        return result;
    double max = 0.0;
    result.reference = 0;
    for (size_t n = 0; n < cells.size(); ++n) {
        if (cells[n].Y > max) {
            max = cells[n].Y;
            result.reference = int(n);
        }
    }
    // If no cell lies above 0, the reference is still cell 0 and the test below makes each value
    // NaN. With a top of 200, a cell at 180 gives 10.
    const double top = cells[size_t(result.reference)].Y;
    for (const XYZColor& cell : cells)
        result.values.push_back(top > 0.0 && std::isfinite(top) ? (top - cell.Y) * 100.0 / top
                                                                : std::numeric_limits<double>::quiet_NaN());
    return result;
}

} // namespace UniformityValues
