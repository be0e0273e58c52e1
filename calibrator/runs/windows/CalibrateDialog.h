#pragma once

#include "calibrator/measure/LuminanceWindow.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"

#include <cstdint>
#include <memory>

class CBarDisplay;
class CoreSample;
class Lutrix;
class MeasuringWindowFinish;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The calibration measuring window. When it is created it covers the display being calibrated (full screen), places
// its controls for that size and takes the recipe its job chose (RecipeChoice, by the sensor type and the display's
// ambient, luminance and gray-balance modes, once the job has given the display a fresh correction object);
// FinishCreateSelf starts the run.
//
// During the luminance phases of a run it shows the adjustment panel: the readout of target and current luminance,
// the bar gauge, Update (one reading per press; nothing measures on its own), the black/white check button and
// Continue, which plays the run's next step. A reading that fails is reported and ends the run with its code: it is
// never shown or used as a luminance. When the run completes the patch goes, "Measuring Completed" blinks with the
// full progress bar, the sound plays and Finish closes the window with result 1.
class CalibrateDialog : public CoreSampleDialog, public LuminanceWindow {
    Q_OBJECT
public:
    LuminanceWindow* LuminanceControls() override { return this; }
    CalibrateDialog(std::shared_ptr<Lutrix> display, std::unique_ptr<CoreSample> recipe, QWidget* parent = nullptr);
    ~CalibrateDialog() override;

    void FinishCreateSelf(const SharedRunContext& context, int64_t runMode) override;

    // Events of the measuring window.
    void Completed() override;
    void ToggleProgressBar(bool show) override;
    void UpdateProgressBar(int64_t percent) override;

    // A press at (x, y) in window coordinates: on the disabled Continue button (edges included) while the brightness
    // step shows it, it shows, 250 ms later, the hint to press Update first, and answers true; anywhere else, and
    // where the button stood once it is hidden, false.
    bool Event_MouseDown(int x, int y);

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
    // mode 1: the target, which sets the gauge's range; any other mode: a reading, which may widen it.
    void SetLevelDisplay(double value, int64_t mode) override;
    void UpdateLuminance() override;

    void ShowHideLuminanceBar(bool show);
    // One reading through the run, shown on the panel; enables Continue.
    void OnUpdateLuminance();
    void OnMeasurementTimer();

    void ID_Update_Action();
    void m_CheckBlackWhite_Action();
    void ID_Continue_Action();

    // The finished state's blink timer.
    QTimer* TimerFinishClue() const;

    // Controls, in creation order (the patch is gone once the run has completed).
    Patch* Patch1 = nullptr;
    QLabel* FinishMsg1 = nullptr;
    QLabel* FinishMsg2 = nullptr;
    QLabel* m_CurVal = nullptr;
    CBarDisplay* m_BarDisplay = nullptr;
    QPushButton* ID_Update = nullptr;
    QPushButton* m_CheckBlackWhite = nullptr;
    QPushButton* ID_Continue = nullptr;
    QLabel* UpdateMsg = nullptr;
    QPushButton* ID_Cancel = nullptr;
    QProgressBar* DProgressBar1 = nullptr;
    MeasuringWindowFinish* mFinish = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void Event_Open(const std::shared_ptr<Lutrix>& display, std::unique_ptr<CoreSample> recipe);
    void PositionControlsOnThisDevice();
    // The controls that live on the patch while it is shown.
    QList<QWidget*> PatchChildren() const;
    // The display of the run, as its job handed it (FinishCreateSelf); raises before that.
    Lutrix& RunDisplay() const;
};
