#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <cstddef>
#include <vector>

// The output stage's depth told from a few readings, for displays that do not report it. A mid-gray patch is read
// through two linear LUTs shifted a fraction of an 8-bit code apart, both inside the rounding interval of one 8-bit
// code: an 8-bit stage shows both as the same code and reads the same light, a finer stage shows codes a few of its
// own apart and reads up to a percent more through the raised LUT. A stage whose link dithers shows the finer
// values too and reads as finer, which it is for the correction.
namespace lutrix::correction {

enum class StageDepth { Unknown, EightBits, Finer };

// The gray level (0..255) the probe reads, its readings, and how far each LUT is shifted from the linear one (drive,
// 0..1): down for the lowered readings, up for the raised ones.
constexpr int kStageProbeLevel = 128;
constexpr int kStageProbeReadings = 12;
constexpr double kStageProbeShift = 0.4 / 255.0;

// Whether reading index (0..kStageProbeReadings - 1) is taken through the raised LUT: lowered, raised, raised,
// lowered, and so on, so that a steady drift of the display or the sensor falls equally on both.
bool StageProbeRaised(int index);

// The probe's LUT of entries values (2 or more): the linear one shifted down or up by kStageProbeShift, within 0..1.
std::vector<double> StageProbeTable(std::size_t entries, bool raised);

// The log-log slope of a gray ramp's response at the probe's level, from its two records about that level above the
// black blackY; not a number where they cannot give one (records missing, not above the black, not finite).
double ProbeLevelSlope(const std::vector<XYZColor>& gray, double blackY);

// The least difference of the raised readings from the lowered ones, as a fraction of their light, on a stage finer
// than 8 bits and a response of that log-log slope at the probe's level: the coarsest finer stage, 9 bits, shows
// the probe's two drives one code apart, and the slope is taken 5 % below the one given. Not a number for a slope
// that is not a number or not above zero.
double StageProbeFineRatio(double slope);

// The stage's depth from the probe's luminances through the lowered and the raised LUT (paired in order), the noise
// of one reading (sigma, the luminance's standard deviation) and the least relative difference a finer stage shows
// (fineRatio). Finer: the raised readings are brighter by more than three deviations of the difference of the
// means. Eight bits: that difference lies within two deviations of zero and at least two below what a finer stage
// would show. Unknown otherwise, and wherever the readings cannot tell: fewer than two pairs or unequal counts,
// readings or inputs that are not finite, no light, a noise not above zero, or pairs that differ among themselves
// far more than the noise allows (the display or the sensor was not steady).
StageDepth JudgeStageDepth(const std::vector<double>& lowered, const std::vector<double>& raised, double sigma,
                           double fineRatio);

} // namespace lutrix::correction
