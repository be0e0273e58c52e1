#pragma once

#include <functional>

namespace testsupport {

// How long a test waits for an event at most: only a hung program takes this long, on a loaded machine too.
constexpr int kHangBoundMs = 60000;

// Serves this thread's events (when an application object exists) until done() holds or boundMs have passed;
// whether done() held.
bool WaitUntil(const std::function<bool()>& done, int boundMs = kHangBoundMs);

} // namespace testsupport
