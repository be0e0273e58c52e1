#pragma once

#include "calibrator/measure/RunContext.h"
#include "calibrator/state/Globals.h"
#include "platform/framework/Clock.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

// The context a run bound outside a measuring window gets in tests: the current display and sensor, the given view
// and the installed clock (the test's fixture keeps all three alive).
inline RunContext ProgramContext(RunView* view = nullptr) {
    return RunContext{*Globals::gGamma, *Globals::gSensor, view, *framework::CurrentClock()};
}

// The context the job that opens a measuring window hands it, as tests hand it: the current display and sensor and
// the installed clock.
inline SharedRunContext ProgramWindowContext() {
    return SharedRunContext{Globals::gGamma, Globals::gSensor, framework::CurrentClock()};
}
