#pragma once

#include <QRect>

// Where the controls of the profiling and validation windows stand on a window of width W and height H (points):
// the patch covers the window; the progress bar, Cancel and the two finish lines form a bottom block whose height
// above the window's lower edge is the window's margin. A window at most 1024 points wide uses the reference
// width 450 instead of 700. Quotients are truncated toward zero.
struct ProfileWindowLayout {
    // Bottom margin of the block: profiling window, validation window.
    static constexpr int kProfileMargin = 20;
    static constexpr int kValidateMargin = 100;
    static constexpr int kButtonWidth = 128;
    static constexpr int kButtonHeight = 22;
    static constexpr int kBarHeight = 20;
    static constexpr int kHeadlineHeight = 24;
    static constexpr int kSecondLineHeight = 42;

    QRect patch;
    QRect progressBar;
    QRect cancel;
    QRect headline;   // FinishMsg1
    QRect secondLine; // FinishMsg2
    // Continue stands left of the bar, level with Cancel, so that it never covers another control.
    QRect continueButton;

    static ProfileWindowLayout Place(int width, int height, int margin);
};
