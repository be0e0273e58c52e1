#pragma once

#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionRamp.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The steps after a correction's tables are computed from the display model: refinement from a gray ramp measured
// through an earlier correction, and the placing of the entries on the display's output grid.
namespace lutrix::correction {

// The value of a table (0..1 over its entries) at position u, read as the display reads its LUT: linearly between
// entries.
double LUTValueAt(const std::vector<double>& table, double u);

// The tables (size entries) refined from a gray ramp measured through the LUT through, whose colour at drive v
// should have been wanted(v) (levels without a wanted colour are left out).
std::array<std::vector<double>, 3> Refine(const DisplayModel& model, const std::array<std::vector<double>, 3>& through,
                                          const Ramp& ramp, const std::function<std::optional<Vec3>(double)>& wanted,
                                          size_t size);

// How different two colours of one gray level are: their difference of chromaticity as CIEDE2000 weighs it near
// the neutral axis (CIELAB against white, a* counting 1.5 times), and their luminance ratio, lightnessWeight times
// its logarithm. Not finite when either is not.
double LevelDifference(const Vec3& xyz1, const Vec3& xyz2, const Vec3& white, double lightnessWeight);

// The code (0 .. 2^bits - 1) an output stage of that depth shows for a drive value (0..1): the nearest, as a stage
// rounds.
int StageCode(double value, int bits);

// The weights of a level's luminance against its chromaticity in the choice of its values: a luminance off by a
// fraction r counts as a weight times r. At level v the 8-bit stage's choice weighs kLevelLightness / |ln v| (a
// tenth of a CIEDE2000 unit for a gamma error of 0.01), the white kWhiteLightness and, on a finer stage,
// kFineWhiteLightness (the other levels follow its luminance, so only the luminance target asks for it); on a stage
// known to have 8 bits or fewer the white weighs kKnownWhiteLightness, so that a white a code nearer the target
// luminance wins over one a few hundredths closer in colour.
constexpr double kLevelLightness = 10.0;
constexpr double kWhiteLightness = 10.0;
constexpr double kFineWhiteLightness = 30.0;
constexpr double kKnownWhiteLightness = kFineWhiteLightness;
// The white's choice with the depth unknown weighs what a finer stage shows this many times against the 8-bit
// stage's colour.
constexpr double kWhiteFineWeight = 4.0;

// What one table entry should show: the drives wanted (0..1), the colours an 8-bit stage and a finer one should
// show for it, judged by LevelDifference against white with the lightness weights given; the entry may lie from
// below to above (the entries around it, so tables keep rising). fineWeight: with the depth unknown, 0 keeps a
// finer stage on the exact drives' own codes, more lets the coarse choice move it at that weight of its
// difference.
struct StageRequest {
    Vec3 exact{};
    Vec3 coarseGoal{};
    Vec3 fineGoal{};
    Vec3 white{};
    double coarseLightness = kLevelLightness;
    // A coarse colour whose luminance lies within this fraction of the coarse goal's counts as on it.
    double coarseSlack = 0.0;
    // How many coarse codes either side of the exact drives' own each channel's choice may take.
    int reach = 1;
    double fineLightness = kFineWhiteLightness;
    Vec3 below{0.0, 0.0, 0.0};
    Vec3 above{1.0, 1.0, 1.0};
    double fineWeight = 0.0;
};

// The depth of the finer stage a display of unknown depth may have (its codes are codes of deeper stages too, to
// within their own rounding).
constexpr int kFineBits = 10;

// The values one table entry holds so that the colour it shows is good on the stages it may meet; shows(d): the
// colour of drives d (0..1) as the stage leaves them. The code triples of a coarseBits stage within reach codes of
// the exact drives (inside below..above) are judged by their colour against the coarse goal. A known depth (depthKnown,
// coarseBits its depth): the triple closest to the goal (equal colours: the one nearest the exact drives). An
// unknown one, fineWeight 0: a kFineBits stage shows the exact drives' own nearest codes; each channel's value lies
// where that fine code's rounding interval meets a coarse code's (clear of both edges), and of the triples so
// reachable the one closest to the coarse goal is taken. fineWeight above 0: each triple's values nearest the exact
// drives, judged by the triple's difference plus fineWeight times that of the fine codes they round to from the
// fine goal. Triples whose colour is not finite are never chosen; when none is finite the exact drives are kept
// (within below..above); drives that are not finite are handed back as they are.
Vec3 StageValues(const std::function<Vec3(const Vec3&)>& shows, const StageRequest& request, int coarseBits,
                 bool depthKnown);

// Puts the tables on the output stage's codes with StageValues, the model's colour of the exact values as the goal.
// The white is chosen first; every other level aims
// at its share of the white the 8-bit or known stage then shows, so the codes of the white do not tilt the tone
// curve. A known depth: every entry on its codes. An unknown one: the values the
// display reads for each level of 8-bit content (v = L / 255, between the entries around L / 255 of the table) are
// chosen for an 8-bit stage and a finer one and written into those entries, the entries between them linearly in
// between (tables of fewer than 511 entries, other than 256, have no entries of their own per level and get the
// choice entry by entry). The tables stay monotonic. steepTop (channel ramps read along a steep rise to full
// drive): at a level where a channel's light rises over one coarse code more than kSteepSlope times as fast as its
// drive (log-log) and the triple so chosen lies more than kSteepColour from the goal's colour, the choice is made
// again with its luminance counted as met within half that channel's step and two codes of reach, and taken where
// its colour is nearer: one code of such a channel moves the gray by more than the other channels' next codes can
// balance, and the luminance weight near white would otherwise buy a tenth of the step with a colour far off.
void PlaceOnStageCodes(const DisplayModel& model, std::array<std::vector<double>, 3>& tables, std::optional<int> bits,
                       bool steepTop = false);

// A channel's log-log slope over one code above which PlaceOnStageCodes takes it as steep (a power law of twice a
// usual gamma), and the colour difference of a level's choice above which it chooses again there.
constexpr double kSteepSlope = 4.0;
constexpr double kSteepColour = 0.5;

} // namespace lutrix::correction
