/*
 * Lays out the controls that the base window's step logic drives and turns the two button presses
 * into calls on the run. Opening hands the run its context through the base class, spreads the
 * window over the measured display and plays one step. Further steps come from the base class's
 * timer or from Continue until the run reports completion, when mFinished turns that same button
 * from a step into a close.
 */
#include "calibrator/measure/windows/MeasureDialog.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/measure/CoreSample.h"
#include "common/controls/Patch.h"
#include "plugins/lutrix/Lutrix.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

MeasureDialog::MeasureDialog(std::unique_ptr<CoreSample> run, QWidget* parent) : CoreSampleDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    mPatch = new Patch(this);
    mPatch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(mPatch, 1);
    mMessage = new QLabel(this);
    mMessage->setAlignment(Qt::AlignCenter);
    mMessage->setVisible(false);
    layout->addWidget(mMessage);
    mProgress = new QProgressBar(this);
    mProgress->setRange(0, 100);
    layout->addWidget(mProgress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_Cancel = new QPushButton(tr("Cancel"), this);
    m_OK = new QPushButton(tr("Continue"), this);
    m_OK->setDefault(true);
    buttons->addWidget(m_Cancel);
    buttons->addWidget(m_OK);
    layout->addLayout(buttons);
    connect(m_Cancel, &QPushButton::clicked, this, &MeasureDialog::CancelPushed);
    connect(m_OK, &QPushButton::clicked, this, &MeasureDialog::ContinuePushed);
    mSampler = std::move(run);
}

void MeasureDialog::FinishCreateSelf(const SharedRunContext& context, int64_t runMode) {
    CoreSampleDialog::FinishCreateSelf(context, runMode);
    // The patch window covers the whole display that is measured.
    if (mRunDisplay)
        Utils::PositionWindowOnThisDevice(this, mRunDisplay->GetMonitorHandle(), Utils::ePlacement::FullScreen);
    // If the base class refused the run, the window has already ended and OnOK returns without a
    // step.
    OnOK();
}

void MeasureDialog::Completed() {
    mFinished = true;
    if (m_Cancel)
        m_Cancel->setVisible(false);
    if (m_OK) {
        m_OK->setText(tr("Done"));
        // DisableButtons may have hidden and disabled this button during the run; left so, the
        // finished window would offer no button to close it.
        m_OK->setEnabled(true);
        m_OK->setVisible(true);
    }
}

void MeasureDialog::ToggleProgressBar(bool show) { mProgress->setVisible(show); }

void MeasureDialog::UpdateProgressBar(int64_t percent) { mProgress->setValue(static_cast<int>(percent)); }

void MeasureDialog::CancelPushed() {
    if (m_isCanceling)
        return;
    // Set before OnCancel, so that a tick or colour change arriving during the cancel returns
    // early.
    m_isCanceling = true;
    OnCancel();
}

void MeasureDialog::ContinuePushed() {
    if (mFinished)
        OnCompleted();
    else
        OnOK();
}
