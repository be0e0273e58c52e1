#include "calibrator/softproof/engine/PictureCrop.h"

#include <gtest/gtest.h>

#include <vector>

namespace softproof {
namespace {

// A 10x6 picture whose pixel (x, y) holds x, y, x + y.
bool Read(int64_t x, int64_t y, int64_t count, uint8_t* dst) {
    if (x < 0 || y < 0 || y >= 6 || count < 0 || x + count > 10)
        return false;
    for (int64_t i = 0; i < count; ++i) {
        dst[i * 3] = static_cast<uint8_t>(x + i);
        dst[i * 3 + 1] = static_cast<uint8_t>(y);
        dst[i * 3 + 2] = static_cast<uint8_t>(x + i + y);
    }
    return true;
}

TEST(PictureCropTest, CopiesTheCropAndBlacksOutRowsOutsideThePicture) {
    std::vector<uint8_t> tall(14 * 3, 0xAA); // 4x3 pixels, rows with two bytes of padding
    RgbRows inside{tall.data(), 4, 3, 14, 1};
    EXPECT_TRUE(CopyCrop(Read, 6, 3, inside));
    EXPECT_EQ(tall[0], 6);
    EXPECT_EQ(tall[1], 3);
    EXPECT_EQ(tall[14 * 2 + 3 * 3 + 2], 9 + 5);
    EXPECT_EQ(tall[12], 0xAA); // padding untouched

    EXPECT_FALSE(CopyCrop(Read, 6, 4, inside)); // the last row is below the picture
    EXPECT_EQ(tall[14 * 1 + 1], 5);
    EXPECT_EQ(tall[14 * 2], 0);
    EXPECT_EQ(tall[14 * 2 + 11], 0);

    RgbRows wide = inside;
    wide.bytesPerSample = 2;
    EXPECT_FALSE(CopyCrop(Read, 0, 0, wide));
    EXPECT_FALSE(CopyCrop(Read, -1, 0, inside));
    EXPECT_FALSE(CopyCrop({}, 0, 0, inside));
}

} // namespace
} // namespace softproof
