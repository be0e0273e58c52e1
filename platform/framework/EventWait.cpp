#include "platform/framework/EventWait.h"

#include "platform/framework/TickCount.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

namespace framework {

namespace {

std::mutex gHandlerMutex;
std::shared_ptr<const std::function<void(int64_t)>> gHandler; // guarded by gHandlerMutex

// Longest single pause between two looks at the clock, so that an injected clock that moves on its own is seen
// soon enough.
constexpr int kMaxStepMs = 20;

bool ServesEventsHere() {
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void RealWait(int64_t ticks) {
    const bool serveEvents = ServesEventsHere();
    if (ticks <= 0) {
        if (serveEvents)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }

    // The wait ends when the application clock has moved on by the ticks. It also ends after the same span of real
    // time, so an injected clock that stands still cannot hold the caller forever; with the steady clock both
    // limits are the same.
    const double end = Utils::TickCountD() + static_cast<double>(ticks);
    const QDeadlineTimer realLimit = ticks > std::numeric_limits<int64_t>::max() / 1000
                                         ? QDeadlineTimer(QDeadlineTimer::Forever)
                                         : QDeadlineTimer(ticks * 1000 / 60, Qt::PreciseTimer);

    std::unique_ptr<QTimer> wake;
    if (serveEvents) {
        wake = std::make_unique<QTimer>();
        wake->setSingleShot(true);
        wake->setTimerType(Qt::PreciseTimer);
    }

    for (;;) {
        const double remainingTicks = end - Utils::TickCountD();
        if (!(remainingTicks > 0) || realLimit.hasExpired())
            break;
        const double remainingMs = std::min(remainingTicks * 1000.0 / 60.0, static_cast<double>(kMaxStepMs));
        const int stepMs = std::max(1, static_cast<int>(std::ceil(remainingMs)));
        if (serveEvents) {
            // Serve what is pending, then sleep in the event loop until the next event or the wake-up timer.
            QCoreApplication::processEvents(QEventLoop::AllEvents, stepMs);
            if (realLimit.hasExpired() || Utils::TickCountD() >= end)
                break;
            wake->start(stepMs);
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            wake->stop();
        } else {
            QThread::msleep(static_cast<unsigned long>(stepMs));
        }
    }
}

} // namespace

void AllowEventsFor(int64_t ticks) {
    std::shared_ptr<const std::function<void(int64_t)>> handler;
    {
        std::lock_guard lock(gHandlerMutex);
        handler = gHandler;
    }
    if (handler)
        (*handler)(ticks);
    else
        RealWait(ticks);
}

void SetWaitHandler(std::function<void(int64_t ticks)> handler) {
    std::lock_guard lock(gHandlerMutex);
    if (handler)
        gHandler = std::make_shared<const std::function<void(int64_t)>>(std::move(handler));
    else
        gHandler.reset();
}

} // namespace framework
