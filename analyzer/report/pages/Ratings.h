#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <array>
#include <cstdint>
#include <vector>

// The 0-5 scores of the report's rating page, one per test, as plain functions of the measured values. A score
// that cannot be formed from its values (nothing to average, no finite result) is kNotRated; every other score
// lies in 0..5.
namespace Ratings {

constexpr double kNotRated = -1.0;
// The slots of the rating array: gamut, tone response, white point, contrast, luminance uniformity, colour
// uniformity, colour accuracy, overall.
enum Slot { kGamut, kTone, kWhitePoint, kContrast, kLuminanceUniformity, kColorUniformity, kColorAccuracy, kOverall };
using Scores = std::array<double, 8>;

// Whites dimmer than this take no part in the white-point and contrast scores.
constexpr double kMinRatedWhite = 80.0;

// sRGB coverage in whole percent / 20.
double Gamut(int64_t srgbPercent);
// 5 at a fitted gamma of 2.2, falling linearly to 0 at 0.4 away from it. hasGamma false: no estimate exists.
double Tone(bool hasGamma, double gamma);
// White over black rounded to the nearest ten (halves up); 0 when the black is below 0.0001 or the ratio is not
// finite.
double ContrastRatio(const XYZColor& black, const XYZColor& white);
// The colour difference between D65's chromaticity and the mean chromaticity of the whites of at least 80 cd/m2,
// 5 - min(deltaE, 5).
double WhitePoint(const std::vector<XYZColor>& whites);
// The mean contrast ratio of the settings whose white is at least 80 cd/m2, min(mean, 500) / 100.
double Contrast(const std::vector<XYZColor>& blacks, const std::vector<XYZColor>& whites);
// 5 - min(mean, 20) / 4 over the nine cells' per cent below the brightest.
double LuminanceUniformity(const std::vector<double>& cellValues);
// 5 - min(mean, 10) / 2 over the nine cells' deltaE to the reference cell; a deltaE that failed (negative) leaves
// the score not rated.
double ColorUniformity(const std::vector<double>& cellValues);
// 5 - min(average, 10) / 2 of the mean patch deltaE.
double ColorAccuracy(double averageDeltaE);

// The score snapped to a multiple of 0.5, quarters upwards: floor((s * 10 + 2.5) / 5) * 5 / 10.
double HalfPoint(double score);
// The plain mean of the half-point scores of the seven categories; not rated while any of them is.
double Overall(const Scores& scores);

} // namespace Ratings
