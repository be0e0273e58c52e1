#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <array>

class HelpRectangle;
class QCheckBox;
class QLabel;

// The before-you-begin page: four preparations for a calibration, each in a hint box (warm-up, lighting, the
// display's controls, the sensor's connection). Until the user has once gone on with all four ticked, each box
// carries a check box and Next needs all four; afterwards the check boxes never appear again ("followSteps").
class INF_Introduction : public WizardPage {
    Q_OBJECT
public:
    explicit INF_Introduction(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    // Fills hint box index (0-3) as ticked when its check box is ticked and shown, else as not ticked.
    void UpdateRect(int index);

    std::array<HelpRectangle*, 4> Rects{}; // WarmupRect, LightingRect, DisplayCtlsRect, PluginRect
    std::array<QCheckBox*, 4> CheckBox1{};
    QLabel* WarmupDesc = nullptr;
    QLabel* WarmupTitle = nullptr;
    QLabel* LightingDesc = nullptr;
    QLabel* LightingTitle = nullptr;
    QLabel* DisplayCtlsDesc1 = nullptr;
    QLabel* DisplayCtlsDesc2 = nullptr;
    QLabel* DisplayCtlsDesc3 = nullptr;
    QLabel* DisplayCtlsDesc4 = nullptr;
    QLabel* DisplayCtlsDesc2a = nullptr;
    QLabel* DisplayCtlsDesc3a = nullptr;
    QLabel* DisplayCtlsDesc4a = nullptr;
    QLabel* DisplayCtlsTitle = nullptr;
    QLabel* PluginDesc = nullptr;
    QLabel* PluginTitle = nullptr;
    HelpRectangle* learn_about = nullptr;
    QLabel* LearnCM = nullptr;
    QLabel* BeforeYouBegin = nullptr;
    QLabel* ScreenTitle = nullptr;

    bool fAdjustedLabelSize = false;
    bool fAdjustedItems = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
    // Fits the link to its text and the display-controls lines to theirs, each once in the page's life.
    void FitLabels();
    bool CheckBoxesShown() const;
    void Rect_MouseDown(int index);
};
