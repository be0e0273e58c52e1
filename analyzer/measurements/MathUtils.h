#pragma once

#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <cstdint>

// Chromaticity and correlated colour temperature of a reading, as the analysis tests and the report use them.
class MathUtils {
public:
    virtual ~MathUtils() = default;

    // Kelvin by Robertson's method on the CIE 1960 UCS diagram, truncated toward zero. 0 for black (all three
    // components below 1e-8) and for a chromaticity that no pair of neighbouring isotemperature lines brackets,
    // bluer than the 100 000 K line included.
    virtual int64_t ColorTemperature(const XYZColor& colour) const;
    // x = X / (X + Y + Z), y = Y / (X + Y + Z); a zero sum gives not-a-number for both.
    virtual Types::xyColor XYZToxy(const XYZColor& colour) const;
};
