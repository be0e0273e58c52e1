#pragma once

#include "calibrator/pages/MultimonitorWizardPage.h"
#include "calibrator/wizard/WizardPage.h"

class HelpRectangle;
class QLabel;
class SelectMonitorControl;

// The display choice, shown when several displays are attached: the display chosen here becomes the current display
// that the following pages describe and calibrate, and the main window moves onto it.
class TGT_Monitor : public WizardPage, public MultimonitorWizardPage {
    Q_OBJECT
public:
    explicit TGT_Monitor(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    bool IsMonitorChanged() override;
    void OnMonitorSelectPopupChange() override {}

    QLabel* ScreenTitle = nullptr;
    QLabel* BeforeYouBegin = nullptr;
    HelpRectangle* m_SelectDisplayRect = nullptr;
    SelectMonitorControl* m_selectMonitorControl = nullptr;
    QLabel* StaticText1 = nullptr;

    // More than one display was attached at the last arrival.
    bool multipleMonitors = false;

private:
    void m_selectMonitorControl_Open();
};
