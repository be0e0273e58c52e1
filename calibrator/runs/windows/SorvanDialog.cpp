/*
 * Builds the full-screen pre-adjustment window and connects it to its run. The constructor creates
 * the controls, places them on the display and makes the run; FinishCreateSelf must follow,
 * handing the run its target and moving it on with OnOK. The run calls back through SorvanView:
 * one call opens the adjustment stage, others bring the target and the readings, which are kept in
 * fields that the chart reads when it paints. Update asks the run for another white reading,
 * Continue lets it finish. After an ending other than 1 a LUT is put back, here or by the base
 * window.
 */
#include "calibrator/runs/windows/SorvanDialog.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/runs/ChannelBalance.h"
#include "calibrator/runs/Sorvan.h"
#include "calibrator/runs/SorvanReadouts.h"
#include "calibrator/runs/windows/MeasuringWindowFinish.h"
#include "calibrator/runs/windows/SorvanChart.h"
#include "calibrator/runs/windows/SorvanLayout.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "common/controls/Patch.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QColor kBackground(0x5B, 0x5B, 0x5B);
// The readout panel's height without the words on the target's origin, and where those words start.
constexpr int kPanelHeight = 379;
constexpr int kOriginLeft = 38;
const QColor kLabelText(0x9E, 0x9E, 0x9E);

// The chart's canvas: transparent, painted by the window.
class ChartCanvas : public QWidget {
public:
    ChartCanvas(SorvanDialog* window, QWidget* parent) : QWidget(parent), mWindow(window) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        // The canvas holds no chart data: it passes on its painter and current size, and the
        // window supplies the balance and the tolerance state.
        mWindow->Canvas1_Paint(g, width(), height());
    }

private:
    SorvanDialog* mWindow;
};

// Vertical centring is added to whatever alignment is passed. A label whose text must start at the
// top, such as TargetOrigin, needs its alignment set again afterwards.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry, int pointSize, const QString& text,
                  Qt::Alignment alignment, bool bold = false, bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(wrap);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Only the roles the window gives count: a focused button does not become the default of its own accord.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// The order matters: Event_Open works on the controls and on mFinish, both made by CreateControls.
// A resize that arrives before the patch exists is ignored by PositionControlsOnThisDevice.
SorvanDialog::SorvanDialog(std::shared_ptr<Lutrix> display, QWidget* parent) : CoreSampleDialog(parent) {
    Layout();
    CreateControls();
    Event_Open(display);
}

SorvanDialog::~SorvanDialog() {
    // Closed without an outcome before the base window's own clean-up: the display gets its LUT back first.
    if (!Ended() && mMsg != 1)
        ReloadLUTIfNotKept();
}

// RepaintChart only schedules a paint, and the balance is computed when that paint comes. The
// primaries, both whites and the tolerance state are therefore stored together here, so that the
// chart and the texts show the same reading.
void SorvanDialog::ShowReadouts(double difference, const XYZColor& white, const XYZColor& red, const XYZColor& green,
                                const XYZColor& blue, const XYZColor& target) {
    DisplayDelta(difference);
    DisplayCurrentReading(white);
    SetPhosphors(red, green, blue);
    SetTargetWhite(target);
    SetCurrentWhite(white);
    SetWithinTolerance(difference);
    RepaintChart();
    PositionControlsOnThisDevice();
}

void SorvanDialog::Layout() {
    setWindowFlag(Qt::FramelessWindowHint, true);
    // A starting size only; Event_Open replaces it by placing the window full screen.
    resize(1020, 730);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowTitle(QString());
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackground);
    setPalette(p);
    setAutoFillBackground(true);
}

