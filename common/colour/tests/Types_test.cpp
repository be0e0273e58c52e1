/*
 * Pins the colour and geometry records down as plain data: fixed sizes without padding, all zero
 * when created, and copies that do not affect the original.
 */
#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Fields lie one after another, 8 bytes each.
static_assert(sizeof(Types::xyColor) == 16 && sizeof(Types::uvColor) == 16 && sizeof(Types::rbPoint) == 16);
static_assert(sizeof(XYZColor) == 24 && sizeof(Types::xyYColor) == 24 && sizeof(Types::LabColor) == 24 &&
              sizeof(Types::LuvColor) == 24);
static_assert(sizeof(Types::rbRect) == 32);

// Looks at the raw bytes, so it needs no comparison operator in T. It is stricter than comparing
// with 0: a -0.0 has its sign bit set and would fail.
template <typename T> bool AllZero(const T& value) {
    const T zero{};
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) {
        if (b != 0)
            return false;
    }
    return std::memcmp(&zero, &value, sizeof(T)) == 0;
}

TEST(ColourTypes, CreatedZeroAndCopiedByValue) {
    std::vector<Types::rbRect> rects(3);
    EXPECT_TRUE(AllZero(rects[2]));
    EXPECT_TRUE(AllZero(std::vector<Types::xyYColor>(2)[1]));
    EXPECT_TRUE(AllZero(Types::LabColor()));
    EXPECT_TRUE(AllZero(Types::LuvColor()));
    EXPECT_TRUE(AllZero(Types::uvColor()));
    EXPECT_TRUE(AllZero(Types::xyColor()));
    EXPECT_TRUE(AllZero(Types::rbPoint()));

    Types::LabColor a{50, 10, -10};
    Types::LabColor b = a;
    b.a = 99;
    EXPECT_EQ(a.a, 10);
    EXPECT_EQ(b.a, 99);
    // Brace lists depend on the field order, with top before left; reordering the fields would
    // silently change the meaning of such lists.
    EXPECT_EQ(Types::rbRect({1, 2, 3, 4}).width, 3); // top, left, width, height
}

} // namespace
