#pragma once

#include "platform/framework/Clock.h"

#include <QDateTime>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// A clock that moves only when told to: by Advance, by every pause that passes on it (pauses return at once), and,
// with a step, by that much on every reading of its ticks, so that loops which only poll the clock come to an end.
// Its date and time starts at the given moment and follows its ticks. Delayed calls run when the clock reaches their
// time, in time order, during Advance and event-serving pauses (a call for another thread's object is queued there).
namespace framework {

class ManualClock : public Clock {
public:
    explicit ManualClock(double ticks = 1000.0, double stepPerReading = 0.0,
                         QDateTime start = QDateTime::currentDateTime());

    double Ticks() override;
    QDateTime Now() override;
    void Pass(double ticks, bool serveEvents) override;
    void CallAfter(int64_t milliseconds, QObject* context, std::function<void()> action) override;

    // Moves the clock on by that many milliseconds, running the delayed calls that come due on the way.
    void Advance(int64_t milliseconds);
    // The ticks now, without the reading step.
    double Position() const;

    // One pause that passed on the clock.
    struct Pause {
        double ticks;
        bool servedEvents;
        bool operator==(const Pause&) const = default;
    };
    // The pauses since the clock was made or the log was cleared, in order.
    std::vector<Pause> Pauses() const;
    void ClearPauses();

private:
    struct Due {
        double at;
        uint64_t order;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    void MoveTo(double ticks, bool runDue);

    mutable std::mutex mMutex;
    double mTicks;
    const double mStep;
    const QDateTime mStart;
    const double mStartTicks;
    std::vector<Pause> mPauses;
    std::vector<Due> mDue;
    uint64_t mOrder = 0;
};

} // namespace framework