// Positions given here for the controls directly on the patch are provisional:
// PositionControlsOnThisDevice moves them and takes only their sizes into account. Labels inside
// the readout panel keep the offsets given here. Each widget has a Qt parent, which deletes it, so
// the member pointers own nothing.
void SorvanDialog::CreateControls() {
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;
    m_Patch1 = new Patch(this);
    m_Patch1->setObjectName(QStringLiteral("Patch1"));
    m_Patch1->setGeometry(0, 0, 700, 466);
    m_Patch1->SetType(0);
    m_Patch1->SetColor(0, 0, 0);
    m_Patch1->SetMessage(QString());

    // The readout panel: a container over the patch; its labels take offsets from its top-left corner.
    m_GraphicCanvas = new QWidget(m_Patch1);
    m_GraphicCanvas->setObjectName(QStringLiteral("GraphicCanvas"));
    m_GraphicCanvas->setGeometry(732, 20, 268, kPanelHeight);
    m_GraphicCanvas->setAttribute(Qt::WA_TranslucentBackground);
    QWidget* panel = m_GraphicCanvas;
    const QString zero = QStringLiteral("0.000, 0.000 xy");
    const QString zeroLum = QStringLiteral("0.0 cd/m^2");
    // Values start at x 144, while their captions are right-aligned in boxes that end at 140,
    // which leaves a gap of 4 points between the two columns.
    m_IDC_Pre_Target = MakeLabel(panel, "IDC_Pre_Target", {144, 177, 124, 16}, 14, zero, left);
    m_IDC_PRE_Current = MakeLabel(panel, "IDC_PRE_Current", {144, 194, 124, 16}, 14, zero, left);
    m_IDC_PRE_Delta = MakeLabel(panel, "IDC_PRE_Delta", {144, 211, 124, 16}, 14, zero, left);
    m_StaticText10 = MakeLabel(panel, "StaticText10", {38, 156, 213, 20}, 14,
                               Tolva3_10_WizardStrings::IDS_RGB_Levels1(), left, true);
    m_StaticText12 = MakeLabel(panel, "StaticText12", {38, 242, 213, 20}, 14,
                               Tolva3_10_WizardStrings::IDS_RGB_Levels5(), left, true);
    m_IDC_PRE_TargetK = MakeLabel(panel, "IDC_PRE_TargetK", {144, 261, 124, 16}, 14, zero, left);
    m_IDC_PRE_CurrentK = MakeLabel(panel, "IDC_PRE_CurrentK", {144, 278, 124, 16}, 14, zero, left);
    m_StaticText13 = MakeLabel(panel, "StaticText13", {38, 306, 213, 20}, 14,
                               Tolva3_10_WizardStrings::IDS_RGB_Levels8(), left, true);
    m_IDC_PRE_TargetL = MakeLabel(panel, "IDC_PRE_TargetL", {144, 327, 124, 16}, 14, zeroLum, left);
    m_IDC_PRE_CurrentL = MakeLabel(panel, "IDC_PRE_CurrentL", {144, 344, 124, 16}, 14, zeroLum, left);
    // Starts just below the regular panel with height 0 and hidden. DisplayTarget gives it a
    // height and enlarges the panel when there is something to say; without that enlargement the
    // panel would clip it.
    m_TargetOrigin = MakeLabel(panel, "TargetOrigin", {kOriginLeft, kPanelHeight, 268 - kOriginLeft, 0}, 13, QString(),
                               left, false, true);
    m_TargetOrigin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_TargetOrigin->setVisible(false);
    m_Canvas1 = new ChartCanvas(this, panel);
    m_Canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_Canvas1->setGeometry(21, 0, 230, 144);
    m_StaticText14 =
        MakeLabel(panel, "StaticText14", {0, 327, 140, 16}, 14, Tolva3_10_WizardStrings::IDS_RGB_Levels9(), right);
    m_StaticText4 =
        MakeLabel(panel, "StaticText4", {0, 344, 140, 16}, 14, Tolva3_10_WizardStrings::IDS_RGB_Levels10(), right);
    m_StaticText11 =
        MakeLabel(panel, "StaticText11", {0, 261, 140, 16}, 14, Tolva3_10_WizardStrings::IDS_RGB_Levels6(), right);
    m_StaticText7 =
        MakeLabel(panel, "StaticText7", {0, 278, 140, 16}, 14, Tolva3_10_WizardStrings::IDS_RGB_Levels7(), right);
    m_StaticText9 =
        MakeLabel(panel, "StaticText9", {0, 210, 140, 17}, 14, Tolva3_10_WizardStrings::IDS_RGB_Levels4(), right);
    m_StaticText3 =
        MakeLabel(panel, "StaticText3", {0, 193, 140, 17}, 14, Tolva3_10_WizardStrings::IDS_RGB_Levels3(), right);
    m_StaticText2 =
        MakeLabel(panel, "StaticText2", {0, 176, 140, 17}, 14, Tolva3_10_WizardStrings::IDS_RGB_Levels2(), right);
    // Must run after the last label of the panel is made, since it colours only those that exist
    // by now.
    for (QLabel* label : panel->findChildren<QLabel*>())
        SetTextColour(label, QColor(0xFF, 0xFE, 0xFE));

    // Window-level controls, drawn over the patch.
    m_ID_Cancel = MakeButton(m_Patch1, "ID_Cancel", {723, 580, 128, 22}, DialogStrings::IDS_Cancel());
    m_DProgressBar1 = new QProgressBar(m_Patch1);
    m_DProgressBar1->setObjectName(QStringLiteral("DProgressBar1"));
    m_DProgressBar1->setGeometry(141, 580, 559, 20);
    m_DProgressBar1->setRange(0, 100);
    m_DProgressBar1->setValue(0);
    m_DProgressBar1->setTextVisible(false);
    m_ID_Update = MakeButton(m_Patch1, "ID_Update", {723, 670, 128, 22}, Tolva3_10_Strings::IDS_Update());
    // Update, Continue and the two lower message lines start hidden; ShowUpdateButton reveals them
    // at the adjustment stage.
    m_ID_Update->setVisible(false);
    m_FinishMsg2 = MakeLabel(m_Patch1, "FinishMsg2", {0, 650, 700, 24}, 14, QString(), right, false, true);
    m_FinishMsg2->setVisible(false);
    m_FinishMsg1 = MakeLabel(m_Patch1, "FinishMsg1", {0, 614, 700, 24}, 16, QString(), Qt::AlignHCenter, false, true);
    m_ID_Continue = MakeButton(m_Patch1, "ID_Continue", {876, 670, 128, 22}, Tolva3_10_Strings::IDS_Continue());
    m_ID_Continue->setVisible(false);
    m_FinishMsg3 = MakeLabel(m_Patch1, "FinishMsg3", {0, 686, 700, 42}, 16, QString(), Qt::AlignHCenter, false, true);
    m_FinishMsg3->setVisible(false);
    for (QLabel* label : {m_FinishMsg1, m_FinishMsg2, m_FinishMsg3})
        SetTextColour(label, QColor(0xFF, 0xFF, 0xFF));
    setTabOrder(m_ID_Cancel, m_ID_Update);
    setTabOrder(m_ID_Update, m_ID_Continue);

    // Cancel's press goes to the bottom block, which acts on the first press only.
    mFinish = new MeasuringWindowFinish(*this, m_FinishMsg1, m_FinishMsg2, m_DProgressBar1, m_ID_Cancel);
    connect(m_ID_Update, &QPushButton::clicked, this, [this] { ID_Update_Action(); });
    connect(m_ID_Continue, &QPushButton::clicked, this, [this] { ID_Continue_Action(); });
}

