#pragma once

#include <cstdint>
#include <functional>

class CoreSample;
class Lutrix;

// The history record of a run that measures through the loaded correction (profiling, validation).
namespace RunHistory {

// Writes the run's black, white and primaries and its gray ramp (in the white-ramp place; no colour ramps) under
// the process code to the history of the display it measured, with the values the run holds now. The run may be
// gone when it is called; the display must still be there (the measuring window holds it).
std::function<void()> GrayRunRecord(const CoreSample& run, const Lutrix& display, int64_t process);

} // namespace RunHistory
