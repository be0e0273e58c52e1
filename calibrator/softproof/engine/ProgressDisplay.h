#pragma once

#include "calibrator/softproof/engine/ImageRead.h"

#include <cstdint>
#include <functional>

namespace softproof {

// The soft-proof window's reading progress: the bar that stands in for the image name during a long read, how
// often it is redrawn, and the preview's visibility around the read. The window draws the state it holds; the
// wait lets the event loop run so the bar reaches the screen while the read blocks the user-interface thread.
class ProgressDisplay : public ReadProgress {
public:
    struct Controls {
        // Waits that many ticks (1/60 s) while events are served.
        std::function<void(int64_t ticks)> allowEventsFor;
        // Repaints the bar and its label at once.
        std::function<void()> repaintBar;
        // Redraws the preview canvas's rectangle, erasing its background first.
        std::function<void()> redrawPreview;
    };

    explicit ProgressDisplay(Controls controls = {}) : mControls(std::move(controls)) {}

    // Prepares the bar: maximum, value 0. A positive increment (with a positive maximum) becomes the amount that
    // accumulates between redraws; otherwise the last one stays (0 at first: every step redraws).
    void ProgressSetMax(int64_t maximum, int64_t increment, int64_t unused = 0);
    // Shows the bar in place of the image name and lets events run for 10 ticks so it is drawn.
    void ProgressShow();
    // Advances the bar; redraws it (after 5 ticks of events) once the increment has accumulated or the maximum is
    // reached. True when this step reached the maximum.
    bool ProgressIncrementBy(int64_t amount);
    // Hides the bar and shows the image name again.
    void ProgressHide();
    // Shows or hides the preview canvas; nothing when it already is as asked.
    void SetPreviewVisibility(bool visible, bool redraw);

    // The readers' side: a bar of max bands, redrawn at every band.
    void Show(int64_t max) override;
    void Increment() override { ProgressIncrementBy(1); }
    void Hide() override { ProgressHide(); }

    bool BarVisible() const { return mBarVisible; }
    bool ImageNameVisible() const { return !mBarVisible; }
    bool PreviewVisible() const { return mPreviewVisible; }
    double Value() const { return mValue; }
    int64_t Maximum() const { return fProgressMax; }
    int Redraws() const { return mRedraws; }

private:
    Controls mControls;
    int64_t fProgressMax = 0;
    int64_t fProgressIncr = 0;
    int64_t fProgressWell = 0;
    double mValue = 0;
    bool mBarVisible = false;
    bool mPreviewVisible = true;
    int mRedraws = 0;
};

} // namespace softproof