// Binds the new window to its display and creates the run. Without a display it throws, and as the
// constructor calls it, no window comes into being then.
void SorvanDialog::Event_Open(const std::shared_ptr<Lutrix>& display) {
    setWindowTitle(Utils::GetApplicationName(false));
    mWithinTolerance = -1;
    // Needs the headline, message line and Cancel button to exist already, so it cannot move ahead
    // of CreateControls.
    mFinish->Open(); // "Measuring…" shown, the message line hidden

    // A longer caption makes Update wider, growing to the left so that its right edge stays put.
    // This is done before the controls are placed, because the layout takes the button's current
    // size.
    const int widen = SorvanLayout::UpdateWidening(int(Tolva3_10_Strings::IDS_Update().size()));
    if (widen > 0)
        m_ID_Update->setGeometry(m_ID_Update->x() - widen, m_ID_Update->y(), m_ID_Update->width() + widen,
                                 m_ID_Update->height());

    // The window opens on the display its job hands it, which has its gray correction object for the run; the run's
    // context comes from the same job.
    if (!display)
        throw framework::NilObjectException(QStringLiteral("SorvanDialog: no current display object"));
    Utils::PositionWindowOnThisDevice(this, display->GetMonitorHandle(), Utils::ePlacement::FullScreen);
    // Called directly because Qt may hold back the resize event of a window that is not shown yet.
    PositionControlsOnThisDevice();

    // Inherited pointers are aimed at this window's own controls: Continue takes the OK role, and
    // FinishMsg2 is the message line.
    mPatch = m_Patch1;
    mMessage = m_FinishMsg2;
    m_OK = m_ID_Continue;
    m_Cancel = m_ID_Cancel;
    m_Patch1->UpdateNSColorSpace();

    // Removes the zero placeholders set at creation, so that the panel shows no figures before
    // there is a target or a reading.
    for (QLabel* label : {m_IDC_Pre_Target, m_IDC_PRE_Current, m_IDC_PRE_Delta, m_IDC_PRE_TargetK, m_IDC_PRE_CurrentK,
                          m_IDC_PRE_TargetL, m_IDC_PRE_CurrentL})
        label->clear();
    // Replaces the lighter colours that CreateControls gave to the panel's labels and to the three
    // finish lines.
    for (QLabel* label :
         {m_StaticText10,  m_StaticText2,  m_IDC_Pre_Target,  m_StaticText3,     m_IDC_PRE_Current,  m_StaticText9,
          m_IDC_PRE_Delta, m_StaticText12, m_StaticText11,    m_IDC_PRE_TargetK, m_StaticText7,      m_IDC_PRE_CurrentK,
          m_StaticText13,  m_StaticText14, m_IDC_PRE_TargetL, m_StaticText4,     m_IDC_PRE_CurrentL, m_TargetOrigin,
          m_FinishMsg1,    m_FinishMsg2,   m_FinishMsg3})
        SetTextColour(label, kLabelText);

    auto run = std::make_unique<Sorvan>();
    run->SetReadouts(this);
    // The plain pointer is taken before ownership moves to mSampler. It gives access to the
    // members of Sorvan and is valid only as long as mSampler holds this run.
    mRun = run.get();
    mSampler = std::move(run);
    mToleranceRect = QRect();
}

