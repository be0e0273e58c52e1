#pragma once

#include "analyzer/measurements/steps/TestScreen.h"

// The shared test windows on the display under test (patch, target, progress, placement and setting prompts), as
// the worker tests drive them. The program sets the measured display and the patch window's shown-hook.
class TestWindowsScreen : public TestScreen {
public:
    void ShowTarget() override;
    void CloseTarget() override;
    bool PlaceSensor() override;
    void ShowPatch() override;
    void PaintPatch(const QColor& colour) override;
    void HidePatch() override;
    void ShowProgress(std::function<void()> onCancel, std::shared_ptr<RunToken> token) override;
    void HideProgress() override;
    bool AskSetting(const QString& text) override;
};
