#include "platform/framework/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <mutex>

#include <time.h>

namespace framework {

namespace {

// Longest single pause of an event-serving wait between two looks at the clock.
constexpr int kMaxStepMs = 20;

// The computer's monotonic clock and the real waits.
class SteadyClock final : public Clock {
public:
    double Ticks() override {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<double>(ts.tv_sec) * 60.0 + static_cast<double>(ts.tv_nsec) * 60.0 / 1e9;
    }

    QDateTime Now() override { return QDateTime::currentDateTime(); }

    void Pass(double ticks, bool serveEvents) override {
        if (!(ticks > 0)) {
            if (serveEvents)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            return;
        }
        if (!serveEvents) {
            const double ms = std::min(ticks * 1000.0 / 60.0, 1e15);
            QThread::usleep(static_cast<unsigned long>(std::llround(ms * 1000.0)));
            return;
        }
        // Serve what is pending, then sleep in the event loop until the next event or the wake-up timer, until
        // the ticks have passed.
        const double end = Ticks() + ticks;
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        for (;;) {
            const double remainingTicks = end - Ticks();
            if (!(remainingTicks > 0))
                break;
            const double remainingMs = std::min(remainingTicks * 1000.0 / 60.0, static_cast<double>(kMaxStepMs));
            const int stepMs = std::max(1, static_cast<int>(std::ceil(remainingMs)));
            QCoreApplication::processEvents(QEventLoop::AllEvents, stepMs);
            if (Ticks() >= end)
                break;
            wake.start(stepMs);
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            wake.stop();
        }
    }

    void CallAfter(int64_t milliseconds, QObject* context, std::function<void()> action) override {
        const int ms = static_cast<int>(std::clamp<int64_t>(milliseconds, 0, INT32_MAX));
        QTimer::singleShot(ms, context, std::move(action));
    }
};

std::mutex gClockMutex;
std::shared_ptr<Clock> gInstalled; // guarded by gClockMutex

// Never destroyed: static objects of other files may read the clock while the program ends.
const std::shared_ptr<Clock>& Steady() {
    static const auto* steady = new std::shared_ptr<Clock>(std::make_shared<SteadyClock>());
    return *steady;
}

} // namespace

std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(gClockMutex);
    std::shared_ptr<Clock> previous = std::move(gInstalled);
    gInstalled = std::move(clock);
    return previous;
}

std::shared_ptr<Clock> CurrentClock() {
    {
        std::lock_guard lock(gClockMutex);
        if (gInstalled)
            return gInstalled;
    }
    return Steady();
}

QDateTime Now() { return CurrentClock()->Now(); }

void Sleep(int64_t milliseconds) { Sleep(*CurrentClock(), milliseconds); }

void Sleep(Clock& clock, int64_t milliseconds) { clock.Pass(static_cast<double>(milliseconds) * 60.0 / 1000.0, false); }

void CallAfter(int64_t milliseconds, QObject* context, std::function<void()> action) {
    CurrentClock()->CallAfter(milliseconds, context, std::move(action));
}

} // namespace framework
