#pragma once

#include "plugins/lutrix/CorrectionInputs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The display correction as functions on values: one per correction kind, and the white-point tops.
namespace lutrix::correction {

// What a correction expects the display to show through its tables, from the display model.
struct Expected {
    Vec3 white{};     // XYZ of full drive
    Vec3 black{};     // XYZ of no drive
    double gamma = 0; // the target's effective gamma above black at 50 % (0 when not defined)
    // The change of the white's XYZ per unit of each channel's top entry (a column per channel), by the model;
    // nullopt without one.
    std::optional<Mat3> whiteSlope;
};

struct Correction {
    int64_t code = 0; // 0, or the error code with what saying why
    std::string what;
    std::array<std::vector<double>, 3> tables;    // red, green, blue; lutSize entries 0..1, monotonic
    std::array<std::vector<double>, 3> unrefined; // the tables before a corrected ramp refined them
    // The relative channel responses the correction was computed from, at the levels of the channel ramps (for
    // the gray kind, the kept ones).
    std::array<std::vector<double>, 3> channelResponse;
    Expected expected;
};

Correction CorrectGray(const CorrectionInputs& in);
Correction CorrectPerChannel(const CorrectionInputs& in);
Correction CorrectGrayBalanced(const CorrectionInputs& in);
// The function of in.kind.
Correction Correct(const CorrectionInputs& in);

// True when the gray-balanced or per-channel kind's inputs for the native white hold grays that show a loss between
// channels growing with their level: the channel terms fitted to the grays' tone take a cubic part.
bool GraysShowAGrowingPairLoss(const CorrectionInputs& in);

// The tops (0..1 per channel) of the white-point correction's straight ramps: the tops handed over; or those that
// show the target white (at the target luminance when one is given and the display reaches it) by the display
// model of the primaries; or for the native white with a luminance target the common top that gives it.
struct WhitePoint {
    int64_t code = 0;
    std::string what;
    Vec3 tops{1.0, 1.0, 1.0};
};
WhitePoint WhitePointTops(const CorrectionInputs& in);

} // namespace lutrix::correction
