#pragma once

#include <QObject>

#include <cstdint>

class CoreSampleDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The bottom block that the full-screen measuring windows share: the progress bar, the headline and message lines
// below it, the Cancel button that becomes Finish when the run completes, the blink of the finished state and the
// completion sound. The window keeps its own controls and places them; this object drives them.
//
// While the run goes on the button cancels it. When the run completes the headline reads "Measuring Completed", the
// line below asks the user to remove the sensor, the button reads "Finish", is the default button and has the focus,
// both lines and the (full) progress bar blink every 500 ms, and the sound plays once. The first press of the button
// is the only one that counts: Finish closes the window with the result of the run (1), Cancel ends it with 2.
class MeasuringWindowFinish : public QObject {
    Q_OBJECT
public:
    static constexpr int kBlinkPeriodMs = 500;
    // The blink timer's period as the window builds it, before the opening sets kBlinkPeriodMs.
    static constexpr int kDesignPeriodMs = 1000;

    MeasuringWindowFinish(CoreSampleDialog& window, QLabel* headline, QLabel* line, QProgressBar* bar,
                          QPushButton* cancel);

    // The window's opening: blink timer stopped at 500 ms, headline "Measuring…" shown, the line emptied and
    // hidden, the button captioned "Cancel".
    void Open();
    // The progress bar shown or hidden.
    void ToggleProgressBar(bool show);
    // The bar's value (held to 0..100), repainted at once; an error while repainting is discarded.
    void UpdateProgressBar(int64_t percent);
    // The finished state (texts, caption, default button, focus, blink, sound). The line is placed 2 points below
    // the headline.
    void Complete();
    // One blink: the headline, the line and the bar swap their visibility.
    void Blink();
    // The button's action: nothing after the first press; then finish (caption "Finish") or cancel.
    void CancelPressed();
    // True once Complete has run.
    bool Completed() const { return mCompleted; }

    QTimer* TimerFinishClue() const { return mTimer; }

private:
    CoreSampleDialog& mWindow;
    QLabel* mHeadline;
    QLabel* mLine;
    QProgressBar* mBar;
    QPushButton* mCancel;
    QTimer* mTimer;
    bool mCompleted = false;
};
