/*
 * Checks that the tick count follows whichever clock is installed, as a fraction and as a whole
 * number, and that removing the clock brings back a running one.
 */
#include "platform/framework/TickCount.h"

#include "platform/framework/Clock.h"
#include "platform/framework/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class TickCountTest : public ::testing::Test {
protected:
    // The clock is shared by the whole process, so one left installed would stand still for later
    // tests.
    void TearDown() override { framework::SetClock(nullptr); }
};

TEST_F(TickCountTest, TruncatesTheClocksReadingTowardZero) {
    struct Case {
        double ticks;
        int32_t expected;
    };
    // Rounding down would give -8 for -7.9. In the last case 4294967301.2 loses its fraction, then
    // 2^32, which leaves 5.
    const Case cases[] = {
        {1234.9, 1234},
        {0.99, 0},
        {-0.5, 0},
        {-7.9, -7},
        {2147483647.5, 2147483647},
        // Beyond 2^31 ticks the count wraps like a 32-bit counter.
        {2147483648.0, INT32_MIN},
        {4294967296.0 + 5.2, 5},
    };
    for (const Case& c : cases) {
        framework::SetClock(std::make_shared<framework::ManualClock>(c.ticks));
        EXPECT_DOUBLE_EQ(Utils::TickCountD(), c.ticks);
        EXPECT_EQ(Utils::TickCount(), c.expected) << c.ticks;
    }
}

TEST_F(TickCountTest, SteadyClockComesBackWhenTheClockIsRemoved) {
    framework::SetClock(std::make_shared<framework::ManualClock>(1234.9));
    framework::SetClock(nullptr);
    const double first = Utils::TickCountD();
    EXPECT_GT(first, 0.0);
    double previous = first;
    for (int i = 0; i < 1000; ++i) {
        const double now = Utils::TickCountD();
        // Equal readings are allowed, as two calls may fall within the clock's resolution.
        ASSERT_GE(now, previous) << "the clock went backwards";
        previous = now;
    }
    const int32_t whole = Utils::TickCount();
    // Truncation keeps the order, so a later reading cannot come out below the first.
    EXPECT_GE(whole, static_cast<int32_t>(first));
}

} // namespace
