#include "calibrator/measure/windows/CoreSampleDialog.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/ReadingsLog.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/DialogStrings.h"
#include "common/controls/Patch.h"
#include "common/dialogs/KeyHandling.h"
#include "platform/framework/Clock.h"
#include "platform/framework/EventWait.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <exception>

namespace {
// One step of one measuring window at a time, program-wide.
bool sAllowDispatch = true;
int sTimerPeriodMs = 0;

std::function<void(CoreSampleDialog&)>& ModalHook() {
    static std::function<void(CoreSampleDialog&)> hook;
    return hook;
}

// Clears the re-entry guard for the length of a step and sets it back however the step ends.
class DispatchGuard {
public:
    DispatchGuard() { sAllowDispatch = false; }
    ~DispatchGuard() { sAllowDispatch = true; }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;
};

void ShowMainWindow(bool show) {
    if (App::mMainAppWindow)
        App::mMainAppWindow->setVisible(show);
}

// The application's menu bar: the main window's, once start-up has installed one.
QMenuBar* ApplicationMenuBar() {
    auto* main = qobject_cast<QMainWindow*>(App::mMainAppWindow.data());
    return main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
}
} // namespace

CoreSampleDialog::CoreSampleDialog(QWidget* parent) : QDialog(parent) {
    // No menu is at hand while a measuring window exists: a menu command cannot change the display mid-run.
    if (QMenuBar* bar = ApplicationMenuBar(); bar && !bar->isHidden())
        bar->hide();
    mMsg = 0;
    setWindowFlag(Qt::FramelessWindowHint, true);
}

void CoreSampleDialog::ShowMenuBar() {
    if (QMenuBar* bar = ApplicationMenuBar(); bar && bar->isHidden())
        bar->show();
}

CoreSampleDialog::~CoreSampleDialog() { Destructor(); }

void CoreSampleDialog::Destructor() {
    StopRepeating();
    ShowMenuBar();
    // A window that goes away while its run is unfinished leaves the display as it found it.
    if (!mEnded && mMsg != 1)
        RestoreAfterFailure();
}

bool CoreSampleDialog::Event_CancelClose(bool quitting) {
    (void)quitting;
    ShowMenuBar();
    return false;
}

bool CoreSampleDialog::Event_KeyDown(const QString& key) { return KeyHandling::ProcessKeyDown(this, key); }

void CoreSampleDialog::keyPressEvent(QKeyEvent* event) {
    if (Event_KeyDown(framework::KeyText(event)))
        return;
    // A key no marked button answered keeps the dialog's meaning: Escape goes to reject, that is to Cancel.
    QDialog::keyPressEvent(event);
}

void CoreSampleDialog::reject() {
    // Escape and the window system's close go to the cancel button, so the run is cancelled the normal way.
    if (m_Cancel && m_Cancel->isVisibleTo(this) && m_Cancel->isEnabled())
        m_Cancel->click();
}

void CoreSampleDialog::closeEvent(QCloseEvent* event) {
    // A close request from the window system (its close button, a close key, a close message) is a press of the
    // window's own button: Cancel while the run goes on (the run ends and the display gets its LUT of before the run
    // back), Finish once it has completed. A window without that button ends the same way by itself.
    if (!mEnded && !m_isCanceling && m_Cancel && m_Cancel->isEnabled())
        m_Cancel->click();
    if (!mEnded) {
        m_isCanceling = true;
        if (mMsg == 1)
            OnCompleted();
        else
            EndDialog(2);
    }
    Event_CancelClose(false);
    // Ended, the window is hidden and the close is accepted; the modal loop returns with the run's result.
    event->accept();
}

void CoreSampleDialog::CompletedCycle() { Completed(); }

void CoreSampleDialog::DisableButtons() {
    if (m_Cancel) {
        m_Cancel->setEnabled(true);
        m_Cancel->setVisible(true);
        m_Cancel->setFocus();
    }
    if (m_OK) {
        m_OK->setEnabled(false);
        m_OK->setVisible(false);
    }
}

