#pragma once

#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionRamp.h"

#include <optional>
#include <vector>

namespace lutrix::correction {

// How a channel's light changes colour with its drive: X/Y and Z/Y as multiples of those of its full-drive light,
// at kDriftEntries drives evenly over 0..1 (Y entries 1), and the full-drive ratios themselves.
struct ChannelDrift {
    std::vector<Vec3> multipliers;
    double xPerY = 0.0, zPerY = 0.0;
};

constexpr int kDriftEntries = 65;

// The drift of a channel's ramp (readings above black), smoothed over drive and weighted by each reading's noise;
// nullopt when the ramp's colour does not change with drive by clearly more than its noise, or cannot be fitted.
std::optional<ChannelDrift> FitDrift(const Ramp& ramp, const Vec3& black);

} // namespace lutrix::correction
