/*
 * Checks how the overlay text is sized, placed and drawn, first as plain arithmetic and then with
 * the real font. FitSize takes the text's width as a function of the size, so its stepping is
 * tested on exact linear widths without measuring glyphs. TargetWidth, LeftOffset and TopOffset
 * are checked on fixed numbers, and the later tests use them as the yardstick for what Fit
 * returns. A fitted Placement is then handed on to Centre or Draw, as the page does between its
 * set, centre and draw methods.
 */
#include "calibrator/softproof/proof/FullscreenOverlayText.h"

#include <gtest/gtest.h>

using namespace softproof;

namespace {

using Overlay = FullscreenOverlayText;

QImage Grey(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(40, 40, 40));
    return picture;
}

const QString kLong = QStringLiteral("You are looking at the Calibrated view");

} // namespace

TEST(OverlayFitting, MovesInWholePointsFromTheStartingSizeToTheTarget) {
    struct Case {
        const char* what;
        // A linear width makes each result easy to follow: from 22, with 30 per point and a target
        // of 800, size 26 gives 780 and is too narrow, so 27 is the first to reach it. Growing may
        // overshoot the target, while shrinking must end at or below it.
        double perPoint; // the text's width is perPoint x size
        int64_t target;
        bool allowGrow;
        double expected;
    } cases[] = {
        {"narrower grows until it reaches or passes the target", 30, 800, true, 27}, // 27 x 30 = 810
        {"grows onto the target exactly", 32, 800, true, 25},                        // 25 x 32 = 800
        {"wider shrinks until it fits", 50, 800, true, 16},                          // 16 x 50 = 800
        {"as wide as the target keeps the starting size", 40, 880, true, 22},
        {"narrower without growing keeps the starting size", 30, 800, false, 22},
        {"an empty text grows to the largest size", 0, 800, true, 512},
        {"a text too wide at every size stops at the smallest", 1e6, 800, true, 2},
        {"a picture too narrow for any text", 1, 0, true, 2},
    };
    for (const Case& c : cases) {
        const double size =
            Overlay::FitSize([&](double s) { return c.perPoint * s; }, Overlay::kStartSize, c.target, c.allowGrow);
        EXPECT_EQ(size, c.expected) << c.what;
    }
}

TEST(OverlayFitting, TargetAndOffsetsFollowThePictureSize) {
    struct Target {
        int64_t width;
        int64_t expected;
    } targets[] = {{1001, 800}, {1920, 1536}, {3840, 3072}, {1, 0}, {0, 0}};
    for (const Target& t : targets)
        EXPECT_EQ(Overlay::TargetWidth(t.width, Overlay::kWidthFraction), t.expected) << t.width;

    // Both offsets are truncated to whole pixels. For 1001 x 667 with a text of 800.6 x 31.5, left
    // is (1001 - 800.6) / 2 = 100.2, giving 100, and top is (333.5 + 15.75) x 0.9 = 314.3, giving
    // 314.
    struct Offsets {
        int64_t pictureWidth, pictureHeight;
        double textWidth, textHeight;
        int64_t left, top;
    } offsets[] = {
        {1920, 1080, 1536, 60, 192, 513}, // (540 + 30) x 0.9
        {1001, 667, 800.6, 31.5, 100, 314},
        {800, 600, 0, 0, 400, 270}, // an empty text: half the width
        {10, 10, 15, 4, -2, 6},     // -2.5 truncated toward zero
    };
    for (const Offsets& o : offsets) {
        EXPECT_EQ(Overlay::LeftOffset(o.pictureWidth, o.textWidth), o.left) << o.pictureWidth << " " << o.textWidth;
        EXPECT_EQ(Overlay::TopOffset(o.pictureHeight, o.textHeight), o.top) << o.pictureHeight << " " << o.textHeight;
    }
}

