#pragma once

// A page that hosts a display chooser and is told when the user picked another display (the current display has
// already been changed then).
class MultimonitorWizardPage {
public:
    virtual ~MultimonitorWizardPage() = default;
    virtual void OnMonitorSelectPopupChange() = 0;
};
