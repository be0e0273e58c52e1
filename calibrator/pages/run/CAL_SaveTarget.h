#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QHash>

#include <cstdint>

class HelpRectangle;
class QLabel;
class TargetCreatedControl;
class TargetSaveControl;

// The save-target page of the matching track: names and saves the common target set on the previous page as a
// target file, then confirms where it went. Next stays disabled until the target has been saved for the current
// display. Leaving the page forward ends that matching run's save, so a later run saves its own new target.
class CAL_SaveTarget : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;

    explicit CAL_SaveTarget(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    void TargetSaveControl1_OnSave();
    // Whether this matching run's target has been saved while the display was current.
    static bool IsTargetSaved(uint32_t displayHandle);

    // By display handle: the target was saved on this page, in the present matching run, with that display current.
    static QHash<uint32_t, bool> isTargetSaved;

    QLabel* ScreenTitle = nullptr;
    QLabel* StaticText2 = nullptr;
    HelpRectangle* Rectangle3 = nullptr;
    HelpRectangle* CongratulationsRectangle = nullptr;
    TargetCreatedControl* TargetCreatedControl1 = nullptr;
    HelpRectangle* Rectangle4 = nullptr;
    TargetSaveControl* TargetSaveControl1 = nullptr;

private:
    void SetNextEnabled(bool enabled);
};
