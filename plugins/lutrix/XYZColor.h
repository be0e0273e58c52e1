#pragma once

#include <cmath>

// A measured or computed colour: CIE 1931 tristimulus values, Y in cd/m2 for display readings. The same structure
// also carries chromaticities (x, y, 1 - x - y). A plain value, zero when created.
struct XYZColor {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// Whether all three values are numbers (no NaN, no infinity): a reading that failed, or a value computed from one,
// is not.
inline bool Finite(const XYZColor& c) { return std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z); }
