#pragma once

namespace softproof {

// A CIE L*a*b* colour.
struct LabColor2 {
    float a = 0.0f;
    float b = 0.0f;
    float L = 0.0f;
};

} // namespace softproof