void CoreSampleDialog::EnableButtons() {
    if (m_OK) {
        m_OK->setEnabled(true);
        m_OK->setVisible(true);
        m_OK->setFocus();
    }
}

int64_t CoreSampleDialog::DoModal() {
    // A run that already ended while it was set up (its first step failed) is not shown.
    if (mEnded)
        return mMsg;
    const int64_t before = mMsg;
    mMsg = 0;
    if (before == 1)
        mMsg = 1;
    mInModal = true;
    if (ModalHook())
        ModalHook()(*this);
    else
        exec();
    mInModal = false;
    return mMsg;
}

void CoreSampleDialog::CloseWindow() {
    mEnded = true;
    if (isVisible())
        done(0);
    else
        hide();
    ShowMainWindow(true);
    ShowMenuBar();
}

void CoreSampleDialog::RestoreAfterFailure() {
    if (mSampler)
        mSampler->RestoreOriginalLUT();
}

void CoreSampleDialog::EndDialog(int64_t code) {
    if (mEnded)
        return;
    mMsg = code;
    if (code == 1)
        return;
    StopRepeating();
    RestoreAfterFailure();
    CloseWindow();
}

void CoreSampleDialog::FinishCreateSelf(const SharedRunContext& context, int64_t runMode) {
    mRunDisplay = context.display;
    mRunSensor = context.sensor;
    mRunClock = context.clock ? context.clock : framework::CurrentClock();
    Utils::PositionWindowOnThisDevice(this, mRunDisplay ? mRunDisplay->GetMonitorHandle() : 0, 1);
    ReadingsLog::BeginRun();
    if (mSampler) {
        if (mRunDisplay && mRunSensor) {
            mSampler->FinishCreateSelf(RunContext{*mRunDisplay, *mRunSensor, this, *mRunClock}, runMode);
        } else {
            // Refused as a step that reached an absent object would be: the error shown, the run ended.
            const QString what = mRunDisplay ? QStringLiteral("CoreSample: no sensor")
                                             : QStringLiteral("CoreSample: no current display");
            Utils::DisplayError(what, 0, "CoreSampleDialog", "FinishCreateSelf", false, 6);
            EndDialog(CoreSample::kErrStepFailed);
        }
    }
    if (mPatch)
        mPatch->setAutoFillBackground(false);
}

void CoreSampleDialog::HideProgressBar() { ToggleProgressBar(false); }
void CoreSampleDialog::ShowProgressBar() { ToggleProgressBar(true); }
void CoreSampleDialog::ProgressBarUpdate(int64_t percent) { UpdateProgressBar(percent); }

void CoreSampleDialog::OnCancel() {
    StopRepeating();
    EndDialog(2);
}

void CoreSampleDialog::OnCompleted() {
    StopRepeating();
    CloseWindow();
}

int64_t CoreSampleDialog::DispatchStep(int64_t& done, const char* where) {
    try {
        return mSampler->Dispatch(done);
    } catch (const std::exception& e) {
        StopRepeating();
        Utils::DisplayError(QString::fromUtf8(e.what()), 0, "CoreSampleDialog", where, false, 6);
        return CoreSample::kErrStepFailed;
    }
}

bool CoreSampleDialog::RunAsStep(const std::function<void()>& action) {
    if (!sAllowDispatch)
        return false;
    DispatchGuard guard;
    action();
    return true;
}

void CoreSampleDialog::OnOK() {
    if (!mSampler || mEnded)
        return;
    int64_t done = 0;
    int64_t status = 0;
    if (!RunAsStep([&] { status = DispatchStep(done, "OnOK"); }))
        return;
    if (status == 0 && done == 1) {
        StopRepeating();
        EndDialog(1);
    } else if (status != 0) {
        // The error keeps its code: a step run from here fails the same way as on a tick.
        EndDialog(status);
    }
}

