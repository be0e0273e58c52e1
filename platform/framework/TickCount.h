#pragma once

#include <cstdint>

// The application clock: ticks of 1/60 second of the program's clock (framework::Clock; the computer's steady
// clock unless a test installed another).
namespace Utils {

// Ticks, truncated toward zero to 32 bits.
int32_t TickCount();
// The same reading with its fraction.
double TickCountD();

} // namespace Utils
