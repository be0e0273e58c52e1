#pragma once

#include <cstdint>
#include <functional>

class CoreSample;

// The history record of a run that measures through the loaded correction (profiling, validation).
namespace RunHistory {

// Writes the run's black, white and primaries and its gray ramp (in the white-ramp place; no colour ramps) under
// the process code, with the values the run holds now. The run may be gone when it is called.
std::function<void()> GrayRunRecord(const CoreSample& run, int64_t process);

} // namespace RunHistory
