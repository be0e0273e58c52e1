/*
 * Keeps a progress bar's state and calls optional callbacks to wait and repaint. Steps gather in
 * fProgressWell and move into mValue only when a redraw is due. ProgressSetMax clears both, so it
 * comes before the steps of a new run.
 */
#include "calibrator/softproof/engine/ProgressDisplay.h"

namespace softproof {

void ProgressDisplay::ProgressSetMax(int64_t maximum, int64_t increment, int64_t) {
    fProgressMax = maximum;
    mValue = 0;
    if (maximum > 0 && increment > 0)
        fProgressIncr = increment;
    fProgressWell = 0;
}

void ProgressDisplay::ProgressShow() {
    mBarVisible = true;
    if (mControls.repaintBar)
        mControls.repaintBar();
    if (mControls.allowEventsFor)
        mControls.allowEventsFor(10);
}

bool ProgressDisplay::ProgressIncrementBy(int64_t amount) {
    bool reached = false;
    fProgressWell += amount;
    const int64_t target = static_cast<int64_t>(mValue) + fProgressWell;
    // With increment 10 and maximum 25, steps of 4 redraw at 12 and 24; the next reaches 28,
    // redraws early and returns true.
    if (fProgressWell >= fProgressIncr || target >= fProgressMax) {
        mValue = static_cast<double>(target);
        if (mControls.allowEventsFor)
            mControls.allowEventsFor(5);
        ++mRedraws;
        if (mControls.repaintBar)
            mControls.repaintBar();
        reached = target >= fProgressMax;
        fProgressWell = 0;
    }
    return reached;
}

void ProgressDisplay::ProgressHide() { mBarVisible = false; }

void ProgressDisplay::SetPreviewVisibility(bool visible, bool redraw) {
    if (mPreviewVisible == visible)
        return;
    mPreviewVisible = visible;
    if (redraw && mControls.redrawPreview)
        mControls.redrawPreview();
}

void ProgressDisplay::Show(int64_t max) {
    // For a positive max, -max fails the increment test, so an earlier increment stays in force.
    ProgressSetMax(max, -max, 1);
    ProgressShow();
}

} // namespace softproof
