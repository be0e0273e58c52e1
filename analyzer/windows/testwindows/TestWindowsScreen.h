#pragma once

#include "analyzer/measurements/steps/TestScreen.h"

#include <QRect>

// The shared test windows on the display under test (patch, target, progress, placement and setting prompts, the
// uniformity prompts and results window), as the measuring tests drive them. The program sets the measured display
// and the patch window's shown-hook.
class TestWindowsScreen : public TestScreen {
public:
    void ShowTarget() override;
    void CloseTarget() override;
    void HideTarget() override;
    bool PlaceSensor() override;
    void ShowPatch() override;
    void PaintPatch(const QColor& colour) override;
    void HidePatch() override;
    void ShowCheckerboard() override;
    void ShowGrid() override;
    void LightCell(int cell, const QColor& colour) override;
    bool PlaceSensorOnCell(int cell) override;
    void ReviewGrid(const std::array<double, 9>& luminance, const std::array<double, 9>& differences, int percentage,
                    const QString& text) override;
    void ShowProgress(std::function<void()> onCancel, std::shared_ptr<RunToken> token) override;
    void HideProgress() override;
    bool AskSetting(const QString& text) override;
    bool AskSettingOrCancel(const QString& text) override;

private:
    // The display the grid's patch window covers, as it was shown: the prompts and the results window go there.
    QRect mGridArea;
};
