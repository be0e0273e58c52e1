#pragma once

#include <cmath>
#include <optional>

// The colour-difference warning level of the quick check, the preference maxDeltaE (ten times the level): the bounds
// within which the advanced settings take it and the quick check uses it, both included. A stored value outside them
// is no level: the window shows the default and the quick check uses it.
namespace WarningLevel {

constexpr double kLow = 0.1;
constexpr double kHigh = 9.9;
constexpr double kDefault = 3.0;

inline bool InBounds(double level) { return level >= kLow && level <= kHigh; }

// The level a stored value gives: the stored value / 10 when the level it shows (to a tenth) lies within the bounds.
inline std::optional<double> FromStored(double stored) {
    if (!std::isfinite(stored) || !InBounds(std::round(stored) / 10.0))
        return std::nullopt;
    return stored / 10.0;
}

} // namespace WarningLevel
