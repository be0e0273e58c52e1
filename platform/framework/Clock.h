#pragma once

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace framework {

// The program's one clock. Every reading of the time (Utils::TickCount, Now), every pause (Sleep, AllowEventsFor)
// and every delayed call (CallAfter) of every module goes through the installed clock, so that a test which
// installs a clock of its own (ManualClock) runs long waits in no time and decides when delayed calls come due.
class Clock {
public:
    virtual ~Clock() = default;
    // Ticks (1/60 s) of a steady clock.
    virtual double Ticks() = 0;
    // The date and time of day.
    virtual QDateTime Now() = 0;
    // Lets that many ticks pass on the calling thread; with serveEvents its Qt events are served meanwhile.
    virtual void Pass(double ticks, bool serveEvents) = 0;
    // Calls the action once, on the context's thread, that many milliseconds from now; not when the context is
    // destroyed first.
    virtual void CallAfter(int64_t milliseconds, QObject* context, std::function<void()> action) = 0;
};

// Installs a clock for the whole program (an empty pointer restores the steady clock of the computer) and returns
// the one it replaces (empty for the steady clock).
std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock);

// The installed clock's date and time.
QDateTime Now();
// Pauses the calling thread for that many milliseconds without serving its events, on the installed clock or on
// the one given.
void Sleep(int64_t milliseconds);
void Sleep(Clock& clock, int64_t milliseconds);
// Clock::CallAfter of the installed clock.
void CallAfter(int64_t milliseconds, QObject* context, std::function<void()> action);

// The installed clock (the steady clock when none is).
std::shared_ptr<Clock> CurrentClock();

} // namespace framework
