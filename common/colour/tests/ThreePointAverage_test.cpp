/*
 * Checks a running mean over the last three values: the ring of slots behind it, the rule for when
 * the mean counts as valid, and the use of an overridden mean.
 */
#include "common/colour/ThreePointAverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(ThreePointAverage, MeanOfTheLastThreeValues) {
    ThreePointAverage avg;
    EXPECT_TRUE(std::isnan(avg.Average()));
    EXPECT_FALSE(avg.Valid());
    EXPECT_EQ(avg.Average(1.0), 1.0);
    EXPECT_EQ(avg.Average(2.0), 1.5);
    EXPECT_EQ(avg.Average(3.0), 2.0);
    EXPECT_TRUE(avg.Valid());
    // The fourth value replaces the oldest, in slot 0, leaving 6, 2, 3. curVal is the slot written
    // next, so the 0.0 below replaces the 2.
    EXPECT_DOUBLE_EQ(avg.Average(6.0), 11.0 / 3.0);
    EXPECT_EQ(avg.curVal, 1);
    EXPECT_EQ(avg.value[0], 6.0);
    EXPECT_DOUBLE_EQ(avg.Average(0.0), 3.0); // 6, 0, 3
    EXPECT_EQ(avg.numVals, 3);
}

TEST(ThreePointAverage, ValidNeedsThreeValuesOrTwoSmallOnes) {
    struct Case {
        std::vector<double> values;
        bool valid;
    };
    // Two values suffice only when their mean is below 0.2, as with 0.15; three suffice at any
    // size.
    const Case cases[] = {
        {{}, false},
        {{0.0}, false},
        {{0.1, 0.2}, true},
        {{0.1, 0.3}, false}, // mean exactly 0.2
        {{5.0, 5.0, 5.0}, true},
    };
    for (const Case& c : cases) {
        ThreePointAverage avg;
        for (double v : c.values)
            avg.Average(v);
        EXPECT_EQ(avg.Valid(), c.valid) << c.values.size() << " values";
    }
}

// Valid and the one-value Average reach the mean through the overridable no-argument Average.
TEST(ThreePointAverage, MeanIsOverridable) {
    struct Fixed : ThreePointAverage {
        // Overriding one overload hides the others, so the using line is needed for f.Average(7.0)
        // to compile.
        double Average() const override { return 0.1; }
        using ThreePointAverage::Average;
    };
    Fixed f;
    f.Average(7.0);
    EXPECT_EQ(f.Average(9.0), 0.1);
    EXPECT_TRUE(f.Valid());
}

} // namespace
