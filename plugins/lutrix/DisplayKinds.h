#pragma once

#include <cstdint>

namespace lutrix {

// The older monitor type of a display object (Lutrix::GetMonitorType), stored by its number. The object keeps
// whatever number it was given last, so numbers outside these names can occur: a switch over it needs its default.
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

// How the room light takes part in a run (Lutrix::mAmbientLight). Target files and records keep the number.
enum class AmbientLight : int64_t {
    Off = 0,
    Measured = 1,  // the ambient light is measured while the target is set
    Switching = 2, // room-light switching: three profiles, the one in force chosen by the room light
};

// The gray balance of a run (Lutrix::mGrayBalanced). Target files and records keep the number.
enum class GrayBalance : int64_t {
    Off = 0,
    Balanced = 1,  // the gray-balanced correction
    Iterative = 2, // the iterative ("better") gray balance
};

// Whether a display has a control (the flags Lutrix::mHasBrightness, mHasContrast, mHasBacklight), as records keep it.
enum class Control : int64_t {
    Absent = 0,
    Present = 1,
};

// The number a record, profile or peer keeps for a name, and the monitor type a stored number stands for (any
// number, kept as it is).
constexpr int64_t Number(MonitorType type) { return static_cast<int64_t>(type); }
constexpr int64_t Number(LuminanceMode mode) { return static_cast<int64_t>(mode); }
constexpr int64_t Number(AmbientLight mode) { return static_cast<int64_t>(mode); }
constexpr int64_t Number(GrayBalance kind) { return static_cast<int64_t>(kind); }
constexpr int64_t Number(Control flag) { return static_cast<int64_t>(flag); }
constexpr MonitorType MonitorTypeOf(int64_t number) { return MonitorType{number}; }

// A kept number is the named kind exactly when it is that name's number (!= and the reversed forms follow).
constexpr bool operator==(int64_t number, LuminanceMode mode) { return number == Number(mode); }
constexpr bool operator==(int64_t number, AmbientLight mode) { return number == Number(mode); }
constexpr bool operator==(int64_t number, GrayBalance kind) { return number == Number(kind); }
constexpr bool operator==(int64_t number, Control flag) { return number == Number(flag); }

} // namespace lutrix
