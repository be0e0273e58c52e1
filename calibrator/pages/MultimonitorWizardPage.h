#pragma once

// The wizard pages that embed the display choice: the control calls its owner page back after every handled change
// of its menu.
class MultimonitorWizardPage {
public:
    virtual ~MultimonitorWizardPage() = default;
    virtual void OnMonitorSelectPopupChange() = 0;
};
