#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <cstdint>
#include <optional>

// The bounds of a target's values, both ends included: what the target windows take and what every store of a
// target keeps (target files, the chosen targets, the targets stored in profiles). One set for each value, stated
// here and nowhere else.
namespace lutrix {

// Gamma, the custom gamma dialog's range; besides it 0 (the display's own response) and -1 (the tone curves).
constexpr double kMinTargetGamma = 0.5;
constexpr double kMaxTargetGamma = 3.0;
// A temperature code, the custom white-point dialog's temperature mode; a daylight code -n names n * 100 K within it.
constexpr int64_t kMinTargetKelvin = 3000;
constexpr int64_t kMaxTargetKelvin = 13000;
// A white given by chromaticity (code 0), the dialog's chromaticity mode: its correlated colour temperature
// (colorimetry::CorrelatedKelvin) and its distance from the black-body colour of that temperature
// (colorimetry::TemperatureDistance against D50).
constexpr int64_t kMinChromaticityKelvin = 4000;
constexpr int64_t kMaxChromaticityKelvin = 13000;
constexpr double kMaxWhiteDistance = 1.0;
// A white luminance in cd/m2, the custom luminance dialog's range; a black luminance from 0 to the same top.
constexpr double kMinTargetLuminance = 2.0;
constexpr double kMaxTargetLuminance = 4096.0;

bool WhiteLuminanceFits(double luminance);
bool BlackLuminanceFits(double luminance);

// Why a chromaticity (code 0) is outside the chromaticity mode's bounds: its temperature, or its distance from the
// black-body colour; nothing when it fits.
enum class ChromaticityMiss { Temperature, Distance };
std::optional<ChromaticityMiss> MissOfChromaticity(const XYZColor& white);

// The white a temperature (n > 0) or daylight (-n) code gives, Y = 1: the black-body colour, or the daylight white of
// the series (a Dn below the series' first temperature takes that first one); nothing for native (-1) and 0.
std::optional<XYZColor> WhiteOfCode(int64_t kelvin);

// What of a white point (its code and its white) lies outside the bounds, in words ("the white point x 1.000 y 0.000
// has a colour temperature of 5153860 K, outside 4000-13000 K"); "" when it fits. A native white (-1) needs only a
// chromaticity; a code's white lies within kMaxWhiteDistance of the code's own; a white by chromaticity keeps to the
// chromaticity mode.
QString WhitePointProblem(int64_t kelvin, const XYZColor& white);

} // namespace lutrix
