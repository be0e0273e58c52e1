#pragma once

#include "calibrator/pages/MultimonitorWizardPage.h"
#include "calibrator/wizard/WizardPage.h"
#include "plugins/lutrix/DisplayKinds.h"

#include <array>
#include <cstdint>

class HelpRectangle;
class PageCanvas;
class QLabel;
class QRadioButton;
class SelectMonitorControl;

// The display-type page: three framed choices, Desktop (an LCD), Laptop and Projector (a fourth, CRT, exists
// hidden). Arrival shows the type stored in the display object; the forward step stores the chosen type, writes
// the type's target defaults when the type changed (always in program mode 0) and saves the display's record
// marked for a full calibration. Next without a choice beeps and, a moment later, asks for one.
class TGT_MonitorType : public WizardPage, public MultimonitorWizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;
    // The choice index of each monitor type code and back (the codes 2 and 3 swap places).
    static int64_t IndexOfType(lutrix::MonitorType type);

    explicit TGT_MonitorType(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    bool IsMonitorChanged() override;
    // Another display was picked in the page's display chooser: the stored type of that display is shown.
    void OnMonitorSelectPopupChange() override;

    // The layout step of the opening: CRT hidden, the three visible frames grown by a third and stacked, their
    // controls centred in them; the LCD choice labelled Desktop.
    void TamsinLayout();
    void selectCurrentRect();
    void SelectRect(int64_t index);
    void UnselectRects(int64_t spare);
    // The target defaults of the current display's stored type (DisplayTypeDefaults) in the program mode.
    void SetDefaults();

    void m_monitorTypeRect_MouseDown(int64_t index);
    void m_MonitorType_Action(int64_t index);

    QLabel* ScreenTitle = nullptr;
    std::array<HelpRectangle*, 4> m_monitorTypeRect{};
    std::array<QRadioButton*, 4> m_MonitorType{};
    PageCanvas* LCDIcon = nullptr;
    QLabel* LCDMonitorTypeText = nullptr;
    PageCanvas* CRTIcon = nullptr;
    QLabel* CRTMonitorTypeText = nullptr;
    PageCanvas* LaptopIcon = nullptr;
    QLabel* LapTopText = nullptr;
    PageCanvas* ProjectorIcon = nullptr;
    QLabel* ProjectorText = nullptr;
    QLabel* BeforeYouBegin = nullptr;
    QWidget* Line1 = nullptr;
    HelpRectangle* m_SelectDisplayRect = nullptr;
    // The display chooser. The page keeps it hidden (the display is chosen on the display-choice page).
    SelectMonitorControl* m_selectMonitorControl = nullptr;
    QLabel* StaticText1 = nullptr;

private:
    void CreateControls();
    void CentreIn(QWidget* control, const HelpRectangle* frame);
};
