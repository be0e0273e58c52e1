#pragma once

#include <QString>

#include <cstdint>

class LuminanceWindow;

// A failure a run reports to its user: the code, where it arose (the run's class and operation, as the error dialog
// names the place) and the text, shown in the error dialog or, for the video-LUT routines' failures, in a plain
// message box with the text alone.
struct RunFailure {
    enum class Form { ErrorDialog, MessageBox };
    int64_t code = 0;
    QString where;
    QString name;
    QString text;
    Form form = Form::ErrorDialog;
    bool operator==(const RunFailure&) const = default;
};

// A question a run asks its user before it goes on: the code the run ends with when the answer is No, where it is
// asked, the text, and the preference key of its don't-show-again box.
struct RunQuestion {
    int64_t code = 0;
    QString where;
    QString name;
    QString text;
    QString dontShowAgainKey;
    bool operator==(const RunQuestion&) const = default;
};

// What a measuring run asks of the window it runs in: the patch, the message, the buttons, the step timer, the
// progress bar, its failures and questions, and the end. The measuring windows implement it; a run holds it, never
// the window itself, and runs without one (tests) when none is handed in.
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
    // Shows the failure to the user and returns when it has been seen. A view that shows nothing ignores it.
    virtual void ShowFailure(const RunFailure& failure) { (void)failure; }
    // Asks the question; true when the user answers Yes (go on). A view that asks nothing goes on.
    virtual bool Ask(const RunQuestion& question) {
        (void)question;
        return true;
    }
    // The luminance controls, when the window offers them.
    virtual LuminanceWindow* LuminanceControls() { return nullptr; }
};
