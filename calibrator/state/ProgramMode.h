#pragma once

#include <cstdint>

namespace App {

// The program mode, the preference programMode: which features and routes the program offers. The preference keeps
// the number, and any number may be stored; each reader says what it makes of the others.
enum class ProgramMode : int64_t {
    Small = 0,  // the fewest features
    Medium = 1, // one-click calibration and room-light switching
    Large = 2,  // every feature
};

constexpr int64_t Number(ProgramMode mode) { return static_cast<int64_t>(mode); }

// A stored number is the named mode exactly when it is that name's number (!= and the reversed forms follow).
constexpr bool operator==(int64_t number, ProgramMode mode) { return number == Number(mode); }

} // namespace App