void CoreSampleDialog::OnTimer() {
    if (m_isCanceling || mEnded)
        return;
    QCoreApplication::processEvents();
    if (!sAllowDispatch || m_isCanceling || mEnded || !mSampler)
        return;
    int64_t done = 0;
    int64_t status = 0;
    {
        DispatchGuard guard;
        status = DispatchStep(done, "OnTimer");
        if (mInternalCount == 0) {
            ShowMainWindow(false);
        }
        ++mInternalCount;
    }
    if (status == 0 && done == 1) {
        StopRepeating();
        EndDialog(1);
    } else if (status != 0) {
        StopRepeating();
        EndDialog(status);
    }
}

void CoreSampleDialog::PerformAction() { OnTimer(); }

void CoreSampleDialog::SetColor(uint32_t colour) {
    if (m_isCanceling)
        return;
    const int64_t red = (colour >> 16) & 0xFF;
    const int64_t green = (colour >> 8) & 0xFF;
    const int64_t blue = colour & 0xFF;
    if (mRunSensor)
        mRunSensor->SetColor(red, green, blue);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue)));
    setPalette(pal);
    if (mPatch) {
        mPatch->SetType(0);
        mPatch->SetColor(red, green, blue);
        mPatch->Redraw();
    }
    const QColor text = TextColourOver(pal.color(QPalette::Window));
    for (QLabel* label : mTextsOverPatch)
        if (label)
            SetTextColour(label, text);
    framework::AllowEventsFor(2);
}

void CoreSampleDialog::KeepReadableOverThePatch(std::initializer_list<QLabel*> labels) {
    mTextsOverPatch.assign(labels.begin(), labels.end());
}

QColor TextColourOver(const QColor& ground) { return ground.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black); }

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void CoreSampleDialog::SetMessage(const QString& text) {
    if (!mMessage)
        return;
    if (mMessage->text().isEmpty() && text.isEmpty())
        return;
    if (!mMessage->isVisible())
        mMessage->setVisible(true);
    mMessage->setText(text);
    mMessage->update();
}

void CoreSampleDialog::ShowHideMouse() {
    if (mPatch)
        mPatch->ShowHideMouse();
}

void CoreSampleDialog::ShowFailure(const RunFailure& failure) {
    if (failure.form == RunFailure::Form::MessageBox)
        framework::ShowMessageBox(failure.text);
    else
        Utils::DisplayError(failure.text, failure.code, failure.where, failure.name, false,
                            Utils::ePlacement::SecondaryWindow);
}

bool CoreSampleDialog::Ask(const RunQuestion& question) {
    const uint32_t mainDisplay = 0;
    return App::AskOKCancel(question.text, DialogStrings::IDS_NO(), DialogStrings::IDS_YES(), question.dontShowAgainKey,
                            1, mainDisplay, 1) == 1;
}

void CoreSampleDialog::StartRepeating() {
    mInternalCount = 0;
    if (mTimer)
        return;
    mTimer = new QTimer(this);
    mTimer->setInterval(sTimerPeriodMs > 0 ? sTimerPeriodMs : kTimerPeriodMs);
    mTimer->setSingleShot(false);
    connect(mTimer, &QTimer::timeout, this, &CoreSampleDialog::PerformAction);
    mTimer->start();
}

void CoreSampleDialog::StopRepeating() {
    Utils::CursorShow(false);
    if (mTimer) {
        mTimer->stop();
        mTimer->deleteLater();
        mTimer = nullptr;
    }
}

int CoreSampleDialog::TimerInterval() const { return mTimer ? mTimer->interval() : 0; }

void CoreSampleDialog::SetTimerPeriodForTests(int milliseconds) { sTimerPeriodMs = milliseconds; }

bool CoreSampleDialog::StepInProgress() { return !sAllowDispatch; }

void CoreSampleDialog::SetModalHook(std::function<void(CoreSampleDialog&)> hook) { ModalHook() = std::move(hook); }
