#pragma once

#include <cstdint>

class Lutrix;

// The repeat-calibration page's calls on a display's saved tuning. Integration point: these forward to the tuning
// module (calibrator/tuning, VireoTune::Active and VireoTune::Remove) once it is part of the program; until then they
// work on the display's profile directly.
namespace VireoTuneCall {

// True when the display's profile carries the tuning tag QV01.
bool Active(const Lutrix& display);
// Writes the untuned table (tag QV00) back as the profile's video-card gamma table, deletes QV01 and saves the
// profile; 0, or the profile code that stopped it.
int64_t Remove(const Lutrix& display);

} // namespace VireoTuneCall
