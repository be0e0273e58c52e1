#pragma once

#include <cstdint>

namespace framework {

// Waits for the given number of ticks (1/60 s) of the program's clock while the calling thread's Qt events keep
// being served, so that a long wait on the main thread never freezes the windows. On a thread without an event
// loop it simply sleeps.
void AllowEventsFor(int64_t ticks);

} // namespace framework
