#include "calibrator/runs/windows/CalibrateDialog.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/TargetReached.h"
#include "calibrator/runs/windows/CalibrateDialogLayout.h"
#include "calibrator/runs/windows/MeasuringWindowFinish.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "common/controls/CBarDisplay.h"
#include "common/controls/Patch.h"
#include "common/dialogs/OKCancelDialog.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/LocaleForms.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>
#include <exception>

namespace {

// Continue starts enabled within the brightness step's window of the white target.
constexpr double kContinueTolerance = targetreached::kLuminanceWindow;
// The gauge's half range when the target rule gives none (white targets under 40 cd/m2, a zero black target).
constexpr double kMinHalfRangeFraction = 0.25;
constexpr double kMinHalfRangeWhite = 1.0, kMinHalfRangeBlack = 0.05;

QLabel* MakeLabel(QWidget* parent, const QRect& at, int pointSize, Qt::Alignment alignment, const QColor& text) {
    auto* label = new QLabel(parent);
    label->setGeometry(at);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, text);
    label->setPalette(pal);
    label->setVisible(false);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QRect& at, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(at);
    button->setAutoDefault(false);
    button->setVisible(false);
    return button;
}

} // namespace

CalibrateDialog::CalibrateDialog(std::shared_ptr<Lutrix> display, std::unique_ptr<CoreSample> recipe, QWidget* parent)
    : CoreSampleDialog(parent) {
    Layout();
    CreateControls();
    Event_Open(display, std::move(recipe));
}

CalibrateDialog::~CalibrateDialog() = default;

void CalibrateDialog::Layout() {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setSizeGripEnabled(false);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(999, 677);
    setWindowTitle(QStringLiteral("Backdrop"));
    setAutoFillBackground(false);
}

void CalibrateDialog::CreateControls() {
    Patch1 = new Patch(this);
    Patch1->setGeometry(14, 14, 700, 450);
    Patch1->SetColor(0, 0, 0);
    Patch1->SetType(0);
    Patch1->SetMessage(QString());
    Patch1->setFocusPolicy(Qt::NoFocus);
    FinishMsg1 = MakeLabel(this, QRect(185, 519, 500, 24), 16, Qt::AlignCenter, Qt::black);
    FinishMsg1->setText(Tolva3_10_Strings::IDS_Measuring_Completed());
    FinishMsg2 = MakeLabel(this, QRect(185, 555, 500, 105), 16, Qt::AlignCenter, Qt::white);
    FinishMsg2->setText(Tolva3_10_Strings::IDS_Remove_Sensor());
    m_CurVal = MakeLabel(this, QRect(776, 14, 225, 55), 14, Qt::AlignLeft | Qt::AlignTop, Qt::black);
    m_CurVal->setText(QStringLiteral("Target: 90.0 cd/m^2\nCurrent: 86.9 cd/m^2"));
    m_BarDisplay = new CBarDisplay(this);
    m_BarDisplay->setGeometry(776, 81, 225, 25);
    m_BarDisplay->backColor = QColor(0x00, 0x00, 0x00);
    m_BarDisplay->borderColor = QColor(0x7D, 0x7D, 0x7D);
    m_BarDisplay->setFocusPolicy(Qt::NoFocus);
    m_BarDisplay->setVisible(false);
    ID_Update = MakeButton(this, QRect(823, 176, 128, 22), Tolva3_10_Strings::IDS_Update());
    connect(ID_Update, &QPushButton::clicked, this, &CalibrateDialog::ID_Update_Action);
    m_CheckBlackWhite = MakeButton(this, QRect(734, 709, 128, 22), Tolva3_10_Strings::IDS_CheckWhite());
    connect(m_CheckBlackWhite, &QPushButton::clicked, this, &CalibrateDialog::m_CheckBlackWhite_Action);
    ID_Continue = MakeButton(this, QRect(851, 604, 128, 22), Tolva3_10_Strings::IDS_Continue());
    connect(ID_Continue, &QPushButton::clicked, this, &CalibrateDialog::ID_Continue_Action);
    ID_Continue->installEventFilter(this);
    UpdateMsg = MakeLabel(this, QRect(776, 118, 223, 46), 14, Qt::AlignCenter, Qt::white);
    UpdateMsg->setText(Tolva3_10_WizardStrings::IDS_CAL_ClickUpdate());
    ID_Cancel = MakeButton(this, QRect(557, 480, 128, 22), DialogStrings::IDS_Cancel());
    ID_Cancel->setVisible(true);
    DProgressBar1 = new QProgressBar(this);
    DProgressBar1->setGeometry(185, 480, 339, 20);
    DProgressBar1->setRange(0, 100);
    DProgressBar1->setValue(0);
    DProgressBar1->setTextVisible(false);
    // The bottom block (blink timer TimerFinishClue, Cancel becoming Finish, the sound) is the shared one; the
    // button's action is its CancelPressed.
    mFinish = new MeasuringWindowFinish(*this, FinishMsg1, FinishMsg2, DProgressBar1, ID_Cancel);

    setTabOrder(ID_Cancel, m_CheckBlackWhite);
    setTabOrder(m_CheckBlackWhite, ID_Update);
    setTabOrder(ID_Update, ID_Continue);
}

