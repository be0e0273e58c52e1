#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <array>
#include <cstdint>

class HelpRectangle;
class PageCanvas;
class QLabel;
class QPushButton;

// The page of the display-matching track that measures the maximum white luminance of the chosen displays, one at
// a time: each activation makes the first chosen display that is still unmeasured current and moves the main
// window onto it; Measure runs the white-point measurement on it with its gray balance, room light and luminance
// target switched off, keeps the measured maximum and leaves the display showing the table it showed before, and a
// completed run moves on by itself.
class CAL_MeasureBrightness : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kMessages = 6;

    explicit CAL_MeasureBrightness(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    // One white-point run on the current display; the result of the run (1 completed).
    int64_t Measure();
    // The per-display lines stay empty and their heading hidden.
    void SetDisplayMessages();

    QLabel* ScreenTitle = nullptr;
    QLabel* BeforeYouBegin = nullptr;
    HelpRectangle* Rectangle1 = nullptr;
    PageCanvas* Canvas2 = nullptr;
    QLabel* Message = nullptr;
    QPushButton* MeasureButton = nullptr;
    HelpRectangle* Rectangle2 = nullptr;
    QLabel* Message1 = nullptr;
    QLabel* Message2 = nullptr;
    HelpRectangle* RectangleMessages = nullptr;
    std::array<QLabel*, kMessages> DisplayMessage{};

private:
    void SetNextEnabled(bool enabled);
};
