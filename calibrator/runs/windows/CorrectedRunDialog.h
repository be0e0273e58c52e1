#pragma once

#include "calibrator/measure/windows/CoreSampleDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Lutrix;
class MeasuringWindowFinish;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The full-screen measuring window of a run that measures through the loaded correction (profiling and
// validation; the two windows differ only in their run, the height of the bottom block and the order in which
// their controls are made). One patch covers the display; over its lower edge stand the progress bar, Cancel and
// two message lines (the run's messages on the second). The window opens on the display it is handed and makes its
// run; FinishCreateSelf plays the first step at once. At completion the window shows the finished state
// (MeasuringWindowFinish) until Finish, or Return, closes it with 1. The job that opens the window gives the display
// its gray correction object for the run and takes the previous one back when the run does not complete.
class CorrectedRunDialog : public CoreSampleDialog {
    Q_OBJECT
public:
    enum class Control { Patch1, ID_Continue, ID_Cancel, FinishMsg2, FinishMsg1, DProgressBar1, TimerFinishClue };

    struct Design {
        int margin;                 // the bottom block's margin above the window's lower edge
        int startOffset;            // added to the starting tops of the five lower controls
        std::vector<Control> order; // the order in which the controls are made
        std::function<std::unique_ptr<CoreSample>()> makeRun;
    };

    static constexpr uint32_t kBackground = 0x5B5B5B;

    CorrectedRunDialog(Design design, std::shared_ptr<Lutrix> display, QWidget* parent = nullptr);
    ~CorrectedRunDialog() override;

    void FinishCreateSelf(const SharedRunContext& context, int64_t runMode) override;
    int64_t DoModal() override;

    // Events of the base.
    void Completed() override;
    void ToggleProgressBar(bool show) override;
    void UpdateProgressBar(int64_t percent) override;

    // Control handlers.
    void ID_Continue_Action();
    void ID_Cancel_Action();
    void TimerFinishClue_Action();

    // Places the controls for the window's present size (the bottom block of ProfileWindowLayout).
    void PositionControlsOnThisDevice();

    // Accessors.
    class Patch* Patch1() const {
        return mPatch1;
    }
    QPushButton* ID_Continue() const { return mContinue; }
    QPushButton* ID_Cancel() const { return mCancel; }
    QLabel* FinishMsg1() const { return mFinishMsg1; }
    QLabel* FinishMsg2() const { return mFinishMsg2; }
    QProgressBar* DProgressBar1() const { return mBar; }
    QTimer* TimerFinishClue() const;

private:
    void Layout();
    void CreateControls();
    void Event_Open(const std::shared_ptr<Lutrix>& display);
    void Event_Close();

    Design mDesign;
    class Patch* mPatch1 = nullptr;
    QPushButton* mContinue = nullptr;
    QPushButton* mCancel = nullptr;
    QLabel* mFinishMsg1 = nullptr;
    QLabel* mFinishMsg2 = nullptr;
    QProgressBar* mBar = nullptr;
    MeasuringWindowFinish* mFinish = nullptr;
};
