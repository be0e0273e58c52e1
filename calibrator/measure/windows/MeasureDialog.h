#pragma once

#include "calibrator/measure/windows/CoreSampleDialog.h"

#include <memory>

class QProgressBar;

// A plain measuring window: the patch fills the measured display, with a message line, a progress bar and the
// Continue and Cancel buttons below it. It plays whatever run it is given; Cancel cancels the run, and at the end
// the window shows its finish state until Continue (now captioned to finish) closes it.
class MeasureDialog : public CoreSampleDialog {
    Q_OBJECT
public:
    // Takes the run; FinishCreateSelf(context, runMode) then loads it and plays its first step.
    explicit MeasureDialog(std::unique_ptr<CoreSample> run, QWidget* parent = nullptr);

    void FinishCreateSelf(const SharedRunContext& context, int64_t runMode) override;
    void Completed() override;
    void ToggleProgressBar(bool show) override;
    void UpdateProgressBar(int64_t percent) override;

    QProgressBar* mProgress = nullptr;
    bool mFinished = false;

private:
    void CancelPushed();
    void ContinuePushed();
};
