/*
 * Checks the program's replaceable clock through the free functions that use it: tick readings,
 * Now, Sleep and CallAfter. Two tests install a ManualClock, which moves only by readings, sleeps
 * and explicit advances, so their expected values are exact. The last one runs on the default
 * clock and can only set bounds. The installed clock is shared by the whole process, so the
 * fixture puts the default back after each test.
 */
#include "platform/framework/Clock.h"

#include "platform/framework/ManualClock.h"
#include "platform/framework/TickCount.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using framework::ManualClock;
using Pause = ManualClock::Pause;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { framework::SetClock(nullptr); }
};

TEST_F(ClockTest, ManualClockMovesOnlyWhenTold) {
    const QDateTime start(QDate(2030, 6, 1), QTime(12, 0));
    auto clock = std::make_shared<ManualClock>(500.0, 1.0, start);
    EXPECT_FALSE(framework::SetClock(clock));
    EXPECT_EQ(framework::CurrentClock(), clock);
    // Every reading steps on; the date and time follows the ticks.
    EXPECT_EQ(Utils::TickCount(), 500);
    EXPECT_EQ(Utils::TickCount(), 501);
    EXPECT_DOUBLE_EQ(clock->Position(), 502.0);
    // The two readings moved the clock 2 ticks; 2000 / 60 is integer division, so 33 ms.
    // Position() and Now() themselves do not step it.
    EXPECT_EQ(framework::Now(), start.addMSecs(2000 / 60));
    framework::Sleep(1000);
    // A sleep on another thread moves the same clock: 250 ms is 15 ticks. The join makes sure it
    // is counted before the checks.
    std::thread([] { framework::Sleep(250); }).join();
    EXPECT_DOUBLE_EQ(clock->Position(), 502.0 + 60.0 + 15.0);
    EXPECT_EQ(framework::Now(), start.addMSecs(1000 + 250 + 2000 / 60));
    EXPECT_EQ(clock->Pauses(), (std::vector<Pause>{{60.0, false}, {15.0, false}}));
    clock->ClearPauses();
    EXPECT_TRUE(clock->Pauses().empty());
    // SetClock hands back the clock it replaces, and null when that was the default, as at the
    // start of this test.
    EXPECT_EQ(framework::SetClock(nullptr), clock);
    EXPECT_NE(framework::CurrentClock(), clock);
}

TEST_F(ClockTest, DelayedCallsComeDueWithTheManualClock) {
    auto clock = std::make_shared<ManualClock>(0.0);
    framework::SetClock(clock);
    QStringList ran;
    QObject context;
    auto gone = std::make_unique<QObject>();
    framework::CallAfter(250, &context, [&ran] { ran << "250"; });
    framework::CallAfter(100, &context, [&ran, &context] {
        ran << "100";
        framework::CallAfter(100, &context, [&ran] { ran << "100+100"; });
    });
    // Its context is destroyed before the 100 ms are up, so this call must be dropped and "gone"
    // never appears below.
    framework::CallAfter(100, gone.get(), [&ran] { ran << "gone"; });
    framework::CallAfter(0, &context, [&ran] { ran << "0"; });
    EXPECT_TRUE(ran.isEmpty()) << "nothing runs before the clock moves";
    gone.reset();

    // The advances add up to 99, 100, 199, 200, 250 and 10250 ms. The nested call is made at 100,
    // so it comes due at 200, before the one set for 250.
    const struct {
        int64_t advanceMs;
        QStringList ran;
    } steps[] = {
        {99, {"0"}},
        {1, {"0", "100"}},
        {99, {"0", "100"}},
        {1, {"0", "100", "100+100"}},
        {50, {"0", "100", "100+100", "250"}},
        {10000, {"0", "100", "100+100", "250"}},
    };
    for (const auto& step : steps) {
        clock->Advance(step.advanceMs);
        EXPECT_EQ(ran, step.ran) << step.advanceMs;
    }
    // A pause that serves events lets calls come due; a sleep does not.
    framework::CallAfter(10, &context, [&ran] { ran << "after sleep"; });
    framework::Sleep(20);
    EXPECT_EQ(ran.size(), 4);
    // The sleep already carried the clock past the 10 ms; a pause of no length that serves events
    // is enough to run the overdue call.
    clock->Pass(0, true);
    EXPECT_EQ(ran.size(), 5);
}

TEST_F(ClockTest, SteadyClockSleepsAndCallsLater) {
    const double start = Utils::TickCountD();
    framework::Sleep(20);
    // 20 ms is 1.2 ticks. There is no upper bound, since a real sleep may overrun.
    EXPECT_GE(Utils::TickCountD() - start, 1.2);
    EXPECT_LE(std::abs(framework::Now().msecsTo(QDateTime::currentDateTime())), 1000);

    QObject context;
    bool called = false;
    framework::CallAfter(1, &context, [&called] { called = true; });
    EXPECT_FALSE(called);
    const QDeadlineTimer limit(10000);
    while (!called && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    EXPECT_TRUE(called);
}

} // namespace