// Second half of the set-up, to be called once after construction. A recommended luminance has to
// be set before it, since the target's texts are composed from that value.
void SorvanDialog::FinishCreateSelf(const SharedRunContext& context, int64_t runMode) {
    CoreSampleDialog::FinishCreateSelf(context, runMode);
    // From here on an ending without success may reload the display's LUT; before this point
    // ReloadLUTIfNotKept returns at once.
    mRunSetUp = true;
    // Continue gets its role while it is still invisible, and its action does nothing until the
    // adjustment stage.
    SetButtons();
    HideUpdateButton();
    if (!mRunDisplay)
        throw framework::NilObjectException(QStringLiteral("SorvanDialog: no current display object"));
    XYZColor white;
    mRunDisplay->GetTargetWhitePoint(white);
    const int64_t code = mRunDisplay->GetTargetKelvin();
    const double luminance = mRunDisplay->GetTargetWhiteLuminance();
    // The run must know its target before OnOK below moves it on, so these two steps cannot be
    // swapped.
    if (Sorvan* run = Run())
        run->SetTargetWhite(code, white, luminance);
    OnOK();
}

void SorvanDialog::EndDialog(int64_t code) {
    // Read before the base call, which may change the answer. The reload below thus belongs to the
    // first ending only, and a repeated call does not load the LUT a second time.
    const bool wasEnded = Ended();
    CoreSampleDialog::EndDialog(code);
    if (!wasEnded && code != 1)
        ReloadLUTIfNotKept();
}

// Does nothing before the run is set up, or when the sampler holds the original LUT. A missing
// sampler counts as a LUT that was not kept, so the profile's is loaded then, provided there is a
// display.
void SorvanDialog::ReloadLUTIfNotKept() {
    if (!mRunSetUp || (mSampler && mSampler->HasOriginalLUT()))
        return; // the base window loads that one back
    if (mRunDisplay)
        mRunDisplay->LoadLUTFromProfile();
}

void SorvanDialog::resizeEvent(QResizeEvent* event) {
    CoreSampleDialog::resizeEvent(event);
    // A full-screen window can get its final size only when the window system shows it.
    PositionControlsOnThisDevice();
}

void SorvanDialog::SetButtons() {
    m_ID_Continue->setFocus();
    m_ID_Continue->setEnabled(true);
    m_ID_Continue->setDefault(true);
    m_ID_Cancel->setDefault(false);
}

