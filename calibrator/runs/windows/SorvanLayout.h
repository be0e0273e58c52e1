#pragma once

#include <QRect>
#include <QSize>

// The placement of the pre-adjustment window's controls on a display of W x H points: a pure function of the
// window's size and the controls' sizes. The reference width is the calibration window's (450 points on a display
// at most 1024 points wide, else 700).
//
// The patch fills the window. The bottom group (progress bar centred, Cancel to its right, the three message lines
// stacked under the bar across the whole width) is anchored to the window's bottom edge. The readout panel and
// the Update/Continue row below it stand 2.2 panel widths left of the right edge, the panel at three quarters of
// its height from the top and the row 4/3 of the panel's height below the panel's top. Where the bottom group
// would cover that row (screens lower than about 950 points), panel and row move up together until the row ends
// kClearance points above the progress bar, so that every control stays on the screen; the panel never goes above
// the window's top, and the row never overlaps the panel.
namespace SorvanLayout {

constexpr int kCompactWidth = 1024;  // a window at most this wide is compact
constexpr int kReferenceWidth = 700; // the patch's width as built
constexpr int kCompactReferenceWidth = 450;
constexpr int kClearance = 10;

// The sizes the placement reads (their values as the window builds them).
struct Sizes {
    QSize cancel{128, 22};
    QSize update{128, 22};
    QSize continueButton{128, 22};
    QSize progressBar{559, 20};
    QSize finishMsg1{700, 24};
    QSize finishMsg2{700, 24};
    QSize finishMsg3{700, 42};
    QSize panel{268, 379};
};

struct Placement {
    QRect patch;
    QRect progressBar;
    QRect cancel;
    QRect finishMsg1;
    QRect finishMsg3;
    QRect finishMsg2;
    QRect panel;
    QRect update;
    QRect continueButton;
};

Placement Place(int width, int height, const Sizes& sizes = {});

// The Update button's width for its caption: 8 points wider for 12 characters or more, 5 for 8 to 11 (the
// button's left edge moves left by as much when it is widened).
int UpdateWidening(int captionLength);

} // namespace SorvanLayout
