#pragma once

#include <cstdint>

// Small value structures of the colour numerics and of the bar gauge's geometry. Plain values: copied on
// assignment, zero in every field when created.
namespace Types {

// CIE 1931 chromaticity x, y and the luminance Y of the colour unchanged.
struct xyYColor {
    double x = 0.0;
    double y = 0.0;
    double Y = 0.0;
};

// CIE 1931 chromaticity coordinates.
struct xyColor {
    double x = 0.0;
    double y = 0.0;
};

// Uniform chromaticity coordinates (CIE 1976 u', v').
struct uvColor {
    double u = 0.0;
    double v = 0.0;
};

// CIE L*, a*, b*.
struct LabColor {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// CIE L*, u*, v*.
struct LuvColor {
    double L = 0.0;
    double u = 0.0;
    double v = 0.0;
};

// A rectangle in the integer coordinates of a control, upper edge first.
struct rbRect {
    int64_t top = 0;
    int64_t left = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// A point in the integer coordinates of a control.
struct rbPoint {
    int64_t x = 0;
    int64_t y = 0;
};

} // namespace Types
