/*
 * Runs the bottom block of a measuring window: headline, second line, progress bar and the button
 * that is Cancel during the run and Finish after it. The window calls Open before a run to reset
 * the texts and stop the timer; Complete switches to the finished state, starts the blinking and
 * plays the sound. The button's caption carries that state from Complete to CancelPressed.
 * Controls passed as null are skipped.
 */
#include "calibrator/runs/windows/MeasuringWindowFinish.h"

#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/runs/CompletionSound.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "common/controls/Patch.h"

#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

// The colour the label stands on: the patch's colour over a patch, else the window's ground.
QColor GroundBehind(const QLabel* label) {
    // The parent decides the answer, so a label gets the patch's colour only after it has been
    // made the patch's child.
    const QWidget* under = label->parentWidget();
    if (const auto* patch = qobject_cast<const Patch*>(under))
        return QColor(int(patch->mRed), int(patch->mGrn), int(patch->mBlu));
    return under ? under->palette().color(QPalette::Window) : label->palette().color(QPalette::Window);
}

} // namespace

MeasuringWindowFinish::MeasuringWindowFinish(CoreSampleDialog& window, QLabel* headline, QLabel* line,
                                             QProgressBar* bar, QPushButton* cancel)
    : QObject(&window), mWindow(window), mHeadline(headline), mLine(line), mBar(bar), mCancel(cancel),
      mTimer(new QTimer(&window)) {
    mTimer->setInterval(kDesignPeriodMs);
    mTimer->setSingleShot(false);
    connect(mTimer, &QTimer::timeout, this, &MeasuringWindowFinish::Blink);
    if (mCancel)
        connect(mCancel, &QPushButton::clicked, this, &MeasuringWindowFinish::CancelPressed);
}

void MeasuringWindowFinish::Open() {
    mTimer->stop();
    mTimer->setInterval(kBlinkPeriodMs);
    if (mHeadline) {
        mHeadline->setText(Tolva3_10_WizardStrings::IDS_CAL_Measuring());
        mHeadline->setVisible(true);
    }
    if (mLine) {
        mLine->clear();
        mLine->setVisible(false);
    }
    if (mCancel)
        mCancel->setText(DialogStrings::IDS_Cancel());
}

void MeasuringWindowFinish::ToggleProgressBar(bool show) {
    if (mBar)
        mBar->setVisible(show);
}

void MeasuringWindowFinish::UpdateProgressBar(int64_t percent) {
    if (!mBar)
        return;
    try {
        // Clamping is done in 64 bits before the cast, so 250 shows as 100 and -5 as 0. repaint
        // draws at once instead of waiting for the event loop.
        mBar->setValue(int(std::clamp<int64_t>(percent, 0, 100)));
        mBar->repaint();
    } catch (const std::exception&) {
        // The run goes on whatever the bar does.
    }
}

void MeasuringWindowFinish::Complete() {
    mCompleted = true;
    // The texts stand on the colour of the last patch measured (black after a run that ends on black): they take
    // black or white, whichever stands out from it.
    for (QLabel* label : {mHeadline, mLine})
        if (label)
            SetTextColour(label, TextColourOver(GroundBehind(label)));
    if (mHeadline) {
        mHeadline->setText(Tolva3_10_Strings::IDS_Measuring_Completed());
        mHeadline->setVisible(true);
    }
    if (mLine) {
        mLine->setText(Tolva3_10_Strings::IDS_Remove_Sensor());
        if (mHeadline)
            mLine->move(mLine->x(), mHeadline->y() + mHeadline->height() + 2);
        mLine->setVisible(true);
    }
    if (mCancel) {
        mCancel->setText(DialogStrings::IDS_Finish());
        mCancel->setVisible(true);
        mCancel->setEnabled(true);
        mCancel->setDefault(true);
        mCancel->setFocus();
    }
    mTimer->start();
    CompletionSound::Play();
}

void MeasuringWindowFinish::Blink() {
    // Each widget flips its own hidden flag, so they blink in step only when they start alike. Two
    // ticks make one full cycle.
    for (QWidget* w : {static_cast<QWidget*>(mHeadline), static_cast<QWidget*>(mLine), static_cast<QWidget*>(mBar)})
        if (w)
            w->setHidden(!w->isHidden());
}

void MeasuringWindowFinish::CancelPressed() {
    if (mWindow.m_isCanceling)
        return;
    // Set before the window is told, so a press that arrives during OnCompleted or OnCancel is
    // ignored.
    mWindow.m_isCanceling = true;
    mTimer->stop();
    // The caption is the test for a completed run: any text other than Finish, or no button, takes
    // the cancel path.
    if (mCancel && mCancel->text() == DialogStrings::IDS_Finish())
        mWindow.OnCompleted();
    else
        mWindow.OnCancel();
}
