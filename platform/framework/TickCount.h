#pragma once

#include <cstdint>
#include <functional>

// The application clock: ticks of 1/60 second since the computer started (a steady clock).
namespace Utils {

// Ticks since the computer started, truncated toward zero to 32 bits.
int32_t TickCount();
// The same reading with its fraction.
double TickCountD();

// Replaces the clock with another source of ticks (tests run long waits in no time); an empty function
// restores the steady clock.
void SetTickSource(std::function<double()> source);

} // namespace Utils
