/*
 * Time here is a tick count, 60 to the second, that Pass and Advance push forward through MoveTo,
 * which runs the calls queued by CallAfter on the way. One mutex guards the ticks, the pause log
 * and the queue. It is released before an action runs, so an action may itself read the clock or
 * queue more calls.
 */
#include "platform/framework/ManualClock.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace framework {

ManualClock::ManualClock(double ticks, double stepPerReading, QDateTime start)
    : mTicks(ticks), mStep(stepPerReading), mStart(std::move(start)), mStartTicks(ticks) {}

double ManualClock::Ticks() {
    std::lock_guard lock(mMutex);
    const double now = mTicks;
    mTicks += mStep;
    return now;
}

QDateTime ManualClock::Now() {
    std::lock_guard lock(mMutex);
    return mStart.addMSecs(std::llround((mTicks - mStartTicks) * 1000.0 / 60.0));
}

double ManualClock::Position() const {
    std::lock_guard lock(mMutex);
    return mTicks;
}

std::vector<ManualClock::Pause> ManualClock::Pauses() const {
    std::lock_guard lock(mMutex);
    return mPauses;
}

void ManualClock::ClearPauses() {
    std::lock_guard lock(mMutex);
    mPauses.clear();
}

void ManualClock::Pass(double ticks, bool serveEvents) {
    double target = 0.0;
    {
        std::lock_guard lock(mMutex);
        mPauses.push_back({ticks, serveEvents});
        // Fixed before events are served, so time that handlers add meanwhile counts towards this
        // pause rather than lengthening it. A negative pause is logged as given but adds no time.
        target = mTicks + std::max(0.0, ticks);
    }
    if (serveEvents) {
        QCoreApplication::processEvents();
        MoveTo(target, true);
    } else {
        MoveTo(target, false);
    }
}

void ManualClock::Advance(int64_t milliseconds) { MoveTo(Position() + double(milliseconds) * 60.0 / 1000.0, true); }

void ManualClock::CallAfter(int64_t milliseconds, QObject* context, std::function<void()> action) {
    std::lock_guard lock(mMutex);
    mDue.push_back(
        {mTicks + double(std::max<int64_t>(0, milliseconds)) * 60.0 / 1000.0, mOrder++, context, std::move(action)});
}

void ManualClock::MoveTo(double ticks, bool runDue) {
    for (;;) {
        Due next;
        {
            std::lock_guard lock(mMutex);
            const auto first = std::min_element(mDue.begin(), mDue.end(), [](const Due& a, const Due& b) {
                return a.at < b.at || (a.at == b.at && a.order < b.order);
            });
            // Sums of millisecond steps in ticks carry rounding: a call is due within a nanotick of its time.
            if (!runDue || first == mDue.end() || first->at > ticks + 1e-9) {
                // Never backwards: an action may already have moved the clock past this target.
                mTicks = std::max(mTicks, ticks);
                return;
            }
            // Taken out of the queue before it runs, so a nested move cannot run it again. The
            // clock then stands at the call's own time: moving from 1000 to 1060, a call due at
            // 1030 that queues another 500 ms later (30 ticks) sees that one run at 1060, in the
            // same move.
            next = std::move(*first);
            mDue.erase(first);
            mTicks = std::max(mTicks, next.at);
        }
        // A call whose context is gone is dropped; one for another thread runs there.
        if (!next.context)
            continue;
        if (next.context->thread() == QThread::currentThread())
            next.action();
        else
            QMetaObject::invokeMethod(next.context, std::move(next.action), Qt::QueuedConnection);
    }
}

} // namespace framework
