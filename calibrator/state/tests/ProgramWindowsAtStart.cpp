#include "calibrator/state/windows/ProgramWindows.h"

namespace {

// Every test of the program's libraries runs with the program's windows behind the state's doors, put in place
// before main as the program puts them first thing.
[[maybe_unused]] const bool gProgramWindows = (App::UseProgramWindows(), true);

} // namespace
