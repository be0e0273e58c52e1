#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class RunToken;

// The test windows on the measured display as the measuring tests drive them: the sensor mark with its placement
// prompt, the patch window (a plain patch over its whole area, a 3 x 3 checkerboard, or one cell of the 3 x 3
// uniformity grid and then the grid's results), the progress window with its Cancel button and the prompt that
// asks for a setting of the display's own controls. Every call is made on the main thread; the prompts are modal
// and answer whether the user went on (OK or Measure).
class TestScreen {
public:
    virtual ~TestScreen() = default;

    // The mark where the sensor goes, and the modal "place the sensor" prompt over it.
    virtual void ShowTarget() = 0;
    virtual void CloseTarget() = 0;
    // Hidden, the mark stays open for the next test.
    virtual void HideTarget() = 0;
    virtual bool PlaceSensor() = 0;

    // The patch window in plain mode (no checkerboard, no uniformity grid or results); PaintPatch sets its colour
    // (device RGB, no colour management) and returns once it is painted and the sensor knows what it shows.
    virtual void ShowPatch() = 0;
    virtual void PaintPatch(const QColor& colour) = 0;
    // Hides the patch window, if open, and leaves it in plain mode for the next test.
    virtual void HidePatch() = 0;
    // The patch window as a 3 x 3 checkerboard: corners and centre in the patch colour (black until PaintPatch),
    // the other cells black or white against it.
    virtual void ShowCheckerboard() = 0;

    // The patch window in grid mode: black but for one cell of the 3 x 3 grid (numbered row by row from the top
    // left). LightCell lights that cell in the colour, painted at once; PaintPatch then sets the lit cell's colour.
    virtual void ShowGrid() = 0;
    virtual void LightCell(int cell, const QColor& colour) = 0;
    // The modal prompt beside the cell asking for the sensor on it: false only for its Cancel.
    virtual bool PlaceSensorOnCell(int cell) = 0;
    // The grid's results at one grey level: each cell's luminance and its difference from the centre (percent),
    // and the level's percentage of full drive, painted at once; then the modal results window with the text over
    // them, until its Next.
    virtual void ReviewGrid(const std::array<double, 9>& luminance, const std::array<double, 9>& differences,
                            int percentage, const QString& text) = 0;

    // The progress window, painted at once; its Cancel button cancels the run's token, then calls onCancel when
    // the token was not cancelled before.
    virtual void ShowProgress(std::function<void()> onCancel, std::shared_ptr<RunToken> token) = 0;
    virtual void HideProgress() = 0;

    // The modal prompt asking the user to set the display as the text says, with its Measure button; true for
    // Measure. AskSettingOrCancel adds a Cancel button, and there the prompt's frame closes it as Cancel does.
    virtual bool AskSetting(const QString& text) = 0;
    virtual bool AskSettingOrCancel(const QString& text) = 0;
};
