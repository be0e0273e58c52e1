/*
 * Computes every rectangle of the window from its size and the control sizes, with no state kept
 * between calls. Place settles the bottom group first, because the top of the progress bar sets
 * the limit the panel and button row must stay above.
 */
#include "calibrator/runs/windows/SorvanLayout.h"

#include "calibrator/runs/windows/CalibrateDialogLayout.h"

#include <algorithm>
#include <cmath>

namespace SorvanLayout {

namespace {
// Rounds toward zero, so a negative offset in a narrow window moves toward the edge: -3.5 becomes
// -3.
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }
} // namespace

Placement Place(int width, int height, const Sizes& sizes) {
    Placement p;
    const int W = width;
    const int H = height;
    const int reference = CalibrateDialogLayout::ReferenceWidth(W);

    p.patch = QRect(0, 0, W, H);

    // Bottom group.
    const int barWidth = reference - sizes.cancel.width() - 15;
    const int barHeight = sizes.progressBar.height();
    const int barLeft = Trunc((W - barWidth) / 2.0);
    // With the default sizes and H = 1080 this is 1080 - 90 - 20 - 20 = 950. The last 20 covers
    // the three 2-point gaps between bar and messages and leaves 14 points under the last message.
    const int barTop =
        H - (sizes.finishMsg1.height() + sizes.finishMsg3.height() + sizes.finishMsg2.height()) - barHeight - 20;
    p.progressBar = QRect(barLeft, barTop, barWidth, barHeight);
    p.cancel = QRect(barLeft + barWidth + 20, barTop, sizes.cancel.width(), sizes.cancel.height());
    p.finishMsg1 = QRect(0, barTop + barHeight + 2, W, sizes.finishMsg1.height());
    p.finishMsg3 = QRect(0, p.finishMsg1.top() + sizes.finishMsg1.height() + 2, W, sizes.finishMsg3.height());
    p.finishMsg2 = QRect(0, p.finishMsg3.top() + sizes.finishMsg3.height() + 2, W, sizes.finishMsg2.height());

    // Readout panel and the Update/Continue row.
    const int panelWidth = sizes.panel.width();
    const int panelHeight = sizes.panel.height();
    const int panelLeft = Trunc(W - 2.2 * panelWidth);
    // Subtracting the button's height lines up the bottoms of buttons of different heights.
    auto rowTop = [&](int panelTop, const QSize& button) {
        return Trunc(4.0 * panelHeight / 3.0 + panelTop + 20 - button.height());
    };
    int panelTop = Trunc(3.0 * panelHeight / 4.0);
    const int limit = barTop - kClearance;
    const int rowBottom = std::max(rowTop(panelTop, sizes.update) + sizes.update.height(),
                                   rowTop(panelTop, sizes.continueButton) + sizes.continueButton.height());
    // At H = 768 the limit is 628 and the row would end at 809, so the panel rises by 181, from
    // 284 to 103.
    if (rowBottom > limit)
        panelTop = std::max(0, panelTop - (rowBottom - limit));
    auto placeRow = [&](const QSize& button) {
        const int highest = panelTop + panelHeight + 2; // never over the panel
        // Matters once the panel is stopped at 0: at H = 600 the row's own place is 503, the limit
        // pulls it up to 438, and 381 is the highest allowed.
        const int top = std::max(highest, std::min(rowTop(panelTop, button), limit - button.height()));
        return top;
    };
    p.panel = QRect(panelLeft, panelTop, panelWidth, panelHeight);
    p.update = QRect(panelLeft, placeRow(sizes.update), sizes.update.width(), sizes.update.height());
    p.continueButton = QRect(panelLeft + sizes.update.width() + 20, placeRow(sizes.continueButton),
                             sizes.continueButton.width(), sizes.continueButton.height());
    return p;
}

int UpdateWidening(int captionLength) {
    if (captionLength >= 12)
        return 8;
    if (captionLength >= 8)
        return 5;
    return 0;
}

} // namespace SorvanLayout
