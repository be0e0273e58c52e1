#pragma once

#include "calibrator/measure/LuminanceWindow.h"
#include "calibrator/measure/MeasureDialog.h"

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

// The calibration measuring window, full-screen on the measured display: when it is created it gives the current
// display the correction object its recipe needs and picks the recipe by sensor type, ambient, luminance and
// gray-balance mode; FinishCreateSelf loads the recipe's list for the run mode and plays the first step at once.
// It carries the luminance controls the luminance-targeting runs drive (a bar with target and current value, the
// check and Update buttons). At the end of the run the Continue button, captioned to finish, closes it.
class CalibrateDialog : public MeasureDialog, public LuminanceWindow {
    Q_OBJECT
public:
    explicit CalibrateDialog(QWidget* parent = nullptr);
    ~CalibrateDialog() override;

    void FinishCreateSelf(int64_t runMode) override;

    // Which recipe the window chose (its class name), for the windows that report it.
    const char* RecipeName() const { return mRecipeName; }

    // LuminanceWindow
    void HideCheckButton() override;
    void ShowCheckButton() override;
    void SetCheckButtonBlack() override;
    void SetCheckButtonWhite() override;
    void HideLuminanceBar() override;
    void ShowLuminanceBar() override;
    void HideUpdateLuminance() override;
    void ShowUpdateLuminance() override;
    void SetIcon(int64_t icon) override;
    void SetLevelDisplay(double value, int64_t which) override;
    void UpdateLuminance() override;

    void m_CheckBlackWhite_Action();
    void m_Update_Action();

    QPushButton* m_CheckBlackWhite = nullptr;
    QPushButton* m_Update = nullptr;
    QProgressBar* mLuminanceBar = nullptr;
    QLabel* mLuminanceText = nullptr;
    double mLevelTarget = 0.0;
    double mLevelCurrent = 0.0;

private:
    void Event_Open();

    const char* mRecipeName = "";
};
