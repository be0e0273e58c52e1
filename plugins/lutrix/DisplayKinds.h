#pragma once

#include <cstdint>

namespace lutrix {

// The older monitor-type number of a display object (Lutrix::GetMonitorType). The object keeps whatever number it
// was given last, so numbers outside these can occur: a switch over MonitorType{number} needs its default.
enum class MonitorType : int64_t {
    None = -1, // no record yet, or a display type the record does not name
    LCD = 0,   // flat-panel desktop display
    CRT = 1,   // cathode-ray tube desktop display
    Projector = 2,
    Laptop = 3,
};

// How a display's white luminance is targeted (Lutrix::mLuminanceMode). Profiles, target files and history records
// store the number.
enum class LuminanceMode : int64_t {
    Visual = 0,   // no luminance target: the run does not aim at a measured white luminance
    Measured = 1, // the run measures the white luminance and aims at the target
};

// The number a display object keeps for a name.
constexpr int64_t Number(MonitorType type) { return static_cast<int64_t>(type); }
constexpr int64_t Number(LuminanceMode mode) { return static_cast<int64_t>(mode); }

// A kept number is the named kind exactly when it is that name's number (!= and the reversed forms follow).
constexpr bool operator==(int64_t number, MonitorType type) { return number == Number(type); }
constexpr bool operator==(int64_t number, LuminanceMode mode) { return number == Number(mode); }

} // namespace lutrix
