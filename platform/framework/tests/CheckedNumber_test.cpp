/*
 * Runs one table of doubles through CheckedInteger, each row with its own inclusive bounds, and
 * compares the optional that comes back: the truncated integer, or nullopt for a value that is out
 * of range, infinite or NaN.
 */
#include "platform/framework/CheckedNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CheckedInteger, TruncatesWhatFitsAndRefusesWhatDoesNot) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int64_t lowest, highest;
        std::optional<int64_t> expected;
    };
    // The bounds apply to the truncated value: 13000.7 passes a highest of 13000. The 2^63 row
    // matters because kMax converted to double rounds up to 2^63, so a plain comparison with it
    // would let that value through.
    const Case cases[] = {
        {2.9, kMin, kMax, 2},
        {-2.9, kMin, kMax, -2},
        {-0.5, kMin, kMax, 0},
        {-9223372036854775808.0, kMin, kMax, kMin},
        {9223372036854774784.0, kMin, kMax, 9223372036854774784}, // the largest double below 2^63
        {9223372036854775808.0, kMin, kMax, std::nullopt},        // 2^63
        {-9223372036854777856.0, kMin, kMax, std::nullopt},       // the next double below -2^63
        {1e19, kMin, kMax, std::nullopt},
        {-1e19, kMin, kMax, std::nullopt},
        {1e30, kMin, kMax, std::nullopt},
        {inf, kMin, kMax, std::nullopt},
        {-inf, kMin, kMax, std::nullopt},
        {std::nan(""), kMin, kMax, std::nullopt},
        {13000.7, 3000, 13000, 13000},
        {13001.0, 3000, 13000, std::nullopt},
        {2999.9, 3000, 13000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(framework::CheckedInteger(c.value, c.lowest, c.highest), c.expected);
    }
}

} // namespace
