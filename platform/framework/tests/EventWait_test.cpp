#include "platform/framework/EventWait.h"

#include "platform/framework/TickCount.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class EventWaitTest : public ::testing::Test {
protected:
    void TearDown() override {
        Utils::SetTickSource({});
        framework::SetWaitHandler({});
    }
};

TEST_F(EventWaitTest, ServesEventsOfTheMainThreadWhileWaiting) {
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    const double start = Utils::TickCountD();
    framework::AllowEventsFor(3);
    EXPECT_TRUE(fired);
    EXPECT_GE(Utils::TickCountD() - start, 3.0);
}

TEST_F(EventWaitTest, EndsWhenTheInjectedClockHasMovedOn) {
    // A wait of an hour on the injected clock is over as soon as something moves that clock on by an hour: an
    // event served by the wait on the main thread, another thread for a waiting worker.
    constexpr int64_t kHour = 60 * 60 * 60;
    std::atomic<double> ticks{100.0};
    Utils::SetTickSource([&ticks] { return ticks.load(); });
    QElapsedTimer real;
    real.start();

    QTimer::singleShot(0, [&ticks] { ticks = ticks + kHour; });
    framework::AllowEventsFor(kHour);
    EXPECT_DOUBLE_EQ(ticks.load(), 100.0 + kHour);

    std::thread worker([] { framework::AllowEventsFor(kHour); });
    QThread::msleep(10);
    ticks = ticks + kHour;
    worker.join();
    EXPECT_LT(real.elapsed(), 60000) << "the waits followed the real clock";
}

TEST_F(EventWaitTest, StandingClockCannotHoldTheCallerForever) {
    Utils::SetTickSource([] { return 5.0; });
    framework::AllowEventsFor(6); // a tenth of a second of real time at most
    std::thread worker([] { framework::AllowEventsFor(6); });
    worker.join();
    SUCCEED();
}

TEST_F(EventWaitTest, HandlerReplacesTheWait) {
    std::vector<int64_t> waits;
    framework::SetWaitHandler([&waits](int64_t ticks) { waits.push_back(ticks); });
    framework::AllowEventsFor(600);
    framework::AllowEventsFor(15);
    EXPECT_EQ(waits, (std::vector<int64_t>{600, 15}));
}

} // namespace
