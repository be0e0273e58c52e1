#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

class RunToken;

// The test windows on the measured display as the worker tests drive them: the sensor mark with its placement
// prompt, the patch window with a plain patch over its whole area, the progress window with its Cancel button and
// the prompt that asks for a setting of the display's own menu. Every call is made on the main thread; the two
// prompts are modal and answer whether the user went on (OK or Measure) rather than closing them otherwise.
class TestScreen {
public:
    virtual ~TestScreen() = default;

    // The mark where the sensor goes, and the modal "place the sensor" prompt over it.
    virtual void ShowTarget() = 0;
    virtual void CloseTarget() = 0;
    virtual bool PlaceSensor() = 0;

    // The patch window in plain mode (no checkerboard, no uniformity grid or results); PaintPatch sets its colour
    // (device RGB, no colour management) and returns once it is painted and the sensor knows what it shows.
    virtual void ShowPatch() = 0;
    virtual void PaintPatch(const QColor& colour) = 0;
    virtual void HidePatch() = 0;

    // The progress window, painted at once; its Cancel button cancels the run's token, then calls onCancel when
    // the token was not cancelled before.
    virtual void ShowProgress(std::function<void()> onCancel, std::shared_ptr<RunToken> token) = 0;
    virtual void HideProgress() = 0;

    // The modal prompt asking the user to set the display as the text says, with its Measure button.
    virtual bool AskSetting(const QString& text) = 0;
};
