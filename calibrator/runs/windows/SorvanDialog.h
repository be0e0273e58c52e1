#pragma once

#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/runs/SorvanReadouts.h"
#include "calibrator/runs/SorvanView.h"
#include "plugins/lutrix/XYZColor.h"

class Lutrix;

#include <QRect>

#include <array>
#include <cstdint>
#include <memory>

class MeasuringWindowFinish;
class Patch;
class QLabel;
class QPainter;
class QProgressBar;
class QPushButton;
class Sorvan;

// The pre-adjustment window, full screen on the display being adjusted. It plays the run Sorvan: while the step
// timer measures white, black and the primaries it shows "Measuring…", the progress bar and Cancel; at the
// adjustment stage (timer stopped) it shows the readout panel with the target and the measured white and the
// channel-balance chart, the RGB-slider instruction, and Update (the default button: Return takes a reading),
// Continue and Cancel. Continue ends with 1, Cancel (or Escape) with 2, a failed measuring step with its code. A
// pre-adjustment that does not end with 1 leaves the display with the video LUT it had before (loaded
// from its profile when that LUT could not be kept).
//
// The window opens on the display it is handed, which its job has given the gray correction object for the run
// (the job takes the previous object back when the run does not end with 1), and creates its run.
class SorvanDialog : public CoreSampleDialog, public SorvanView {
    Q_OBJECT
public:
    explicit SorvanDialog(std::shared_ptr<Lutrix> display, QWidget* parent = nullptr);
    ~SorvanDialog() override;

    // A luminance target the room light's recommendation set (before FinishCreateSelf): while the display's target
    // is still that value, the readout panel says so under the brightness readouts, and the panel grows to hold it.
    void SetRecommendedLuminance(const SorvanReadouts::RecommendedLuminance& taken) { mRecommended = taken; }
    void FinishCreateSelf(const SharedRunContext& context, int64_t runMode) override;
    void EndDialog(int64_t code) override;

    // --- the stages ---
    // Continue focused, enabled and the default button; Cancel not the default.
    void SetButtons();
    // Update and the readout panel hidden; Continue the default button.
    void HideUpdateButton();
    // The adjustment stage: instructions, the readout panel, Cancel, Continue (enabled now) and Update, the
    // default button, with the focus.
    void ShowUpdateButton();
    // One reading of the white through the run (Update's action).
    void OnUpdate();
    void OnMeasurementTimer() { OnUpdate(); }
    bool AtAdjustmentStage() const { return mAdjusting; }

    // --- the run's readouts (SorvanView) ---
    void ShowAdjustmentStage() override { ShowUpdateButton(); }
    void ShowReadouts(double difference, const XYZColor& white, const XYZColor& red, const XYZColor& green,
                      const XYZColor& blue, const XYZColor& target) override;
    void ShowTarget(int64_t kelvinCode, const XYZColor& white, double luminance) override {
        DisplayTarget(kelvinCode, white, luminance);
    }

    // --- readouts ---
    void DisplayCurrentReading(const XYZColor& white);
    void DisplayDelta(double difference);
    void DisplayTarget(int64_t kelvinCode, const XYZColor& white, double luminance);
    void SetCurrentWhite(const XYZColor& white) { mWhiteColor = white; }
    void SetPhosphors(const XYZColor& red, const XYZColor& green, const XYZColor& blue);
    void SetTargetWhite(const XYZColor& white) { mTargetWhite = white; }
    void SetWithinTolerance(double difference);
    void RepaintChart();
    // The balance that the chart shows now (NaN entries: no column), computed as the chart paints.
    std::array<double, 3> Balance() const;

    // Places the controls from the window's width and height (see SorvanLayout); changes no visibility.
    void PositionControlsOnThisDevice();
    // The chart's paint handler.
    void Canvas1_Paint(QPainter& g, int width, int height);

    // --- handlers ---
    void ID_Cancel_Action();
    void ID_Update_Action() { OnUpdate(); }
    void ID_Continue_Action();

    // --- events of the base window ---
    void ToggleProgressBar(bool show) override;
    void UpdateProgressBar(int64_t percent) override;

