#pragma once

#include <cstdint>
#include <memory>

class DisplaySession;
class Lutrix;
class LutrixTracker;
class Probex;

// What the sheet hands each page: the display session that owns the program's display list, its current display
// and the sensor. A page asks the session each time, never keeps a copy taken earlier, so after the display chooser
// or the matching route makes another display current the page works on that one, as the whole program does.
struct PageContext {
    DisplaySession* session = nullptr;

    // The session, for the jobs and services a page hands it to; raises framework::NilObjectException for a context
    // without one.
    DisplaySession& Session() const;
    // What the session holds now; empty for a context without a session.
    const std::shared_ptr<Lutrix>& Display() const;
    const std::shared_ptr<Probex>& Sensor() const;
    const std::shared_ptr<LutrixTracker>& DisplayList() const;
    // The number of displays in the list, 0 without one.
    int64_t DisplayCount() const;
    // Makes display index of the list the current one (DisplaySession::MakeCurrent); nothing without a session.
    void MakeDisplayCurrent(int64_t index) const;
};
