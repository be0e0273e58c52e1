#include "platform/framework/EventWait.h"

#include "platform/framework/Clock.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/TickCount.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

using Pause = framework::ManualClock::Pause;

class EventWaitTest : public ::testing::Test {
protected:
    void TearDown() override { framework::SetClock(nullptr); }
};

TEST_F(EventWaitTest, ServesEventsOfTheMainThreadWhileWaiting) {
    bool fired = false;
    // Goes with this frame: should no events run before it ends, the call never comes in a later test.
    const QObject context;
    QTimer::singleShot(0, &context, [&fired] { fired = true; });
    const double start = Utils::TickCountD();
    framework::AllowEventsFor(3);
    EXPECT_TRUE(fired);
    EXPECT_GE(Utils::TickCountD() - start, 3.0);
}

TEST_F(EventWaitTest, WaitsPassOnTheInstalledClock) {
    // An hour's wait on a clock of the test is over at once, and that clock has moved on by the hour; events are
    // served on the main thread only.
    constexpr int64_t kHour = 60 * 60 * 60;
    auto clock = std::make_shared<framework::ManualClock>(100.0);
    framework::SetClock(clock);
    QElapsedTimer real;
    real.start();
    bool fired = false;
    // Goes with this frame: should no events run before it ends, the call never comes in a later test.
    const QObject context;
    QTimer::singleShot(0, &context, [&fired] { fired = true; });
    framework::AllowEventsFor(kHour);
    EXPECT_TRUE(fired);
    EXPECT_DOUBLE_EQ(clock->Position(), 100.0 + kHour);
    std::thread([] { framework::AllowEventsFor(600); }).join();
    framework::AllowEventsFor(15);
    framework::AllowEventsFor(0);
    EXPECT_EQ(clock->Pauses(), (std::vector<Pause>{{kHour, true}, {600, false}, {15, true}, {0, true}}));
    EXPECT_DOUBLE_EQ(clock->Position(), 100.0 + kHour + 615);
    EXPECT_LT(real.elapsed(), 60000) << "the waits followed the real clock";
}

} // namespace
