#pragma once

// A measured or computed colour: CIE 1931 tristimulus values, Y in cd/m2 for display readings. The same structure
// also carries chromaticities (x, y, 1 - x - y). A plain value, zero when created.
struct XYZColor {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};
