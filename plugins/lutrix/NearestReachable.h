#pragma once

#include "plugins/lutrix/CorrectionMath.h"

#include <optional>

// The colour a display comes nearest to where it cannot show the one asked for: near black a strong, tinted black
// can keep the neutral out of reach of outputs at or above zero.
namespace lutrix::correction {

// The relative channel outputs (0..1) whose colour by the model has the luminance of goal and lies nearest to goal
// by LevelDifference against white, of those with no channel below zero: the goal's own outputs (capped at 1) where
// none of them is below zero, else the nearest point of the edge of what the display reaches at that luminance (one
// channel at zero, or two at a corner). nullopt when goal or white is not finite, goal is no brighter than the model's
// black or no outputs of 0..1 reach its luminance.
std::optional<Vec3> NearestReachable(const DisplayModel& model, const Vec3& goal, const Vec3& white);

} // namespace lutrix::correction
