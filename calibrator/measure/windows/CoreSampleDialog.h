#pragma once

#include "calibrator/measure/RunContext.h"
#include "calibrator/measure/RunView.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace framework {
class Clock;
}
class CoreSample;
class Lutrix;
class Patch;
class Probex;
class QLabel;
class QPushButton;
class QTimer;

// The modal window in which a measuring run takes place, and the run's view (RunView). It owns the run and the step
// timer that plays the run's step list: one step at once (OnOK), then one Dispatch per tick of a repeating 300 ms
// timer. Its result (mMsg, returned by DoModal): 1 completed, 2 cancelled, any other value the error code of the step
// that failed.
//
// The window itself has no controls: a subclass lays out its patch, message label and buttons and stores them,
// with its run, in mSampler, mPatch, mMessage, m_OK and m_Cancel when it opens.
//
// FinishCreateSelf binds the run to the display, sensor and clock the opening job hands it and to the view, and holds
// them until the window goes; without a display or a sensor the run is refused there (kErrStepFailed) and never
// steps.
// When the run is cancelled or fails, the display's video LUT as it was when the run started is loaded back.
class CoreSampleDialog : public QDialog, public RunView {
    Q_OBJECT
public:
    static constexpr int kTimerPeriodMs = 300;

    explicit CoreSampleDialog(QWidget* parent = nullptr);
    ~CoreSampleDialog() override;

    // --- operations ---
    virtual bool Event_CancelClose(bool quitting);
    virtual bool Event_KeyDown(const QString& key);
    void CompletedCycle() override;
    virtual void Destructor();
    void DisableButtons() override;
    virtual int64_t DoModal();
    void EnableButtons() override;
    void EndDialog(int64_t code) override;
    virtual void FinishCreateSelf(const SharedRunContext& context, int64_t runMode);
    void HideProgressBar() override;
    virtual void OnCancel();
    virtual void OnCompleted();
    // One step at once (the first step, Continue), as RunAsStep: nothing while a step is in progress.
    virtual void OnOK();
    virtual void OnTimer();
    virtual void PerformAction();
    void ProgressBarUpdate(int64_t percent) override;
    // colour is 0xRRGGBB.
    void SetColor(uint32_t colour) override;
    void SetMessage(const QString& text) override;
    void ShowHideMouse() override;
    // The run's failure in the error dialog (placed on the current display) or in a plain message box.
    void ShowFailure(const RunFailure& failure) override;
    // The run's question in the program's message box: No and Yes (the default), its don't-show-again box, on the
    // main display; Yes, or the box ticked before, goes on.
    bool Ask(const RunQuestion& question) override;
    void ShowProgressBar() override;
    void StartRepeating() override;
    void StopRepeating() override;

    // --- events raised to the subclass ---
    virtual void Completed() {}
    virtual void ToggleProgressBar(bool show) { (void)show; }
    virtual void UpdateProgressBar(int64_t percent) { (void)percent; }

    // --- additions ---
    bool TimerRunning() const { return mTimer != nullptr; }
    int TimerInterval() const;
    // The period of every step timer created from now on (tests run whole recipes with a short period); 0
    // restores kTimerPeriodMs.
    static void SetTimerPeriodForTests(int milliseconds);
    // True while a step of some measuring window is in progress (the program-wide re-entry guard is false).
    static bool StepInProgress();
    // Runs what a press of the user's does to the run (Continue, which plays one step at once, Update, the check
    // button) as one step: with the re-entry guard held, so that no tick steps meanwhile, and not at all while a step
    // is in progress. A step lets events run while a patch settles or a reading is taken, and a button that the step
    // has just shown can be pressed then; played there, the press would run the next code inside the step that loads
    // it and leave the run a code ahead of its window. Returns whether it ran.
    static bool RunAsStep(const std::function<void()>& action);
    // The window shows itself modally through this hook when one is set (tests drive the run and answer).
    static void SetModalHook(std::function<void(CoreSampleDialog&)> hook);
    // Whether the window has ended (EndDialog with a code other than 1, or OnCompleted).
    bool Ended() const { return mEnded; }

    // --- fields ---
    // What the run's context refers to, held for as long as the run: declared before it, so they outlive it.
    std::shared_ptr<Lutrix> mRunDisplay;
    std::shared_ptr<Probex> mRunSensor;
    std::shared_ptr<framework::Clock> mRunClock;
    std::unique_ptr<CoreSample> mSampler;
    QTimer* mTimer = nullptr; // child of the window while it runs
    int64_t mMsg = 0;
    int64_t mInternalCount = 0;
    bool m_isCanceling = false;
    Patch* mPatch = nullptr; // children of the window, laid out by the subclass
    QLabel* mMessage = nullptr;
    QPushButton* m_OK = nullptr;
    QPushButton* m_Cancel = nullptr;

    // Labels the subclass draws over the patch in black: at each patch colour (SetColor) they take black or white,
    // whichever stands out from it, so that "Measuring…" stays readable over the dark patches.
    void KeepReadableOverThePatch(std::initializer_list<QLabel*> labels);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    std::vector<QPointer<QLabel>> mTextsOverPatch;

    // One Dispatch of the run. A step that throws stops the timer, shows what it threw (from where, OnOK or OnTimer)
    // and fails with kErrStepFailed.
    int64_t DispatchStep(int64_t& done, const char* where);
    // Loads back the display's LUT of before the run when the run ends without completing.
    void RestoreAfterFailure();
    void CloseWindow();
    // Shows the application's menu bar again when it is hidden.
    static void ShowMenuBar();

    bool mEnded = false;
    bool mInModal = false;
};

// Black or white, whichever stands out from a text's ground.
QColor TextColourOver(const QColor& ground);
// The text colour of a label drawn over a measuring window's patch.
void SetTextColour(QLabel* label, const QColor& colour);
