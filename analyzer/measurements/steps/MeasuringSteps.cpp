/*
 * Shared steps that paint, wait, read and end a run. Those given a task check Stopped() after
 * anything that serves events, since a Cancel may have ended the run meanwhile.
 */
#include "analyzer/measurements/steps/MeasuringSteps.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/steps/TestScreen.h"
#include "analyzer/measurements/task/Task.h"
#include "analyzer/measurements/task/TestHost.h"
#include "platform/framework/EventWait.h"

#include <algorithm>

namespace MeasuringSteps {

bool PlaceSensor(const Task& task, TestHost& host, TestScreen& screen) {
    const bool placed = screen.PlaceSensor();
    // Checked before the answer: abandoning again here could hit a later run.
    if (task.Stopped())
        return false;
    if (!placed) {
        host.AbandonRun();
        return false;
    }
    return true;
}

void ShowProgress(const Task& task, TestHost& host, TestScreen& screen) {
    screen.ShowProgress([&host] { host.AbandonRun(); }, task.Token());
}

void HideProgress(TestScreen& screen) { screen.HideProgress(); }

void AbandonOnError(const Task& task, TestHost& host, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        if (!task.Stopped())
            host.AbandonRun();
        throw;
    }
}

void Fail(TestHost& host, const QString& message) { host.FailRun(message); }

std::optional<XYZColor> ReadPatch(const Task& task, TestHost& host, TestScreen& screen, const QColor& colour,
                                  int64_t waitMs) {
    // An abandoned run's windows are closed: referring to the patch window would open it again.
    if (task.Stopped())
        return std::nullopt;
    screen.PaintPatch(colour);
    framework::AllowEventsFor(Ticks(waitMs));
    // The wait serves events, so a Cancel pressed during it is caught before the sensor is read.
    if (task.Stopped())
        return std::nullopt;
    return host.Sensor().TryMeasure();
}

// Rounds down, then lifts to one: 50 ms gives 3 ticks, 10 ms gives 0 and so 1.
int64_t Ticks(int64_t milliseconds) { return std::max<int64_t>(1, milliseconds * 60 / 1000); }

} // namespace MeasuringSteps
