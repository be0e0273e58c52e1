/*
 * Builds the full-screen window of a profiling or validation run, hands its controls to the base
 * dialog and creates the run from the design. The constructor makes the controls and the
 * completion helper, sizes the window to the display, and only then places the controls and calls
 * makeRun. FinishCreateSelf starts the run; from then on progress and completion events are
 * forwarded to mFinish, which handles the finished state. The run in mSampler is dropped when
 * DoModal returns with the dialog ended.
 */
#include "calibrator/runs/windows/CorrectedRunDialog.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/runs/windows/MeasuringWindowFinish.h"
#include "calibrator/runs/windows/ProfileWindowLayout.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/Patch.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Takes a packed 0xRRGGBB value: 0x123456 gives 18, 52, 86. Bits above the lower 24 are ignored.
QColor Rgb(uint32_t colour) { return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

void SetTextColour(QLabel* label, uint32_t colour) { ::SetTextColour(label, Rgb(colour)); }

void SetBackground(QWidget* w, uint32_t colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Rgb(colour));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* window, const QString& text, int pointSize, bool wrap, uint32_t colour) {
    auto* label = new QLabel(text, window);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(wrap);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(false);
    SetTextColour(label, colour);
    return label;
}

QPushButton* MakeButton(QWidget* window, const QString& caption) {
    auto* button = new QPushButton(caption, window);
    // Neither button is the default or the cancel button: Return acts only once Finish has become the default.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// The order is fixed: CreateControls makes mFinish and the widgets, which Event_Open then uses
// without checking. If either step throws, no window results, and the controls already made are
// deleted with their parent.
CorrectedRunDialog::CorrectedRunDialog(Design design, std::shared_ptr<Lutrix> display, QWidget* parent)
    : CoreSampleDialog(parent), mDesign(std::move(design)) {
    Layout();
    CreateControls();
    Event_Open(display);
}

CorrectedRunDialog::~CorrectedRunDialog() = default;

void CorrectedRunDialog::Layout() {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setSizeGripEnabled(false);
    resize(1020, 730);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowTitle(QString());
    SetBackground(this, 0xFFFFFF);
}

void CorrectedRunDialog::CreateControls() {
    // Shifts the starting tops only. PositionControlsOnThisDevice replaces these geometries during
    // the opening, so they do not decide the final layout.
    const int lower = mDesign.startOffset;
    for (Control control : mDesign.order) {
        switch (control) {
        case Control::Patch1:
            mPatch1 = new Patch(this);
            mPatch1->setObjectName(QStringLiteral("Patch1"));
            mPatch1->setGeometry(41, 29, 700, 450);
            mPatch1->SetType(0);
            mPatch1->SetColor(0, 0, 0);
            mPatch1->SetMessage(QString());
            mPatch1->setFocusPolicy(Qt::NoFocus);
            break;
        case Control::ID_Continue:
            mContinue = MakeButton(this, Tolva3_10_Strings::IDS_Continue());
            mContinue->setObjectName(QStringLiteral("ID_Continue"));
            mContinue->setGeometry(772, 665 + lower, 128, 22);
            mContinue->setVisible(false);
            connect(mContinue, &QPushButton::clicked, this, &CorrectedRunDialog::ID_Continue_Action);
            break;
        case Control::ID_Cancel:
            // Its action is the bottom block's (MeasuringWindowFinish connects it).
            mCancel = MakeButton(this, DialogStrings::IDS_Cancel());
            mCancel->setObjectName(QStringLiteral("ID_Cancel"));
            mCancel->setGeometry(772, 618 + lower, 128, 22);
            break;
        case Control::FinishMsg2:
            mFinishMsg2 = MakeLabel(this, Tolva3_10_Strings::IDS_Remove_Sensor(), 14, true, 0xFFFFFF);
            mFinishMsg2->setObjectName(QStringLiteral("FinishMsg2"));
            mFinishMsg2->setGeometry(0, 680 + lower, 760, 42);
            mFinishMsg2->setVisible(false);
            break;
        case Control::FinishMsg1:
            mFinishMsg1 = MakeLabel(this, Tolva3_10_Strings::IDS_Measuring_Completed(), 16, false, 0x000000);
            mFinishMsg1->setObjectName(QStringLiteral("FinishMsg1"));
            mFinishMsg1->setGeometry(0, 654 + lower, 760, 24);
            mFinishMsg1->setVisible(false);
            break;
        case Control::DProgressBar1:
            mBar = new QProgressBar(this);
            mBar->setObjectName(QStringLiteral("DProgressBar1"));
            mBar->setGeometry(171, 622 + lower, 559, 20);
            mBar->setRange(0, 100);
            mBar->setValue(0);
            mBar->setFocusPolicy(Qt::NoFocus);
            break;
        case Control::TimerFinishClue:
            // Made with the bottom block below, running at 1000 ms until the opening stops it.
            break;
        }
    }
    // A widget left out of the design's order has a null pointer and is caught here, before
    // mFinish and the later steps use it. TimerFinishClue may be left out, because the timer comes
    // with mFinish.
    if (!mPatch1 || !mContinue || !mCancel || !mFinishMsg1 || !mFinishMsg2 || !mBar)
        throw framework::NilObjectException(QStringLiteral("CorrectedRunDialog: a control is missing"));
    // Takes four of the controls, so it comes after the loop. The window is its QObject parent and
    // deletes it, which is why the destructor does nothing for it.
    mFinish = new MeasuringWindowFinish(*this, mFinishMsg1, mFinishMsg2, mBar, mCancel);
    mFinish->TimerFinishClue()->start();
    setTabOrder(mContinue, mCancel);
}

QTimer* CorrectedRunDialog::TimerFinishClue() const { return mFinish->TimerFinishClue(); }

void CorrectedRunDialog::Event_Open(const std::shared_ptr<Lutrix>& display) {
    mFinish->Open(); // blink timer stopped at 500 ms, Cancel captioned, the second line hidden
    setWindowTitle(Utils::GetApplicationName(false));
    // Replaces the headline that Open has just set, so it must stay after that call.
    mFinishMsg1->setText(Tolva3_10_Strings::IDS_STAT_C_MeasuringDisplay());
    mFinishMsg1->setVisible(true);
    mFinishMsg2->setVisible(false);

    // The window opens on the display its job hands it, which has its gray correction object for the run; the run's
    // context comes from the same job.
    if (!display)
        throw framework::NilObjectException(QStringLiteral("CorrectedRunDialog: no current display"));
    Utils::PositionWindowOnThisDevice(this, display->GetMonitorHandle(), Utils::ePlacement::FullScreen);
    // Reads width() and height(), so the window must already have its full-screen size; otherwise
    // the controls would be laid out for the 1020 x 730 set in Layout.
    PositionControlsOnThisDevice();
    SetBackground(this, kBackground);

    mPatch = mPatch1;
    mMessage = mFinishMsg2;
    m_OK = mContinue;
    m_Cancel = mCancel;
    mPatch1->UpdateNSColorSpace();

    // The run is made last, once the controls and the base's pointers are in place. makeRun must
    // hold a function: calling an empty std::function throws std::bad_function_call.
    mSampler = mDesign.makeRun();
}

void CorrectedRunDialog::PositionControlsOnThisDevice() {
    const ProfileWindowLayout l = ProfileWindowLayout::Place(width(), height(), mDesign.margin);
    mPatch1->setGeometry(l.patch);
    SetTextColour(mFinishMsg1, 0x000000);
    SetTextColour(mFinishMsg2, 0x000000);
    KeepReadableOverThePatch({mFinishMsg1, mFinishMsg2});
    // Drawn over the patch; the patch starts at the window's origin, so the positions are the window's.
    for (QWidget* w : {static_cast<QWidget*>(mFinishMsg1), static_cast<QWidget*>(mFinishMsg2),
                       static_cast<QWidget*>(mCancel), static_cast<QWidget*>(mContinue), static_cast<QWidget*>(mBar)}) {
        // setParent hides a widget, so its state is saved first and restored after. isHidden is
        // used because isVisible would be false for every control while the window itself is not
        // yet shown.
        const bool hidden = w->isHidden();
        w->setParent(mPatch1);
        w->setVisible(!hidden);
    }
    // Geometry is relative to the parent and setParent moves a widget to the origin, so the final
    // rectangles are set after the loop.
    mBar->setGeometry(l.progressBar);
    mCancel->setGeometry(l.cancel);
    mFinishMsg1->setGeometry(l.headline);
    mFinishMsg2->setGeometry(l.secondLine);
    mContinue->setGeometry(l.continueButton);
}

void CorrectedRunDialog::FinishCreateSelf(const SharedRunContext& context, int64_t runMode) {
    // The base gets the context and mode first, because OnOK then plays the first step, by the
    // same call that a press of Continue makes.
    CoreSampleDialog::FinishCreateSelf(context, runMode);
    OnOK();
}

int64_t CorrectedRunDialog::DoModal() {
    // The result is kept before the run is released, so the caller gets it unchanged. While
    // Ended() is false the run stays in mSampler.
    const int64_t result = CoreSampleDialog::DoModal();
    if (Ended())
        Event_Close();
    return result;
}

void CorrectedRunDialog::Event_Close() { mSampler.reset(); }

void CorrectedRunDialog::Completed() { mFinish->Complete(); }

void CorrectedRunDialog::ToggleProgressBar(bool show) { mFinish->ToggleProgressBar(show); }

void CorrectedRunDialog::UpdateProgressBar(int64_t percent) { mFinish->UpdateProgressBar(percent); }

void CorrectedRunDialog::ID_Continue_Action() { OnOK(); }

// Goes through the same guarded method as a click on the button, so a second call after the first
// has no effect.
void CorrectedRunDialog::ID_Cancel_Action() { mFinish->CancelPressed(); }

void CorrectedRunDialog::TimerFinishClue_Action() { mFinish->Blink(); }
