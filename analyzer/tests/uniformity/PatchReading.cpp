/*
 * Puts one colour on the screen and reads it once the wait is over.
 */
#include "analyzer/tests/uniformity/PatchReading.h"

#include "analyzer/tests/Measurements.h"
#include "analyzer/tests/task/Task.h"
#include "analyzer/tests/task/TestHost.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "platform/framework/EventWait.h"

#include <algorithm>

namespace PatchReading {

std::optional<XYZColor> Take(const Task& task, TestHost& host, const QColor& colour, int64_t waitMs) {
    wndPatch& patch = wndPatch::Instance();
    patch.patchcolorNS = colour;
    patch.Refresh(true);
    framework::AllowEventsFor(Ticks(waitMs));
    // Asked after the wait, since a cancel can arrive while events are served.
    if (task.Stopped())
        return std::nullopt;
    return host.Sensor().TryMeasure();
}

// 500 ms make 30 ticks; 10 ms truncate to 0 and are raised to 1.
int64_t Ticks(int64_t milliseconds) { return std::max<int64_t>(1, milliseconds * 60 / 1000); }

} // namespace PatchReading
