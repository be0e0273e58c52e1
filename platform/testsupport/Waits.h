#pragma once

#include <QString>

#include <functional>

namespace testsupport {

// How long a test waits for an event at most: only a hung program takes this long, on a loaded machine too.
constexpr int kHangBoundMs = 60000;

// Serves this thread's events (when an application object exists) until done() holds or boundMs have passed;
// whether done() held.
bool WaitUntil(const std::function<bool()>& done, int boundMs = kHangBoundMs);

// Waits until a change made now gets another status change time than the file at path has (whether it came): file
// times move in ticks of the system's coarse clock, a few milliseconds, and a change within the file's own tick would
// show in none of its times. A probe file beside it is touched meanwhile and removed.
bool AwaitTheNextFileTimeTick(const QString& path);

} // namespace testsupport
