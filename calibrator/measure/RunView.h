#pragma once

#include <QString>

#include <cstdint>

class LuminanceWindow;

// What a measuring run asks of the window it runs in: the patch, the message, the buttons, the step timer, the
// progress bar and the end. The measuring windows implement it; a run holds it, never the window itself, and runs
// without one (tests) when none is handed in.
class RunView {
public:
    virtual ~RunView() = default;

    // Shows the patch in that colour (0xRRGGBB) and has the sensor read it.
    virtual void SetColor(uint32_t colour) = 0;
    virtual void SetMessage(const QString& text) = 0;
    // The buttons while measuring (Cancel alone) and when the user is to go on (OK back).
    virtual void DisableButtons() = 0;
    virtual void EnableButtons() = 0;
    // The step timer that plays the run's steps.
    virtual void StartRepeating() = 0;
    virtual void StopRepeating() = 0;
    virtual void ProgressBarUpdate(int64_t percent) = 0;
    virtual void ShowProgressBar() = 0;
    virtual void HideProgressBar() = 0;
    // Hides the mouse pointer over the patch while it is read.
    virtual void ShowHideMouse() = 0;
    // The run has played its finish step.
    virtual void CompletedCycle() = 0;
    // Ends the window with the run's result: 1 completed, 2 cancelled, any other value an error code.
    virtual void EndDialog(int64_t code) = 0;
    // The luminance controls, when the window offers them.
    virtual LuminanceWindow* LuminanceControls() { return nullptr; }
};
