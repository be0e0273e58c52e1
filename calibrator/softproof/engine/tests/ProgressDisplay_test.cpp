/*
 * Checks when a progress bar redraws, waits and gives way to the image name. Callbacks that record
 * their calls stand in for a window. The first two tests step the display by hand: ProgressSetMax
 * starts a run, ProgressIncrementBy advances it, and Redraws and Value show the effect. The last
 * hands the display to ReadImage and looks at the state the read leaves behind.
 */
#include "calibrator/softproof/engine/ProgressDisplay.h"

#include "ImageFixtures.h"
#include "calibrator/softproof/engine/ImageKinds.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace softproof {
namespace {

TEST(ProgressDisplay, RedrawsOnceTheIncrementAccumulatesOrAtTheMaximum) {
    struct Case {
        int64_t maximum, increment;
        int steps;
        std::vector<int> redrawnAfter; // steps after which the bar was redrawn
        int reachedAt;                 // the step that reported the maximum (0: none)
    };
    // With maximum 10 and increment 3, redraws fall at 3, 6 and 9; step 10 has gathered only 1 but
    // redraws because it meets the maximum.
    const Case cases[] = {
        {10, 3, 10, {3, 6, 9, 10}, 10},
        {10, -10, 4, {1, 2, 3, 4}, 0},    // the readers' form: every step
        {4, 0, 6, {1, 2, 3, 4, 5, 6}, 4}, // past the maximum: still reported
        {0, 5, 2, {1, 2}, 1},             // no maximum: the first step reaches it
    };
    for (const Case& c : cases) {
        std::vector<int64_t> waits;
        ProgressDisplay display({[&](int64_t ticks) { waits.push_back(ticks); }, {}, {}});
        display.ProgressSetMax(c.maximum, c.increment);
        std::vector<int> redrawn;
        int reachedAt = 0;
        for (int step = 1; step <= c.steps; ++step) {
            const int before = display.Redraws();
            // The increment must stay left of the &&: placed second, it would be skipped once
            // reachedAt is set, and steps 5 and 6 of the third case would never happen.
            if (display.ProgressIncrementBy(1) && reachedAt == 0)
                reachedAt = step;
            if (display.Redraws() != before)
                redrawn.push_back(step);
        }
        EXPECT_EQ(redrawn, c.redrawnAfter) << c.maximum << "/" << c.increment;
        EXPECT_EQ(reachedAt, c.reachedAt) << c.maximum << "/" << c.increment;
        // One wait of 5 ticks per redraw, so the first case expects four.
        EXPECT_EQ(waits, std::vector<int64_t>(c.redrawnAfter.size(), 5)) << c.maximum << "/" << c.increment;
    }
}

TEST(ProgressDisplay, AnIncrementStaysUntilAPositiveOneReplacesIt) {
    ProgressDisplay display;
    display.ProgressSetMax(100, 10);
    display.ProgressIncrementBy(4);
    // Had the earlier 4 survived, the next 9 would make 13 and redraw too soon.
    display.ProgressSetMax(100, -1); // value and accumulation start again, the increment stays
    EXPECT_EQ(display.Value(), 0);
    display.ProgressIncrementBy(9);
    EXPECT_EQ(display.Redraws(), 0);
    display.ProgressIncrementBy(1);
    EXPECT_EQ(display.Value(), 10);
}

TEST(ProgressDisplay, ALongReadShowsTheBarInPlaceOfTheNameAndHidesItAfter) {
    QTemporaryDir dir;
    const QString path = dir.filePath("long.jpg");
    ASSERT_TRUE(fixtures::WriteFile(path, fixtures::MakeJpeg(64, 40, 3)));
    std::vector<int64_t> waits;
    int previewRedraws = 0;
    ProgressDisplay display({[&](int64_t ticks) { waits.push_back(ticks); }, {}, [&] { ++previewRedraws; }});
    display.SetPreviewVisibility(true, true); // already visible: nothing
    EXPECT_EQ(previewRedraws, 0);
    double now = 0;
    ReadOptions options;
    options.progress = &display;
    // Each clock reading jumps 100 ticks, so a tiny picture counts as a long read without real
    // delay.
    options.ticks = [&now] { return now += 100; };
    const ReadResult result = ReadImage(path, options);
    ASSERT_TRUE(result.Ok());
    ASSERT_TRUE(result.progressShown);
    EXPECT_FALSE(display.BarVisible());
    EXPECT_TRUE(display.ImageNameVisible());
    EXPECT_EQ(display.Value(), display.Maximum());
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits.front(), 10); // the bar is drawn before the read goes on
    display.SetPreviewVisibility(false, true);
    // Visibility changes twice, yet only one call, with its differing second argument, redraws.
    display.SetPreviewVisibility(true, false);
    EXPECT_TRUE(display.PreviewVisible());
    EXPECT_EQ(previewRedraws, 1);
}

} // namespace
} // namespace softproof
