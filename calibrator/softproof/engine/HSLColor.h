#pragma once

namespace softproof {

// A colour as hue, saturation and lightness.
struct HSLColor {
    float H = 0.0f;
    float L = 0.0f;
    float S = 0.0f;
};

} // namespace softproof