QTimer* CalibrateDialog::TimerFinishClue() const { return mFinish->TimerFinishClue(); }

void CalibrateDialog::Event_Open(const std::shared_ptr<Lutrix>& display, std::unique_ptr<CoreSample> recipe) {
    mFinish->Open();
    setWindowTitle(Utils::GetApplicationName(false));
    // The window opens on the display its job hands it, with the recipe the job chose for it; the run's context comes
    // from the same job.
    if (!display)
        throw framework::NilObjectException(QStringLiteral("CalibrateDialog: no current display object"));
    Utils::PositionWindowOnThisDevice(this, display->GetMonitorHandle(), Utils::ePlacement::FullScreen);
    PositionControlsOnThisDevice();
    mPatch = Patch1;
    mMessage = FinishMsg2;
    m_OK = ID_Continue;
    m_Cancel = ID_Cancel;
    Patch1->UpdateNSColorSpace();
    mSampler = std::move(recipe);
    update();
}

QList<QWidget*> CalibrateDialog::PatchChildren() const {
    return {m_CurVal,  m_BarDisplay, m_CheckBlackWhite, FinishMsg1,  FinishMsg2,
            UpdateMsg, ID_Cancel,    ID_Update,         ID_Continue, DProgressBar1};
}

void CalibrateDialog::PositionControlsOnThisDevice() {
    const CalibrateDialogLayout::Placement p = CalibrateDialogLayout::Place(width(), height());
    Patch1->setGeometry(p.patch);
    for (QLabel* label : {m_CurVal, UpdateMsg, FinishMsg1, FinishMsg2})
        SetTextColour(label, Qt::black);
    KeepReadableOverThePatch({m_CurVal, UpdateMsg, FinishMsg1, FinishMsg2});
    // The patch lies at the window's origin, so the controls keep window coordinates on it.
    for (QWidget* w : PatchChildren()) {
        const bool hidden = w->isHidden();
        w->setParent(Patch1);
        w->setHidden(hidden);
    }
    DProgressBar1->setGeometry(p.progress);
    ID_Cancel->setGeometry(p.cancel);
    ID_Continue->setGeometry(p.continueButton);
    FinishMsg1->setGeometry(p.finishMsg1);
    FinishMsg2->setGeometry(p.finishMsg2);
    m_CurVal->setGeometry(p.curVal);
    m_CurVal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_BarDisplay->setGeometry(p.barDisplay);
    UpdateMsg->setGeometry(p.updateMsg);
    UpdateMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ID_Update->setGeometry(p.update);
    m_CheckBlackWhite->setGeometry(p.checkBlackWhite);
}

void CalibrateDialog::FinishCreateSelf(const SharedRunContext& context, int64_t runMode) {
    CoreSampleDialog::FinishCreateSelf(context, runMode);
    HideLuminanceBar();
    m_BarDisplay->SetBarColor(QColor(0xAD, 0xDB, 0xDE), QColor(0xFF, 0xFF, 0xFF));
    HideCheckButton();
    HideUpdateLuminance();
    OnOK(); // the first step at once; the run's step timer plays the rest
}

