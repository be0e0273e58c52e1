#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <array>

class HelpRectangle;
class PageCanvas;
class QLabel;
class QRadioButton;

// The wizard's first page in program mode 2: calibrate the displays, or soft-proof images for printers and mobile
// devices. The choice is kept in the preference "SoftproofAtStartup", from which the route takes the next page.
class INF_SoftProofWorkflow : public WizardPage {
    Q_OBJECT
public:
    explicit INF_SoftProofWorkflow(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

    // Shows choice index (0 calibrate, 1 soft proofing) as chosen, and every other choice as not chosen.
    void SelectRect(int index);
    void UnselectRects(int index);

    // The language corrections of the soft-proof choice's title and description.
    void AdjustForLanguage(const QString& language);

    std::array<HelpRectangle*, 2> AttachmentRect{};
    std::array<QRadioButton*, 2> AttachmentRadio{};
    QLabel* CalibrateMyMonitorsText = nullptr;
    PageCanvas* CalibrateMonitorIcon = nullptr;
    QLabel* CalibrateMyMonitorsText1 = nullptr;
    QLabel* SoftProofingText = nullptr;
    PageCanvas* SoftProofIcon = nullptr;
    QLabel* SoftProofingText1 = nullptr;
    QLabel* BeforeYouBegin = nullptr;
    QLabel* ScreenTitle = nullptr;

private:
    void Event_Open();
    void Choose(int index);
};