// Hiding the panel hides the chart and all readout labels with it, as they are its children.
void SorvanDialog::HideUpdateButton() {
    m_ID_Update->setVisible(false);
    m_ID_Update->setDefault(false);
    m_ID_Continue->setDefault(true);
    m_GraphicCanvas->setVisible(false);
}

// Entered through ShowAdjustmentStage when the run reaches the adjustment. The texts are set
// before the controls are revealed, and the default role is taken from Cancel and Continue before
// Update receives it, so Return takes a reading instead of ending the stage.
void SorvanDialog::ShowUpdateButton() {
    m_FinishMsg3->setText(Tolva3_10_WizardStrings::IDS_CAL_AdjustRGB());
    m_FinishMsg2->setText(Tolva3_10_WizardStrings::IDS_CAL_ClickUpdate());
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_FinishMsg1, m_FinishMsg3, m_ID_Cancel, m_ID_Continue, m_GraphicCanvas})
        w->setVisible(true);
    m_ID_Cancel->setDefault(false);
    m_ID_Continue->setDefault(false);
    m_ID_Continue->setEnabled(true);
    m_ID_Update->setVisible(true);
    m_ID_Update->setEnabled(true);
    m_ID_Update->setDefault(true);
    m_FinishMsg2->setVisible(true);
    m_ID_Update->setFocus();
    // Opens the guards in OnUpdate and ID_Continue_Action, which return at once until now. Nothing
    // in this class resets the flag; after the end Ended() blocks both.
    mAdjusting = true;
}

// Ignored without a run, before the adjustment stage and after the window has ended. The reading
// is not returned here: it arrives through ShowReadouts, called by the run.
void SorvanDialog::OnUpdate() {
    Sorvan* run = Run();
    if (!run || !mAdjusting || Ended())
        return;
    run->MeasureWhite();
}

void SorvanDialog::ID_Cancel_Action() { mFinish->CancelPressed(); }

void SorvanDialog::ID_Continue_Action() {
    // Continue acts only at the adjustment stage, where the step timer has stopped and the finish step is next.
    if (!mAdjusting || Ended())
        return;
    // The run's last step happens inside this call, so mMsg is looked at only afterwards; a value
    // other than 1 does not lead to OnCompleted.
    OnOK();
    if (mMsg == 1)
        OnCompleted();
}

void SorvanDialog::ToggleProgressBar(bool show) { mFinish->ToggleProgressBar(show); }

void SorvanDialog::UpdateProgressBar(int64_t percent) { mFinish->UpdateProgressBar(percent); }

// One measured XYZ value feeds three texts: chromaticity and colour temperature use the whole
// colour, luminance its Y alone.
void SorvanDialog::DisplayCurrentReading(const XYZColor& white) {
    m_IDC_PRE_Current->setText(SorvanReadouts::CurrentChromaticity(white));
    m_IDC_PRE_CurrentK->setText(SorvanReadouts::CurrentKelvin(white));
    m_IDC_PRE_CurrentL->setText(SorvanReadouts::CurrentLuminance(white.Y));
}

void SorvanDialog::DisplayDelta(double difference) { m_IDC_PRE_Delta->setText(SorvanReadouts::Delta(difference)); }

// Shows the target and, if there is one, the note on its origin. Without a run display, luminance
// mode 0 and monitor handle 0 are used, so the texts can still be composed.
void SorvanDialog::DisplayTarget(int64_t kelvinCode, const XYZColor& white, double luminance) {
    const int64_t mode = mRunDisplay ? mRunDisplay->mLuminanceMode : 0;
    m_IDC_Pre_Target->setText(SorvanReadouts::TargetChromaticity(kelvinCode, white));
    m_IDC_PRE_TargetK->setText(SorvanReadouts::TargetKelvin(kelvinCode, white));
    m_IDC_PRE_TargetL->setText(SorvanReadouts::TargetLuminance(mode, luminance));
    const QString origin =
        SorvanReadouts::TargetOrigin(mRecommended, mRunDisplay ? mRunDisplay->GetMonitorHandle() : 0, mode, luminance);
    m_TargetOrigin->setText(origin);
    m_TargetOrigin->setVisible(!origin.isEmpty());
    // The note wraps at its fixed width of 230, so its height depends on the text. A note 32
    // points high makes the panel 379 + 32 + 4 = 415 high; an empty one brings it back to 379.
    const int height = origin.isEmpty() ? 0 : m_TargetOrigin->heightForWidth(m_TargetOrigin->width());
    m_TargetOrigin->resize(m_TargetOrigin->width(), height);
    m_GraphicCanvas->resize(m_GraphicCanvas->width(), kPanelHeight + (height > 0 ? height + 4 : 0));
    // The panel's size is an input of the layout, so a changed height calls for a new placement.
    PositionControlsOnThisDevice();
}

