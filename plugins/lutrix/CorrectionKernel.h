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
    // The white wants readings of its own before it stands: on a stage of 8 bits or fewer one code of a channel
    // moves the white by a few tenths of CIEDE2000, and a model off near white by less than the noise of the
    // readings behind it (a loss between two channels that the grays do not show, a channel that flattens before
    // full drive) can put the white a code away from a clearly better triple. The gray-balanced and per-channel
    // kinds with a target white; the native white stays the model's, which readings of it would only move towards
    // the model's own estimate.
    bool whiteWantsReadings = false;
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