void CalibrateDialog::Completed() {
    // The controls leave the patch, which then goes with its full-window colour.
    for (QWidget* w : PatchChildren()) {
        const bool hidden = w->isHidden();
        w->setParent(this);
        w->setHidden(hidden);
    }
    if (Patch1) {
        Patch1->hide();
        Patch1->deleteLater();
        Patch1 = nullptr;
        mPatch = nullptr;
    }
    mFinish->Complete();
}

void CalibrateDialog::ToggleProgressBar(bool show) { mFinish->ToggleProgressBar(show); }

void CalibrateDialog::UpdateProgressBar(int64_t percent) { mFinish->UpdateProgressBar(percent); }

Lutrix& CalibrateDialog::RunDisplay() const {
    if (!mRunDisplay)
        throw framework::NilObjectException(QStringLiteral("CalibrateDialog: no current display object"));
    return *mRunDisplay;
}

bool CalibrateDialog::Event_MouseDown(int x, int y) {
    const uint32_t display = RunDisplay().GetMonitorHandle();
    const QRect r = ID_Continue->geometry();
    // The hint belongs to the brightness step's Continue while it is shown: where the button stood before it was
    // hidden (the refinement after it, the finished state) a press is nothing to it.
    if (!ID_Continue->isVisibleTo(this) || ID_Continue->isEnabled() || x < r.x() || x > r.x() + r.width() ||
        y < r.y() || y > r.y() + r.height())
        return false;
    OKCancelDialog::DoTimer(Tolva3_10_StringsCHANGED::IDS_CAL_ClickUpdateFirst(), false, DialogStrings::IDS_Cancel(),
                            DialogStrings::IDS_OK(), false, QString(), 1, display, Utils::ePlacement::LowerRight);
    return true;
}

void CalibrateDialog::mousePressEvent(QMouseEvent* event) {
    // A press on the window (or on the patch, which passes it on) is taken in window coordinates.
    const QPoint at = event->position().toPoint();
    if (Event_MouseDown(at.x(), at.y()))
        event->accept();
    else
        CoreSampleDialog::mousePressEvent(event);
}

bool CalibrateDialog::eventFilter(QObject* watched, QEvent* event) {
    // A disabled button keeps its presses from the window: the press on Continue is seen here, before it is dropped.
    if (watched == ID_Continue && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = ID_Continue->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (Event_MouseDown(at.x(), at.y()))
            return true;
    }
    return CoreSampleDialog::eventFilter(watched, event);
}

void CalibrateDialog::HideCheckButton() { m_CheckBlackWhite->setVisible(false); }
void CalibrateDialog::ShowCheckButton() { m_CheckBlackWhite->setVisible(true); }
void CalibrateDialog::SetCheckButtonBlack() { m_CheckBlackWhite->setText(Tolva3_10_Strings::IDS_CheckBlack()); }
void CalibrateDialog::SetCheckButtonWhite() { m_CheckBlackWhite->setText(Tolva3_10_Strings::IDS_CheckWhite()); }
void CalibrateDialog::HideLuminanceBar() { ShowHideLuminanceBar(false); }
void CalibrateDialog::ShowLuminanceBar() { ShowHideLuminanceBar(true); }
void CalibrateDialog::SetIcon(int64_t) {}

void CalibrateDialog::ShowHideLuminanceBar(bool show) {
    const uint32_t display = RunDisplay().GetMonitorHandle();
    m_CurVal->setVisible(show);
    m_BarDisplay->setVisible(show);
    ID_Continue->setVisible(show);
    if (!show)
        return;
    const double target = RunDisplay().GetTargetWhiteLuminance();
    bool near = false;
    if (target != -1.0) {
        XYZColor white{};
        RunDisplay().GetUncorrectedWhite(white);
        near = white.Y >= target - kContinueTolerance * target && white.Y <= target + kContinueTolerance * target;
    }
    ID_Continue->setEnabled(near);
    // Readings are taken only when the user presses Update, so the box always gives the Update wording.
    OKCancelDialog::DoTimer(Tolva3_10_StringsCHANGED::IDS_CAL_AdjustBrightnessUpdate(), false,
                            DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), true,
                            QStringLiteral("dontShowAgain_AdjustBrightness"), 1, display, Utils::ePlacement::UpperLeft);
}

