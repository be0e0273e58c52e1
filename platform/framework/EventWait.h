#pragma once

#include <cstdint>
#include <functional>

namespace framework {

// Waits for the given number of ticks (1/60 s) while the calling thread's Qt events keep being served, so that a
// long wait on the main thread never freezes the windows. On a thread without an event loop it simply sleeps.
void AllowEventsFor(int64_t ticks);

// Replaces how AllowEventsFor waits (tests advance an injected clock instead of sleeping); an empty function
// restores the real wait.
void SetWaitHandler(std::function<void(int64_t ticks)> handler);

} // namespace framework
