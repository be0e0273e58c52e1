#pragma once

#include <cstdint>
#include <functional>

class CoreSample;
class Lutrix;
class Probex;

// The history record of a run that measures through the loaded correction (profiling, validation).
namespace RunHistory {

// Writes the run's black, white and primaries and its gray ramp (in the white-ramp place; no colour ramps) under
// the process code to the history of the display it measured, with the values the run holds now and the sensor it
// read. The run may be gone when it is called; the display and the sensor must still be there (the measuring window
// holds them).
std::function<void()> GrayRunRecord(const CoreSample& run, const Lutrix& display, Probex& sensor, int64_t process);

} // namespace RunHistory
