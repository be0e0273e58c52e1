#pragma once

#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/XYZColor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Measured ramps (records dark to bright at the levels the measuring runs show) as the correction reads them.
namespace lutrix::correction {

struct Ramp {
    std::vector<double> u; // drive 0..1 of each record
    std::vector<Vec3> xyz;
};

Ramp MakeRamp(const std::vector<XYZColor>& records);

// Why a ramp cannot carry a correction, as an error code and a sentence; nullopt for a usable ramp: at least 2
// records, finite, none below zero by more than the reading noise, luminance rising from the darkest to the
// brightest record (steps down no larger than the noise).
struct Problem {
    int64_t code = 0;
    std::string what;
};
std::optional<Problem> RampProblem(const std::vector<XYZColor>& ramp, const char* name);

// The response of a ramp above black, fitted.
std::optional<Response> FitRamp(const Ramp& ramp, double blackY);

// The XYZ of a channel at full drive above black: its chromaticity from the brighter part of its ramp (all of
// those readings average the noise), its luminance top from the fitted response.
Vec3 ChannelPrimary(const Ramp& ramp, const Vec3& black, double top);

// The ramp's colour at full drive: its luminance above black from the fitted response (many readings lie behind
// it, and it is the full drive's even where the last record is not), its chromaticity from the last record.
Vec3 RampTop(const Ramp& ramp, const Vec3& black, const Response& response);

// The straight-ramp tops (0..1 per channel) a gray ramp handed with channel ramps was read through: {1, 1, 1} when
// it was read on the linear LUT as they were, else shown (the tops of the LUT the display shows at hand-over). The
// gray's records up to half drive tell, where the channels lit together lose little of their light even on a panel
// with a strong loss: the gray's light is the sum of the channel ramps' light at its drive (along each channel
// ramp) on the linear LUT, or at that drive scaled by each shown top; the nearer of the two is taken. Shown tops so
// near full that the two would put the records less than 3 % apart on average count as the linear LUT (a common loss
// reads as such tops). shown where the records are no numbers.
Vec3 GrayRampTops(const std::array<std::vector<XYZColor>, 3>& channels, const std::vector<XYZColor>& gray,
                  const Vec3& shown);

// The ramp's luminance above black relative to the response's top, per record.
std::vector<double> Relatives(const Response& response, const Ramp& ramp, double blackY);

} // namespace lutrix::correction
