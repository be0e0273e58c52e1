/*
 * Checks the steps a preview picture passes through before it is drawn: BoxScale averages a crop
 * of the source into a PreviewPicture, and BlitImage wraps that buffer as a QImage. The expected
 * pixels come from a second, plain computation: Ramp makes the source, Mean averages a block of it
 * and At reads the result back. Bad crops, sizes and buffers are fed in too, and must come back as
 * false, an empty picture or a null image. The choice of rendering is tested apart, as a table.
 */
#include "calibrator/softproof/canvas/PreviewRender.h"

#include "FixedView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace softproof;

namespace {

// Neighbours differ by 7 across, 13 down and 50 between channels, modulo 256, so a crop that is a
// pixel off or swaps channels gives other means. Pixel (3, 2) of channel 1 is 21 + 26 + 50 = 97.
uint8_t Ramp(int64_t x, int64_t y, int c) { return static_cast<uint8_t>((x * 7 + y * 13 + c * 50) % 256); }

// The mean of the source block [x0, x1) x [y0, y1), rounded half up.
uint8_t Mean(int64_t x0, int64_t x1, int64_t y0, int64_t y1, int c) {
    int64_t sum = 0;
    for (int64_t y = y0; y < y1; ++y)
        for (int64_t x = x0; x < x1; ++x)
            sum += Ramp(x, y, c);
    const int64_t n = (x1 - x0) * (y1 - y0);
    // Adding n / 2 before the division rounds half up: a sum of 10 over 4 pixels gives 12 / 4 = 3,
    // not 2.
    return static_cast<uint8_t>((sum + n / 2) / n);
}

uint8_t At(const PreviewPicture& p, int64_t x, int64_t y, int c) {
    return p.pixels[static_cast<size_t>((y * p.width + x) * 3 + c)];
}

} // namespace

TEST(PreviewRender, BoxScaleAveragesTheBlockEachPixelCovers) {
    const auto picture = softprooftest::MakePicture(40, 30, Ramp);
    struct Case {
        const char* what;
        int64_t x, y, w, h, outW, outH;
    } cases[] = {
        {"halving", 0, 0, 40, 30, 20, 15},      {"a crop by three and two", 4, 6, 30, 20, 10, 10},
        {"by a fraction", 1, 1, 37, 23, 10, 7}, {"one to one", 5, 5, 12, 9, 12, 9},
        {"enlarging", 10, 10, 4, 3, 16, 12},
    };
    for (const Case& c : cases) {
        PreviewPicture out = PreviewPicture::Make(c.outW, c.outH);
        RgbRows rows = out.Rows();
        ASSERT_TRUE(BoxScale(*picture, c.x, c.y, c.w, c.h, rows, 1)) << c.what;
        for (int64_t j = 0; j < c.outH; ++j) {
            const int64_t y0 = j * c.h / c.outH, y1 = std::max(y0 + 1, (j + 1) * c.h / c.outH);
            for (int64_t i = 0; i < c.outW; ++i) {
                // Both edges are truncated, so blocks differ in width but leave no gap: 37 pixels
                // onto 10 start with [0, 3) and [3, 7). When enlarging 4 onto 16, both edges of
                // the first block come to 0, and the max keeps it one pixel wide.
                const int64_t x0 = i * c.w / c.outW, x1 = std::max(x0 + 1, (i + 1) * c.w / c.outW);
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(At(out, i, j, ch), Mean(c.x + x0, c.x + x1, c.y + y0, c.y + y1, ch))
                        << c.what << " at " << i << ", " << j;
            }
        }
        // Shared out over threads the result is the same.
        PreviewPicture banded = PreviewPicture::Make(c.outW, c.outH);
        RgbRows bandedRows = banded.Rows();
        ASSERT_TRUE(BoxScale(*picture, c.x, c.y, c.w, c.h, bandedRows, 4));
        EXPECT_EQ(banded.pixels, out.pixels) << c.what;
    }
}

TEST(PreviewRender, BoxScaleRefusesACropOutsideThePicture) {
    const auto picture = softprooftest::MakePicture(40, 30, Ramp);
    PreviewPicture out = PreviewPicture::Make(10, 10);
    RgbRows rows = out.Rows();
    struct Case {
        int64_t x, y, w, h;
    } cases[] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {31, 0, 10, 10}, {0, 21, 10, 10}, {0, 0, 0, 10}, {0, 0, 10, -3}};
    for (const Case& c : cases)
        EXPECT_FALSE(BoxScale(*picture, c.x, c.y, c.w, c.h, rows, 2)) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    // Five pixels of two-byte samples fill the same 30 bytes a row as ten of one byte, so the
    // buffer is large enough and the sample size is what gets refused.
    RgbRows sixteen = rows;
    sixteen.bytesPerSample = 2;
    sixteen.width = 5;
    EXPECT_FALSE(BoxScale(*picture, 0, 0, 10, 10, sixteen, 1));
}

TEST(PreviewRender, PicturesMeasureTheirBuffers) {
    EXPECT_TRUE(PreviewPicture::Make(0, 10).IsEmpty());
    EXPECT_TRUE(PreviewPicture::Make(10, -1).IsEmpty());
    EXPECT_TRUE(PreviewPicture::Make(int64_t(1) << 21, 1).IsEmpty());
    PreviewPicture p = PreviewPicture::Make(4, 3);
    EXPECT_TRUE(p.Measures(4, 3));
    // Swapped sides need the same 36 bytes, so the sides themselves have to be compared, not just
    // the buffer's length.
    EXPECT_FALSE(p.Measures(3, 4));
    EXPECT_EQ(p.Rows().stride, 12);
    p.pixels.resize(30); // a buffer short of its size
    EXPECT_FALSE(p.Measures(4, 3));
    EXPECT_EQ(p.Rows().data, nullptr);
}

TEST(PreviewRender, BlitDrawsOnlyAPictureOfTheCanvasSize) {
    const PreviewPicture p = PreviewPicture::Make(8, 6);
    // The image borrows the buffer, so the picture has to outlive it. The sizes passed are device
    // pixels; the factor 2.0 is just recorded as the ratio.
    const QImage image = BlitImage(p, 8, 6, 2.0);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(8, 6));
    EXPECT_EQ(image.bytesPerLine(), 24);
    EXPECT_EQ(image.constBits(), p.pixels.data()); // no copy
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_TRUE(BlitImage(p, 16, 12, 2.0).isNull());
    EXPECT_TRUE(BlitImage(p, 8, 5, 1.0).isNull());
    PreviewPicture shortBuffer = p;
    shortBuffer.pixels.resize(shortBuffer.pixels.size() - 1);
    EXPECT_TRUE(BlitImage(shortBuffer, 8, 6, 1.0).isNull());
}

TEST(PreviewRender, RenderingFollowsThePaperColourBoxAndTheProfile) {
    struct Case {
        bool paper, proof;
        PreviewRendering expected;
    } cases[] = {
        {true, true, PreviewRendering::Proofing},
        {true, false, PreviewRendering::Display},
        {false, true, PreviewRendering::DisplayProof},
        {false, false, PreviewRendering::Display},
    };
    // Without a profile there is nothing to proof, so the box makes no difference and the result
    // is Display.
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePreviewRendering(c.paper, c.proof), c.expected) << c.paper << c.proof;
}