    // --- controls ---
    Patch* Patch1() const { return m_Patch1; }
    QWidget* GraphicCanvas() const { return m_GraphicCanvas; }
    QLabel* IDC_Pre_Target() const { return m_IDC_Pre_Target; }
    QLabel* IDC_PRE_Current() const { return m_IDC_PRE_Current; }
    QLabel* IDC_PRE_Delta() const { return m_IDC_PRE_Delta; }
    QLabel* StaticText10() const { return m_StaticText10; }
    QLabel* StaticText12() const { return m_StaticText12; }
    QLabel* IDC_PRE_TargetK() const { return m_IDC_PRE_TargetK; }
    QLabel* IDC_PRE_CurrentK() const { return m_IDC_PRE_CurrentK; }
    QLabel* StaticText13() const { return m_StaticText13; }
    QLabel* IDC_PRE_TargetL() const { return m_IDC_PRE_TargetL; }
    QLabel* IDC_PRE_CurrentL() const { return m_IDC_PRE_CurrentL; }
    QLabel* TargetOrigin() const { return m_TargetOrigin; }
    QWidget* Canvas1() const { return m_Canvas1; }
    QLabel* StaticText14() const { return m_StaticText14; }
    QLabel* StaticText4() const { return m_StaticText4; }
    QLabel* StaticText11() const { return m_StaticText11; }
    QLabel* StaticText7() const { return m_StaticText7; }
    QLabel* StaticText9() const { return m_StaticText9; }
    QLabel* StaticText3() const { return m_StaticText3; }
    QLabel* StaticText2() const { return m_StaticText2; }
    QPushButton* ID_Cancel() const { return m_ID_Cancel; }
    QProgressBar* DProgressBar1() const { return m_DProgressBar1; }
    QPushButton* ID_Update() const { return m_ID_Update; }
    QLabel* FinishMsg2() const { return m_FinishMsg2; }
    QLabel* FinishMsg1() const { return m_FinishMsg1; }
    QPushButton* ID_Continue() const { return m_ID_Continue; }
    QLabel* FinishMsg3() const { return m_FinishMsg3; }

    Sorvan* Run() const { return mRun; }

    // --- state ---
    XYZColor mScaledRed{}, mScaledGrn{}, mScaledBlu{};
    XYZColor mTargetWhite{};
    XYZColor mWhiteColor{};
    QRect mToleranceRect;
    int64_t mWithinTolerance = -1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void Event_Open(const std::shared_ptr<Lutrix>& display);
    // When the run could not keep the LUT of before, the display's LUT is loaded from its profile.
    void ReloadLUTIfNotKept();

    Patch* m_Patch1 = nullptr;
    QWidget* m_GraphicCanvas = nullptr;
    QLabel* m_IDC_Pre_Target = nullptr;
    QLabel* m_IDC_PRE_Current = nullptr;
    QLabel* m_IDC_PRE_Delta = nullptr;
    QLabel* m_StaticText10 = nullptr;
    QLabel* m_StaticText12 = nullptr;
    QLabel* m_IDC_PRE_TargetK = nullptr;
    QLabel* m_IDC_PRE_CurrentK = nullptr;
    QLabel* m_StaticText13 = nullptr;
    QLabel* m_IDC_PRE_TargetL = nullptr;
    QLabel* m_IDC_PRE_CurrentL = nullptr;
    QLabel* m_TargetOrigin = nullptr;
    QWidget* m_Canvas1 = nullptr;
    QLabel* m_StaticText14 = nullptr;
    QLabel* m_StaticText4 = nullptr;
    QLabel* m_StaticText11 = nullptr;
    QLabel* m_StaticText7 = nullptr;
    QLabel* m_StaticText9 = nullptr;
    QLabel* m_StaticText3 = nullptr;
    QLabel* m_StaticText2 = nullptr;
    QPushButton* m_ID_Cancel = nullptr;
    QProgressBar* m_DProgressBar1 = nullptr;
    QPushButton* m_ID_Update = nullptr;
    QLabel* m_FinishMsg2 = nullptr;
    QLabel* m_FinishMsg1 = nullptr;
    QPushButton* m_ID_Continue = nullptr;
    QLabel* m_FinishMsg3 = nullptr;

    // The shared bottom block: headline, message line, progress bar and the once-only Cancel.
    MeasuringWindowFinish* mFinish = nullptr;
    bool mAdjusting = false;
    bool mPlacing = false;
    bool mRunSetUp = false;
    Sorvan* mRun = nullptr; // the run the window made, held in mSampler
    SorvanReadouts::RecommendedLuminance mRecommended;
};
