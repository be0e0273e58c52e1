#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <cstdint>
#include <optional>

// The coverage texts of the profile overview: how much of a standard colour space (radio 0 sRGB, 1 NTSC, 2 Adobe
// RGB, 3 DCI-P3) a profile's triangle covers on the CIE 1931 xy diagram.
namespace GamutCoverage {

// The coverage in whole percent; none for a radio outside 0..3 and for primaries that make no triangle (never read).
std::optional<int64_t> Percent(int radio, const XYZColor& red, const XYZColor& green, const XYZColor& blue);
// The standard's coverage text ("{P}% of sRGB", ...) with the number in place of "{P}".
QString Text(int radio, int64_t percent);

} // namespace GamutCoverage
