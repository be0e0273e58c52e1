/*
 * Checks three helpers of the image read on plain data, without decoding a file. Pixel converters
 * run from a table of one-pixel rows. The progress pacer is driven by a hand-set clock and a
 * recording progress bar, which together show when the bar appears and how often it steps. The
 * embedded profile check gets one good profile, an empty one and several damaged ones, and must
 * leave a note just for the damaged.
 */
#include "calibrator/softproof/engine/ImageRead.h"
#include "calibrator/softproof/engine/PixelRows.h"

#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace softproof {
namespace {

TEST(PixelRowsTest, ConvertsDecoderRowsToRgb) {
    struct Case {
        const char* name;
        void (*convert)(const uint8_t*, uint8_t*, int64_t);
        std::array<uint8_t, 4> source;
        std::array<uint8_t, 3> expected;
    };
    // The fourth source byte never affects the result: 77 or 255 there changes nothing. In "ycck
    // red clipped" red is 255 + 1.402 * 127, about 433, held to 255, while green is 255 - 0.714 *
    // 127, about 164.
    const Case cases[] = {
        {"cmyk black unused", ConvertCMYKPixelsToRGBPixels, {0, 0, 0, 255}, {255, 255, 255}},
        {"cmyk cyan", ConvertCMYKPixelsToRGBPixels, {255, 0, 0, 0}, {0, 255, 255}},
        {"ycck mid gray", ConvertYCCKPixelsToRGBPixels, {128, 128, 128, 77}, {128, 128, 128}},
        {"ycck red clipped", ConvertYCCKPixelsToRGBPixels, {255, 128, 255, 0}, {255, 164, 255}},
        {"ycck negative clipped", ConvertYCCKPixelsToRGBPixels, {0, 255, 0, 0}, {0, 48, 225}},
        {"gray", ExpandGrayPixelsToRGBPixels, {17, 99, 99, 99}, {17, 17, 17}},
        {"drop alpha", DropAlphaPixels, {1, 2, 3, 4}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 6> out{9, 9, 9, 9, 9, 9};
        c.convert(c.source.data(), out.data(), 1);
        EXPECT_EQ((std::array<uint8_t, 3>{out[0], out[1], out[2]}), c.expected) << c.name;
        EXPECT_EQ(out[3], 9) << c.name << ": wrote past the pixel";
    }
}

class RecordingProgress : public ReadProgress {
public:
    void Show(int64_t max) override { shownMax = max, ++shows; }
    void Increment() override { ++steps; }
    void Hide() override { ++hides; }
    // Stays -1 until Show is called, so a bar never shown differs from one shown with a maximum of
    // 0.
    int64_t shownMax = -1;
    int shows = 0, steps = 0, hides = 0;
};

// The clock runs perRow ticks for every row stepped.
struct RowClock {
    double now = 0;
    ReadOptions Options(ReadProgress* progress) {
        ReadOptions options;
        options.progress = progress;
        // The lambda holds this clock's address, so the clock must outlive the options and the
        // pacer using them.
        options.ticks = [this] { return now; };
        return options;
    }
};

TEST(ProgressPacerTest, ShowsTheBarOnlyWhenTheFirstBandPredictsALongRead) {
    struct Case {
        int64_t height;
        double ticksPerRow;
        int64_t mode;
        bool shown;
        int64_t max;
        int steps;
    };
    const Case cases[] = {
        {1000, 5.0 / 100, 0, true, 10, 10}, // 100 rows take 5 ticks: estimate 50
        {1005, 5.0 / 100, 0, true, 10, 11}, // an eleventh band point at row 1000
        {1000, 4.0 / 100, 0, false, -1, 0}, // estimate exactly 40
        {1000, 5.0 / 100, 1, false, -1, 0}, // mode 1 never shows progress
        {7, 100.0, 0, false, -1, 0},        // fewer than ten rows
    };
    for (const Case& c : cases) {
        RecordingProgress progress;
        RowClock clock;
        ReadOptions options = clock.Options(&progress);
        options.mode = c.mode;
        {
            // The inner block destroys the pacer before the totals are checked, so a hide made on
            // destruction counts too.
            ProgressPacer pacer(c.height, options);
            for (int64_t i = 0; i < c.height; ++i) {
                clock.now = static_cast<double>(i) * c.ticksPerRow;
                pacer.Step(i);
                if (i == 100 && c.shown) {
                    // The bar first appears here, yet two steps are due: the one for row 0 is made
                    // up along with row 100's.
                    EXPECT_EQ(progress.steps, 2) << c.height;
                }
                if (i == 900 && c.shown) {
                    EXPECT_EQ(progress.steps, 10) << c.height;
                }
            }
            EXPECT_EQ(pacer.Shown(), c.shown);
        }
        EXPECT_EQ(progress.shows, c.shown ? 1 : 0) << c.height;
        EXPECT_EQ(progress.shownMax, c.max);
        EXPECT_EQ(progress.steps, c.steps) << c.height;
        // The bar is hidden by the end of the read, also when the read ends early.
        EXPECT_EQ(progress.hides, c.shown ? 1 : 0);
    }
}

TEST(EmbeddedProfileTest, KeepsProfilesThatOpenAndIgnoresOthersWithANote) {
    QString note;
    const QByteArray srgb = fixtures::SrgbProfile();
    EXPECT_EQ(CheckedEmbeddedProfile(srgb, &note), srgb);
    EXPECT_TRUE(note.isEmpty());
    EXPECT_TRUE(CheckedEmbeddedProfile({}, &note).isEmpty());
    EXPECT_TRUE(note.isEmpty());
    // 200 bytes keep the 128-byte ICC header whole but cut off what follows.
    QByteArray cut = srgb.left(200);
    QByteArray lying = srgb;
    lying[0] = 0x7F; // the header claims far more bytes than there are
    QByteArray cmyk = srgb;
    // Bytes 16 to 19 of an ICC header name the data colour space; everything else is still the
    // sRGB profile.
    cmyk[16] = 'C', cmyk[17] = 'M', cmyk[18] = 'Y', cmyk[19] = 'K';
    for (const QByteArray& bad : {QByteArray("not a profile at all"), cut, lying, cmyk}) {
        // Cleared each time so that an earlier profile's note can't satisfy the check.
        note.clear();
        EXPECT_TRUE(CheckedEmbeddedProfile(bad, &note).isEmpty());
        EXPECT_FALSE(note.isEmpty());
    }
}

} // namespace
} // namespace softproof