// The colours are stored exactly as passed; no scaling takes place here, whatever the field names
// suggest.
void SorvanDialog::SetPhosphors(const XYZColor& red, const XYZColor& green, const XYZColor& blue) {
    mScaledRed = red;
    mScaledGrn = green;
    mScaledBlu = blue;
}

// The result also switches the chart on: while it is -1 nothing is painted, and 1 gives the
// thicker outline.
void SorvanDialog::SetWithinTolerance(double difference) {
    mWithinTolerance = SorvanReadouts::WithinTolerance(difference);
}

void SorvanDialog::RepaintChart() { m_Canvas1->update(); }

std::array<double, 3> SorvanDialog::Balance() const {
    // Measured white comes before target white. Both have the same type, so swapping them would
    // compile and give a wrong balance.
    return ChannelBalance::Balance(mScaledRed, mScaledGrn, mScaledBlu, mWhiteColor, mTargetWhite);
}

void SorvanDialog::Canvas1_Paint(QPainter& g, int width, int height) {
    // Before the first reading the colours are still zero, so no balance is computed and
    // mToleranceRect stays empty.
    if (mWithinTolerance == -1)
        return;
    mToleranceRect = SorvanChart::ToleranceZone(width, height);
    SorvanChart::Paint(g, width, height, Balance(), static_cast<int>(mWithinTolerance));
}

// Runs on opening, on resizing and after new readouts, and may be repeated at will since it
// derives everything from current sizes. mPlacing stops a nested call, should setting a geometry
// lead back here, and the test of m_Patch1 covers calls made before the controls exist.
void SorvanDialog::PositionControlsOnThisDevice() {
    if (mPlacing || !m_Patch1)
        return;
    mPlacing = true;
    // Sizes are read from the controls on each call, so a widened Update button and an enlarged
    // panel are taken into account.
    SorvanLayout::Sizes sizes;
    sizes.cancel = m_ID_Cancel->size();
    sizes.update = m_ID_Update->size();
    sizes.continueButton = m_ID_Continue->size();
    sizes.progressBar = m_DProgressBar1->size();
    sizes.finishMsg1 = m_FinishMsg1->size();
    sizes.finishMsg2 = m_FinishMsg2->size();
    sizes.finishMsg3 = m_FinishMsg3->size();
    sizes.panel = m_GraphicCanvas->size();
    const SorvanLayout::Placement p = SorvanLayout::Place(width(), height(), sizes);

    m_Patch1->setGeometry(p.patch);
    // Over the patch; a control that changes parent keeps the visibility it had.
    for (QWidget* w : std::initializer_list<QWidget*>{m_GraphicCanvas, m_FinishMsg1, m_FinishMsg2, m_FinishMsg3,
                                                      m_ID_Cancel, m_ID_Update, m_ID_Continue, m_DProgressBar1}) {
        if (w->parentWidget() != m_Patch1) {
            // setParent hides a widget, so its state is saved and restored around the call.
            // isHidden is used because isVisible is also false when merely an ancestor is not
            // shown, as before the window opens. CreateControls already puts these controls on the
            // patch, so this branch matters only if one has been moved elsewhere.
            const bool hidden = w->isHidden();
            w->setParent(m_Patch1);
            w->setHidden(hidden);
        }
    }
    m_DProgressBar1->setGeometry(p.progressBar);
    m_ID_Cancel->setGeometry(p.cancel);
    m_FinishMsg1->setGeometry(p.finishMsg1);
    m_FinishMsg3->setGeometry(p.finishMsg3);
    m_FinishMsg2->setGeometry(p.finishMsg2);
    m_GraphicCanvas->setGeometry(p.panel);
    m_ID_Update->setGeometry(p.update);
    m_ID_Continue->setGeometry(p.continueButton);
    // Released only after the last geometry is set, so that the guard spans the whole placement.
    mPlacing = false;
}
