#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <cstdint>

// The texts of the pre-adjustment's readout panel and its tolerance test: chromaticity, colour temperature and
// luminance of the target white and of the measured white, and their colour difference. Plain functions on values.
namespace SorvanReadouts {

// A colour difference strictly below this is within tolerance.
constexpr double kTolerance = 0.25;

// Target texts. code is the target's colour-temperature code: -1 the display's own white ("Do Not Adjust"), -n
// daylight Dn, 0 a white given by colour (shown by its temperature), > 0 kelvin. The luminance reads "na" when the
// display has no luminance target (luminanceMode 0) or the value is below 0 or not a number.
QString TargetChromaticity(int64_t code, const XYZColor& white);
QString TargetKelvin(int64_t code, const XYZColor& white);
QString TargetLuminance(int64_t luminanceMode, double luminance);

// Texts of a measured white.
QString CurrentChromaticity(const XYZColor& white);
QString CurrentKelvin(const XYZColor& white);
QString CurrentLuminance(double luminance);

// The colour difference text ("0.12 Dab").
QString Delta(double difference);
// 1 when the difference is below kTolerance, else 0 (also for a difference that is not a number).
int64_t WithinTolerance(double difference);

// The CIE 1976 colour difference of the two whites' chromaticities (each normalised to X + Y + Z = 1, so that
// their luminance drops out) in L*a*b* against D50.
double WhiteDifference(const XYZColor& target, const XYZColor& measured);

} // namespace SorvanReadouts
