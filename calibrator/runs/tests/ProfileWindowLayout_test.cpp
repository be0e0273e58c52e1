/*
 * Compares the rectangles that ProfileWindowLayout::Place returns for several window sizes and
 * both margins with a table of expected positions, then checks that the controls stay on the
 * window and that Continue overlaps none of the others.
 */
#include "calibrator/runs/windows/ProfileWindowLayout.h"

#include <gtest/gtest.h>

namespace {

// The input and the positions that vary; fixed sizes such as the 128 x 22 of Cancel stand in the
// checks.
struct LayoutCase {
    int width, height, margin;
    int barLeft, barTop, barWidth;
    int cancelLeft, cancelTop;
    int headlineTop, secondLineTop;
};

TEST(ProfileWindowLayout, BottomBlockFollowsTheWindowSize) {
    constexpr int P = ProfileWindowLayout::kProfileMargin;
    constexpr int V = ProfileWindowLayout::kValidateMargin;
    const LayoutCase cases[] = {
        {1920, 1080, P, 681, 974, 557, 1258, 970, 996, 1022},
        {1920, 1080, V, 681, 894, 557, 1258, 890, 916, 942},
        {2560, 1440, P, 1001, 1334, 557, 1578, 1330, 1356, 1382},
        {2560, 1440, V, 1001, 1254, 557, 1578, 1250, 1276, 1302},
        {1366, 768, P, 404, 662, 557, 981, 658, 684, 710},
        {1366, 768, V, 404, 582, 557, 981, 578, 604, 630},
        // The reference width changes between 1024 and 1025; (1024 - 307) / 2 = 358.5 is truncated.
        {1024, 768, P, 358, 662, 307, 685, 658, 684, 710},
        {1024, 768, V, 358, 582, 307, 685, 578, 604, 630},
        {1025, 768, P, 234, 662, 557, 811, 658, 684, 710},
        {1025, 768, V, 234, 582, 557, 811, 578, 604, 630},
    };
    for (const LayoutCase& c : cases) {
        const auto l = ProfileWindowLayout::Place(c.width, c.height, c.margin);
        const std::string what =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " margin " + std::to_string(c.margin);
        EXPECT_EQ(l.patch, QRect(0, 0, c.width, c.height)) << what;
        EXPECT_EQ(l.progressBar, QRect(c.barLeft, c.barTop, c.barWidth, 20)) << what;
        EXPECT_EQ(l.cancel, QRect(c.cancelLeft, c.cancelTop, 128, 22)) << what;
        EXPECT_EQ(l.headline, QRect(0, c.headlineTop, c.width, 24)) << what;
        EXPECT_EQ(l.secondLine, QRect(0, c.secondLineTop, c.width, 42)) << what;
        // The second line ends 16 (profiling) or 96 (validation) points above the lower edge.
        EXPECT_EQ(l.secondLine.top() + l.secondLine.height(), c.height - c.margin + 4) << what;
        // Every control lies on the window and Continue covers none of the others.
        const QRect window(0, 0, c.width, c.height);
        for (const QRect& r : {l.progressBar, l.cancel, l.headline, l.secondLine, l.continueButton})
            EXPECT_TRUE(window.contains(r)) << what;
        for (const QRect& r : {l.progressBar, l.cancel, l.headline, l.secondLine})
            EXPECT_FALSE(l.continueButton.intersects(r)) << what;
    }
}

} // namespace
