#pragma once

#include <memory>

class Lutrix;
class Probex;
class RunView;

namespace framework {
class Clock;
}

// What a measuring run works with, handed to it when it is bound (CoreSample::Bind, by FinishCreateSelf): the display
// it measures, the sensor it reads, the view of its window (none in tests) and the clock its waits and time stamps go
// by. The run holds references only: whoever binds it keeps the display, the sensor and the clock alive for as
// long as the run exists (the measuring window holds them in shared ownership, SharedRunContext, so a display the
// display list drops mid-run stays usable until the window goes).
struct RunContext {
    Lutrix& display;
    Probex& sensor;
    RunView* view;
    framework::Clock& clock;
};

// A run's context as the job that opens the measuring window hands it over: the display, the sensor and the clock
// in shared ownership, which the window holds for as long as it exists. A missing display or sensor refuses the run;
// without a clock the run goes by the installed one.
struct SharedRunContext {
    std::shared_ptr<Lutrix> display;
    std::shared_ptr<Probex> sensor;
    std::shared_ptr<framework::Clock> clock;
};
