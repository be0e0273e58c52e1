/*
 * Checks the rectangles that Place computes from a screen's width and height, and optionally from
 * given control sizes, without building a window. Two groups are covered: the progress bar, Cancel
 * and messages tied to the bottom edge, and the panel with its Update and Continue row, which must
 * stay clear of them. The tables hold exact positions, and the checks in the loops add relations
 * that hold for each listed screen.
 */
#include "calibrator/runs/windows/SorvanLayout.h"

#include <gtest/gtest.h>

namespace {

using SorvanLayout::Place;
using SorvanLayout::Placement;

TEST(SorvanLayout, BottomGroupFollowsTheScreen) {
    struct Case {
        int W, H;
        QRect bar, cancel;
        int msg1, msg3, msg2;
    };
    // At 1920 x 1080 the bar is centred, (1920 - 557) / 2 = 681.5 cut to 681, with its top at 1080
    // - 130 = 950. Cancel starts 20 points after the bar's end: 681 + 557 + 20 = 1258. The 1024
    // and 1025 rows pin the width at which the short bar gives way to the full one.
    const Case cases[] = {
        {1920, 1080, {681, 950, 557, 20}, {1258, 950, 128, 22}, 972, 998, 1042},
        {2560, 1440, {1001, 1310, 557, 20}, {1578, 1310, 128, 22}, 1332, 1358, 1402},
        {1366, 768, {404, 638, 557, 20}, {981, 638, 128, 22}, 660, 686, 730},
        {1024, 768, {358, 638, 307, 20}, {685, 638, 128, 22}, 660, 686, 730}, // compact: (1024 - 307) / 2 = 358.5
        {1025, 768, {234, 638, 557, 20}, {811, 638, 128, 22}, 660, 686, 730},
    };
    for (const Case& c : cases) {
        const Placement p = Place(c.W, c.H);
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        EXPECT_EQ(p.patch, QRect(0, 0, c.W, c.H));
        EXPECT_EQ(p.progressBar, c.bar);
        EXPECT_EQ(p.cancel, c.cancel);
        EXPECT_EQ(p.finishMsg1, QRect(0, c.msg1, c.W, 24));
        EXPECT_EQ(p.finishMsg3, QRect(0, c.msg3, c.W, 42));
        EXPECT_EQ(p.finishMsg2, QRect(0, c.msg2, c.W, 24));
        // QRect::bottom() is top + height - 1, so the + 1 gives the true lower edge: 1042 + 24 =
        // 1066 = 1080 - 14.
        EXPECT_EQ(p.finishMsg2.bottom() + 1, c.H - 14);
    }
}

TEST(SorvanLayout, PanelAndButtonRowStayOnEveryScreen) {
    struct Case {
        int W, H;
        QRect panel, update, continueButton;
    };
    const Case cases[] = {
        // Tall enough: the panel at three quarters of its height, the row at 787.
        {1920, 1080, {1330, 284, 268, 379}, {1330, 787, 128, 22}, {1478, 787, 128, 22}},
        {2560, 1440, {1970, 284, 268, 379}, {1970, 787, 128, 22}, {2118, 787, 128, 22}},
        // Lower screens: panel and row move up together until the row ends 10 points above the bar (at 638).
        {1366, 768, {776, 103, 268, 379}, {776, 606, 128, 22}, {924, 606, 128, 22}},
        {1024, 768, {434, 103, 268, 379}, {434, 606, 128, 22}, {582, 606, 128, 22}},
        {1280, 800, {690, 135, 268, 379}, {690, 638, 128, 22}, {838, 638, 128, 22}},
    };
    for (const Case& c : cases) {
        const Placement p = Place(c.W, c.H);
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        EXPECT_EQ(p.panel, c.panel);
        EXPECT_EQ(p.update, c.update);
        EXPECT_EQ(p.continueButton, c.continueButton);
        // Whatever the screen: on it, clear of the bottom group, the row under the panel.
        const QRect screen(0, 0, c.W, c.H);
        for (const QRect& r : {p.panel, p.update, p.continueButton}) {
            EXPECT_TRUE(screen.contains(r)) << r.x() << "," << r.y();
            EXPECT_LE(r.bottom() + 1, p.progressBar.top() - SorvanLayout::kClearance);
            EXPECT_FALSE(r.intersects(p.cancel));
        }
        EXPECT_GT(p.update.top(), p.panel.bottom());
    }
    // A screen too low for both keeps the panel at the top and the row under it.
    const Placement low = Place(800, 600);
    // Kept 503 points above the row, as on the other screens, the panel would start above the
    // screen's top edge here.
    EXPECT_EQ(low.panel.top(), 0);
    EXPECT_GT(low.update.top(), low.panel.bottom());
}

TEST(SorvanLayout, UpdateCaptionWidthMovesContinue) {
    struct Case {
        int length, widening;
    };
    // Lengths 7 and 8, and 11 and 12, sit on either side of a step; 40 shows that the widening
    // stops growing at 8.
    const Case cases[] = {{6, 0}, {7, 0}, {8, 5}, {11, 5}, {12, 8}, {40, 8}};
    for (const Case& c : cases) {
        const int widening = SorvanLayout::UpdateWidening(c.length);
        EXPECT_EQ(widening, c.widening) << c.length;
        SorvanLayout::Sizes sizes;
        sizes.update.setWidth(128 + widening);
        const Placement p = Place(1920, 1080, sizes);
        EXPECT_EQ(p.update.left(), 1330) << c.length;
        // Update keeps its left edge and grows to the right, so Continue shifts by the same amount
        // and the 20 point gap stays: 1330 + 128 + 20 = 1478.
        EXPECT_EQ(p.continueButton.left(), 1478 + widening) << c.length;
    }
}

// The sizes a first placing produced go in as the input of a second, so a size derived from its
// own earlier result would show up as drift.
TEST(SorvanLayout, PlacingAgainChangesNothing) {
    const Placement first = Place(1920, 1080);
    SorvanLayout::Sizes placed;
    placed.progressBar = first.progressBar.size();
    placed.finishMsg1 = first.finishMsg1.size();
    placed.finishMsg2 = first.finishMsg2.size();
    placed.finishMsg3 = first.finishMsg3.size();
    const Placement again = Place(1920, 1080, placed);
    EXPECT_EQ(again.progressBar, first.progressBar);
    EXPECT_EQ(again.cancel, first.cancel);
    EXPECT_EQ(again.finishMsg2, first.finishMsg2);
    EXPECT_EQ(again.update, first.update);
}

} // namespace