void CalibrateDialog::SetLevelDisplay(double value, int64_t mode) {
    // Nothing that is not a number is shown or moves the gauge.
    if (!std::isfinite(value))
        return;
    const bool black = mSampler && mSampler->BlackLum();
    double current = value;
    if (mode == 1) {
        m_BarDisplay->SetTgt(value);
        double low = 0.0, high = 0.0;
        if (black) {
            high = 2.0 * value;
        } else {
            const double h = 10.0 * std::floor(value / 40.0);
            low = value - h;
            high = value + h;
        }
        if (!(high > low)) {
            // A range of no width would leave the gauge nothing to show.
            const double half =
                std::max(kMinHalfRangeFraction * std::abs(value), black ? kMinHalfRangeBlack : kMinHalfRangeWhite);
            low = value - half;
            high = value + half;
        }
        m_BarDisplay->SetMin(low);
        m_BarDisplay->SetMax(high);
        current = 0.0;
    } else if (value - 10.0 < m_BarDisplay->GetMin()) {
        m_BarDisplay->SetMin(value - 10.0);
    } else if (value + 10.0 > m_BarDisplay->GetMax()) {
        m_BarDisplay->SetMax(value + 10.0);
    }
    const QString text =
        black ? Tolva3_10_Strings::IDS_BlackLuminanceValues() : Tolva3_10_Strings::IDS_WhiteLuminanceValues();
    const int decimals = black ? 2 : 1;
    // The texts break their lines with a carriage return, which a label shows as a line feed.
    m_CurVal->setText(QString(text)
                          .replace(QStringLiteral("#1"), l10n::ShownNumber(m_BarDisplay->GetTgt(), decimals))
                          .replace(QStringLiteral("#2"), l10n::ShownNumber(current, decimals))
                          .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_BarDisplay->SetValue(current);
    m_BarDisplay->repaint();
}

void CalibrateDialog::ShowUpdateLuminance() {
    ID_Update->setVisible(true);
    UpdateMsg->setVisible(true);
    FinishMsg1->setVisible(false);
    FinishMsg2->setVisible(true);
    ID_Update->setDefault(true);
    ID_Update->setFocus();
}

void CalibrateDialog::HideUpdateLuminance() {
    ID_Continue->setFocus();
    ID_Continue->setDefault(true);
    ID_Update->setVisible(false);
    UpdateMsg->setVisible(false);
    FinishMsg1->setVisible(true);
}

// The run's own press of Update (after the check button's switch) is part of what it is doing.
void CalibrateDialog::UpdateLuminance() { OnUpdateLuminance(); }

void CalibrateDialog::OnUpdateLuminance() {
    if (!mSampler || Ended())
        return;
    const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    double luminance = 0.0;
    int64_t status = 0;
    try {
        status = mSampler->MeasureLuminance(luminance);
    } catch (...) {
        if (cursor)
            QGuiApplication::restoreOverrideCursor();
        throw;
    }
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
    if (status != 0) {
        // The failed reading is neither shown nor kept: the run ends with its code, which loads back the LUT of
        // before the run. A code that reads as completed or cancelled still ends it as a failure.
        StopRepeating();
        Utils::DisplayStrError(Tolva3_10_Strings::IDS_Text22(), status, QStringLiteral("CalibrateDialog"),
                               QStringLiteral("OnUpdateLuminance"), false);
        EndDialog(status == 1 || status == 2 ? CoreSample::kErrBadReading : status);
        return;
    }
    SetLevelDisplay(luminance, 0);
    ID_Continue->setEnabled(true);
}

void CalibrateDialog::OnMeasurementTimer() {
    try {
        RunAsStep([this] { OnUpdateLuminance(); });
    } catch (const std::exception&) {
        // A timer tick has nobody to report to.
    }
}

void CalibrateDialog::ID_Update_Action() {
    RunAsStep([this] { OnUpdateLuminance(); });
}

void CalibrateDialog::m_CheckBlackWhite_Action() {
    if (mSampler && !Ended())
        RunAsStep([this] { mSampler->CheckButtonHit(); });
}

void CalibrateDialog::ID_Continue_Action() { OnOK(); }
