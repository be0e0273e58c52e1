#pragma once

#include <cstdint>

// The luminance controls of the calibration window, as the luminance-targeting runs drive them while the user turns
// the display's own brightness, contrast or backlight control. The calibration window implements this next to its
// measuring-window base; a run reaches it through its view (RunView::LuminanceControls) and leaves the controls
// alone when its window does not offer them.
class LuminanceWindow {
public:
    virtual ~LuminanceWindow() = default;

    virtual void HideCheckButton() = 0;
    virtual void ShowCheckButton() = 0;
    // Caption "Check Black" / "Check White".
    virtual void SetCheckButtonBlack() = 0;
    virtual void SetCheckButtonWhite() = 0;
    virtual void HideLuminanceBar() = 0;
    virtual void ShowLuminanceBar() = 0;
    virtual void HideUpdateLuminance() = 0;
    virtual void ShowUpdateLuminance() = 0;
    // 0 no phase, 1 black, 2 white by the brightness control, 3 white by the contrast control.
    virtual void SetIcon(int64_t icon) = 0;
    // which 1: the bar's target; any other value: the current value.
    virtual void SetLevelDisplay(double value, int64_t which) = 0;
    // Presses the Update button in code (a fresh reading through the run's MeasureLuminance).
    virtual void UpdateLuminance() = 0;
};
