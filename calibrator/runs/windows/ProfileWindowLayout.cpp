/*
 * Computes the window's rectangles from its size, working up from the lower edge to the bar's top,
 * from which the buttons and both lines are then placed.
 */
#include "calibrator/runs/windows/ProfileWindowLayout.h"

#include <cmath>

ProfileWindowLayout ProfileWindowLayout::Place(int width, int height, int margin) {
    const int reference = width <= 1024 ? 450 : 700;
    const int barWidth = reference - kButtonWidth - 15;
    ProfileWindowLayout l;
    l.patch = QRect(0, 0, width, height);
    // For 1920 x 1080 and margin 20: bar width 557, left trunc(681.5) = 681, top 974, Cancel at x
    // 1258.
    const int barLeft = static_cast<int>(std::trunc((width - barWidth) / 2.0));
    const int barTop = height - kHeadlineHeight - kSecondLineHeight - kBarHeight - margin;
    l.progressBar = QRect(barLeft, barTop, barWidth, kBarHeight);
    l.cancel = QRect(barLeft + barWidth + 20, barTop - 4, kButtonWidth, kButtonHeight);
    l.continueButton = QRect(barLeft - 20 - kButtonWidth, barTop - 4, kButtonWidth, kButtonHeight);
    l.headline = QRect(0, barTop + kBarHeight + 2, width, kHeadlineHeight);
    l.secondLine = QRect(0, l.headline.top() + kHeadlineHeight + 2, width, kSecondLineHeight);
    return l;
}