// With the real font: the fitted size is the first whose width reaches 80 % of the picture, within the limits.
TEST(OverlayFitting, FitsTheTextsToEightyPercentOfThePicture) {
    struct Case {
        int width, height;
        QString text;
    } cases[] = {
        {1001, 667, kLong},
        {3840, 2160, kLong},
        {200, 100, kLong}, // shrinks below the starting size
        {1920, 1080, QStringLiteral("Uncalibrated")},
    };
    for (const Case& c : cases) {
        const QImage picture = Grey(c.width, c.height);
        const Overlay::Placement placed = Overlay::Fit(picture, c.text);
        const double size = placed.size;
        const auto target = static_cast<double>(Overlay::TargetWidth(c.width, 0.8));
        ASSERT_GE(size, Overlay::kMinSize);
        ASSERT_LE(size, Overlay::kMaxSize);
        // A grown size has to be the smallest that reaches the target, so one point less must fall
        // short of it. At or below the starting size the only demand on the width is that it fits.
        if (size > Overlay::kStartSize) {
            EXPECT_GE(Overlay::TextWidth(picture, c.text, size), target) << c.width;
            EXPECT_LT(Overlay::TextWidth(picture, c.text, size - 1), target) << c.width;
        } else {
            EXPECT_LE(Overlay::TextWidth(picture, c.text, size), target) << c.width;
        }
        // An odd leftover loses half a pixel to truncation, which becomes 1 in the doubled offset,
        // hence the tolerance below.
        const double w = Overlay::TextWidth(picture, c.text, size);
        EXPECT_EQ(placed.left, Overlay::LeftOffset(c.width, w));
        EXPECT_EQ(placed.top, Overlay::TopOffset(c.height, Overlay::TextHeight(picture, c.text, size)));
        // Centred horizontally, a little above the middle.
        EXPECT_NEAR(2 * placed.left + w, c.width, 1.0);
        EXPECT_LT(placed.top, c.height * 0.9 / 2 + size);
    }

    // An empty text has no width at any size, so growing never reaches the target and ends at the
    // upper limit. Its left offset is half of 640.
    const Overlay::Placement empty = Overlay::Fit(Grey(640, 480), QString());
    EXPECT_EQ(empty.size, Overlay::kMaxSize);
    EXPECT_EQ(empty.left, 320);

    // A short text centred at the size fitted to the long one keeps that size and starts further right.
    const QImage picture = Grey(1920, 1080);
    const Overlay::Placement longText = Overlay::Fit(picture, kLong);
    const Overlay::Placement shortText = Overlay::Centre(picture, QStringLiteral("Calibrated"), longText.size);
    EXPECT_EQ(shortText.size, longText.size);
    EXPECT_GT(shortText.left, longText.left);
}

TEST(OverlayDrawing, DrawsWhiteTextAtItsPlaceOrNothingWhenInvisible) {
    const QImage blank = Grey(1001, 667);
    const Overlay::Placement placed = Overlay::Fit(blank, kLong);
    // At 50 the text blends white with the background of 40, about (255 + 40) / 2 = 147, which
    // lies between the lower bound of 130 and the upper bound of 170 checked below.
    struct Case {
        double transparency;
        int brightest; // at least this grey inside the text's line
    } cases[] = {{0, 250}, {50, 130}, {100, 40}};
    for (const Case& c : cases) {
        QImage picture = blank.copy();
        Overlay::Draw(picture, kLong, c.transparency, placed);
        if (c.transparency >= 100) {
            EXPECT_EQ(picture, blank) << "invisible text leaves the picture as it was";
            continue;
        }
        int inside = 0, outside = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int grey = qRed(picture.pixel(x, y));
                // The band is as far from the right edge as from the left. It reaches a full text
                // size above top but only a third below, which fits letters standing on a baseline
                // at top.
                const bool inLine = x >= placed.left && x <= picture.width() - placed.left &&
                                    y <= placed.top + placed.size / 3 && y >= placed.top - placed.size;
                int& brightest = inLine ? inside : outside;
                brightest = std::max(brightest, grey);
            }
        EXPECT_GE(inside, c.brightest) << c.transparency;
        EXPECT_LE(inside, c.transparency > 0 ? 170 : 255);
        // The maximum starts at 0 and the background is 40, so exactly 40 means that no pixel
        // outside the band was brightened.
        EXPECT_EQ(outside, 40) << "nothing drawn outside the text's line";
    }
}
