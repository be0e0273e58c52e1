/*
 * Builds and runs a wizard page that shows a proof picture in the calibrated or uncalibrated view
 * and lets the user tune brightness, gamma and white point of a display. A slider move passes
 * through m_Slider_ValueChanged into mAdjustment, and ApplyLUT hands that to the tuner, which
 * changes the display's LUT. Three sets of slider state work together: the live controls, the
 * saved pair mSliderValue and mAdjustmentSave, and the reference mSliderValueOriginal that decides
 * whether there are unsaved changes. OnSetActive has to run Init before the page is used, and
 * OnKillActive returns to the calibrated view and settles unsaved changes before the page is left
 * or loaded again.
 */
#include "calibrator/pages/overview/CAL_BeforeAfter.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/runs/AppSoftProof.h"
#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/softproof/proof/ProofFrameLine.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/BrindleStrings2.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/ProofStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/tuning/VireoTune.h"
#include "calibrator/ui/ShiftKeyTimer.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/colour/LCMS.h"
#include "common/controls/BSSliderControl.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangleAmpla.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/dialogs/WindowPlacement.h"
#include "common/icc/ICCSupport.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

using namespace PageControls;

namespace {

const QColor kNearWhite{0xFF, 0xFE, 0xFE};
const QColor kWhite{0xFF, 0xFF, 0xFF};
const QColor kDarkArea{0x20, 0x20, 0x20};

QString SaveFailedText() {
    return l10n::Lookup(QStringLiteral("CAL_BeforeAfter.kSaveFailed"),
                        QStringLiteral(u"The adjustments could not be saved into the display profile. They are still "
                                       u"in use but not saved."));
}

QString ResetFailedText() {
    return l10n::Lookup(QStringLiteral("CAL_BeforeAfter.kResetFailed"),
                        QStringLiteral(u"The adjustments could not be removed from the display profile. The display "
                                       u"keeps its saved adjustments."));
}

// The message, and the reason on a line of its own when there is one.
QString WithReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

// A push button on a panel of the page, placed in page coordinates.
HelpPushButton* PanelButton(QWidget* panel, const QWidget* page, const QString& name, const QRect& onPage,
                            const QString& caption) {
    auto* button = new HelpPushButton(caption, panel);
    Name(button, name);
    Place(button, page, onPage);
    return button;
}

// A sticky, flat tab button in the page's light grey.
QPushButton* TabButton(QWidget* page, const QString& name, const QRect& place, const QString& caption) {
    auto* button = new QPushButton(caption, page);
    Name(button, name);
    button->setGeometry(place);
    // No button group joins the two tabs, so DoUpdateProofTuneButtons clears the check of the
    // other one itself.
    button->setCheckable(true);
    button->setFlat(true);
    button->setAutoFillBackground(true);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #E6E6E6; color: black; border: none; }"
                                         "QPushButton:checked { background: #C8C8C8; }"));
    return button;
}

} // namespace

// Creates the controls first and connects their signals afterwards, so the starting values given
// here reach no handler. No display is tuned yet: that waits for Init, which OnSetActive calls.
CAL_BeforeAfter::CAL_BeforeAfter(const PageContext& context, QWidget* parent) : WizardProofer(context, parent) {
    setObjectName(QStringLiteral("CAL_BeforeAfter"));
    SetUpPage(this, kWidth, kHeight);

    // The four proof pictures, both transforms and the embedded profile start empty (the base's state).
    DoUnloadPreviews();
    DoUnloadUserPreviews();
    fEmbeddedProfile.clear();
    fWhichImage = 0;

    // Creation order is stacking order: later controls lie on top.
    BeforeYouBegin = Label(this, this, QStringLiteral("BeforeYouBegin"), {182, 135, 792, 24},
                           Tolva3_10_WizardStrings::IDS_CAL_BeforeAfter2(), 16, kNearWhite, true);
    VireoProofTitle = Label(this, this, QStringLiteral("VireoProofTitle"), {174, 81, 800, 28},
                            Tolva3_10_Strings::IDS_VireoTune(), 20, kNearWhite);
    BeforeAfterCanvas = new softproof::ProofCanvas(this);
    Name(BeforeAfterCanvas, QStringLiteral("BeforeAfterCanvas"));
    BeforeAfterCanvas->setGeometry(174, 170, 574, 450);

    m_TabPanel = new QStackedWidget(this);
    Name(m_TabPanel, QStringLiteral("m_TabPanel"));
    m_TabPanel->setGeometry(756, 191, 216, 429);
    auto* proofPanel = new QWidget(m_TabPanel);
    auto* tunePanel = new QWidget(m_TabPanel);
    for (QWidget* panel : {proofPanel, tunePanel}) {
        // The panels stay see-through so that the page's dark ground shows behind the near-white
        // texts.
        panel->setAttribute(Qt::WA_TranslucentBackground);
        m_TabPanel->addWidget(panel);
    }
    m_TabPanel->setCurrentIndex(0);

    ActionButtonSwitch = PanelButton(proofPanel, this, QStringLiteral("ActionButtonSwitch"), {788, 568, 150, 22},
                                     Tolva3_10_WizardStrings::IDS_CAL_BeforeAfter_Switch());
    Message11 = Label(proofPanel, this, QStringLiteral("Message11"), {767, 452, 195, 100},
                      Tolva3_10_Strings::IDS_Switch_UnCalibrated(), 14, kWhite, true, Qt::AlignHCenter | Qt::AlignTop);
    Message1 =
        Label(proofPanel, this, QStringLiteral("Message1"), {767, 340, 195, 100},
              Tolva3_10_Strings::IDS_Looking_At_Calibrated_View(), 14, kWhite, true, Qt::AlignHCenter | Qt::AlignTop);
    CreateTunePanel(tunePanel);

    ProofModePopup = new HelpPopupMenu(this);
    Name(ProofModePopup, QStringLiteral("ProofModePopup"));
    // The row order is a rule: row 0 is the standard set and row 1 the custom image.
    // ProofModePopup_Change and SelectCustomImageInPopup test these numbers.
    ProofModePopup->addItem(Tolva3_10_WizardStringsCHANGED::kIDS_SoftProofPopup_Standard_Set());
    ProofModePopup->addItem(Tolva3_10_WizardStringsCHANGED::kIDS_SoftProofPopup_Custom());
    ProofModePopup->setGeometry(438, 640, 141, 20);
    SetPointSize(ProofModePopup, 13);
    ProofModePopup->setCurrentIndex(0);
    // Near-white, not black: the label lies on the page's dark ground.
    ProofModeLabel = Label(this, this, QStringLiteral("ProofModeLabel"), {317, 637, 114, 20},
                           Tolva3_10_WizardStringsCHANGED::kIDS_SoftProof_Image(), 13, kNearWhite, false,
                           Qt::AlignRight | Qt::AlignVCenter);

    ShiftTimer = new ShiftKeyTimer(this);
    ShiftTimer->setObjectName(QStringLiteral("ShiftTimer"));
    mShiftTimer = ShiftTimer;
    FullScreenButton = Button(this, QStringLiteral("FullScreenButton"), {174, 636, 130, 22},
                              Tolva3_10_WizardStringsCHANGED::kIDS_SoftProof_FullScreen());
    static const char* const kLines[] = {"LineT", "LineB", "LineL", "LineR"};
    // The loop takes its count from mFrameLines but its names from kLines, so the array may not
    // grow beyond the four names without adding to them.
    for (size_t i = 0; i < mFrameLines.size(); ++i) {
        mFrameLines[i] = new softproof::ProofFrameLine(this);
        mFrameLines[i]->setObjectName(QLatin1String(kLines[i]));
        mFrameLines[i]->SetBorder(4, QColor(0x7F, 0x7F, 0x7F));
    }
    OpenCustomButton = Button(this, QStringLiteral("OpenCustomButton"), {590, 636, 156, 22},
                              Tolva3_10_WizardStringsCHANGED::kIDS_Open_Custom());
    VireoProofButton =
        TabButton(this, QStringLiteral("VireoProofButton"), {756, 170, 109, 22}, ProofStrings::kVireoProofTitle());
    // Agrees with the stacked panel, which was set to index 0 above.
    VireoProofButton->setChecked(true);
    VireoTuneButton =
        TabButton(this, QStringLiteral("VireoTuneButton"), {864, 170, 109, 22}, Tolva3_10_Strings::IDS_VireoTune());

    // Made hidden, and shown by nothing on this page.
    const auto hiddenButton = [this](const char* name, const QRect& place, const QString& tip) {
        auto* button = new QPushButton(this);
        Name(button, QLatin1String(name));
        button->setGeometry(place);
        button->setToolTip(tip);
        button->hide();
        return button;
    };
    MagnifierButton = hiddenButton("MagnifierButton", {130, 500, 32, 32}, BrindleStrings::kToolTipMagnifier());
    MagnifierButton->setCheckable(true);
    HandButton = hiddenButton("HandButton", {130, 535, 32, 32}, BrindleStrings::kToolTipHand());
    HandButton->setCheckable(true);
    FullScreenB = hiddenButton("FullScreenB", {130, 588, 32, 32}, BrindleStrings::kToolTipFullScreen());
    DarkModeLabel = Label(this, this, QStringLiteral("DarkModeLabel"), {20, 169, 107, 20},
                          Tolva3_10_WizardStringsCHANGED::kIDS_SoftProof_DarkMode(), 13, kNearWhite, false,
                          Qt::AlignRight | Qt::AlignVCenter);
    DarkModeLabel->hide();
    DarkModeBox = new QCheckBox(this);
    Name(DarkModeBox, QStringLiteral("DarkModeBox"));
    DarkModeBox->setGeometry(135, 169, 16, 20);
    DarkModeBox->hide();

    connect(ActionButtonSwitch, &QPushButton::clicked, this, &CAL_BeforeAfter::ActionButtonSwitch_Action);
    connect(m_VireoTuneSwitch, &QPushButton::clicked, this, &CAL_BeforeAfter::OnSwitchButton);
    connect(m_VireoTuneReset, &QPushButton::clicked, this, &CAL_BeforeAfter::OnResetButton);
    connect(m_VireoTuneSave, &QPushButton::clicked, this, &CAL_BeforeAfter::m_VireoTuneSave_Action);
    connect(FullScreenButton, &QPushButton::clicked, this, &CAL_BeforeAfter::FullScreenButton_Action);
    connect(FullScreenB, &QPushButton::clicked, this, &CAL_BeforeAfter::FullScreenButton_Action);
    connect(OpenCustomButton, &QPushButton::clicked, this, &CAL_BeforeAfter::OpenCustomButton_Action);
    connect(ProofModePopup, &QComboBox::currentIndexChanged, this, &CAL_BeforeAfter::ProofModePopup_Change);
    // The click has already checked the button by itself, so press is false and only the other
    // tab's check has to be cleared.
    connect(VireoProofButton, &QPushButton::clicked, this, [this] { DoUpdateProofTuneButtons(kProofTab, false); });
    connect(VireoTuneButton, &QPushButton::clicked, this, [this] { DoUpdateProofTuneButtons(kTuneTab, false); });
    connect(MagnifierButton, &QPushButton::clicked, this, [this] { UpdateToolCluster(MagnifierButton); });
    connect(HandButton, &QPushButton::clicked, this, [this] { UpdateToolCluster(HandButton); });
    // Connected after CreateTunePanel has set ranges and values. Each lambda keeps its own copy of
    // the index, which m_Slider_ValueChanged uses to tell the sliders apart.
    for (size_t i = 0; i < m_Slider.size(); ++i)
        connect(m_Slider[i], &QSlider::valueChanged, this, [this, i] { m_Slider_ValueChanged(int64_t(i)); });

    fCanvas = BeforeAfterCanvas;
    mIgnoreSliderChange = false;
    BeforeAfterCanvas->HookInto(this);
    BeforeAfterCanvas->Event_Open();
    // A failure of either step is reported in a message box but does not end the construction; the
    // page exists in both cases.
    if (!DoInitWorkingSpaces())
        framework::ShowMessageBox(QStringLiteral("Couldn't init working spaces!"));
    if (!DoBuildMatrixArray())
        framework::ShowMessageBox(QStringLiteral("Couldn't load a matrix image!"));
}

// The places are written in page coordinates and Place brings them into each parent's own. The
// three rectangles are made before the headings because both are children of the panel and the
// later sibling lies on top.
void CAL_BeforeAfter::CreateTunePanel(QWidget* panel) {
    const auto area = [&](const char* name, const QRect& place) {
        auto* rect = new HelpRectangleAmpla(panel);
        Name(rect, QLatin1String(name));
        Place(rect, this, place);
        rect->setAutoFillBackground(true);
        QPalette colours = rect->palette();
        colours.setColor(QPalette::Window, kDarkArea);
        rect->setPalette(colours);
        return rect;
    };
    BrightnessSlider = area("BrightnessSlider", {760, 405, 207, 74});
    GammaSliderArea = area("GammaSlider", {760, 326, 207, 74});
    WhitePointSliders = area("WhitePointSliders", {760, 203, 207, 117});

    // Each group's box, slider and end labels lie inside its dark rectangle, so the pointer over any of them is over
    // the rectangle too and its help shows. The headings stick out two pixels above the rectangles: they stay on the
    // panel and let the pointer through to the rectangle beneath.
    const auto group = [&](HelpRectangleAmpla* area, const char* name, const QRect& place) {
        // The box is made before the slider and end labels of its rectangle. They are siblings, so
        // the slider lies above the box and receives the mouse.
        auto* box = new QGroupBox(area);
        Name(box, QLatin1String(name));
        Place(box, this, place);
        box->setAttribute(Qt::WA_TranslucentBackground);
        return box;
    };
    // Each slider is centred in its group box; its end labels lie 12 pixels below its top.
    const auto slider = [&](HelpRectangleAmpla* area, size_t index, int top, int minimum, int maximum, int value) {
        auto* control = new BSSliderControl(Qt::Horizontal, area);
        Name(control, QStringLiteral("m_Slider"), int64_t(index));
        // A box begins at 764 and is 200 wide, a slider is 150 wide: (200 - 150) / 2 = 25, and 764
        // + 25 = 789.
        Place(control, this, {789, top, 150, 16});
        // The range must come before the value, since a slider clamps what it is given. With Qt's
        // default range of 0 to 99 the brightness value 100 would end up as 99.
        control->setRange(minimum, maximum);
        control->setValue(value);
        control->setSingleStep(1);
        control->setPageStep(20);
        // With tracking on, valueChanged is sent during the drag and not just on release, so the
        // display follows the handle.
        control->setTracking(true);
        control->setTickPosition(QSlider::NoTicks);
        // The arrow keys move the slider under the pointer (Event_KeyDown), not a focused one.
        control->setFocusPolicy(Qt::NoFocus);
        m_Slider[index] = control;
    };
    const auto endLabel = [&](HelpRectangleAmpla* area, const char* name, int sliderTop, bool left,
                              const QString& text) {
        // The labels reach 14 pixels past the slider at both ends: the left one starts at 775
        // against 789, the right one ends at 873 + 80 = 953 against 939.
        return Label(area, this, QLatin1String(name), {left ? 775 : 873, sliderTop + 12, 80, 24}, text, 14, kNearWhite,
                     false, (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
    };
    const auto heading = [&](const char* name, int top, const QString& text) {
        QLabel* label = Label(panel, this, QLatin1String(name), {775, top, 178, 24}, text, 16, kNearWhite);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };

    GroupBox1 = group(BrightnessSlider, "GroupBox1", {764, 424, 200, 52});
    // Brightness runs from 50 to 100, which BrightSlider turns into factors from 0.5 to 1.0, and
    // its neutral place is the right end. The gamma and white point sliders run from 0 to 100 and
    // are neutral in the middle, at 50.
    slider(BrightnessSlider, kBright, 437, 50, 100, 100);
    StaticText10 = endLabel(BrightnessSlider, "StaticText10", 437, false, Tolva3_10_Strings::IDS_Maximum());
    StaticText11 = endLabel(BrightnessSlider, "StaticText11", 437, true, Tolva3_10_Strings::IDS_Lower());
    StaticText2 = heading("StaticText2", 324, Tolva3_10_Strings::IDS_Gamma());
    StaticText12 = heading("StaticText12", 203, Tolva3_10_Strings::IDS_WhitePoint());
    StaticText3 = heading("StaticText3", 403, Tolva3_10_Strings::IDS_Brightness());
    m_VireoTuneSwitch = PanelButton(panel, this, QStringLiteral("m_VireoTuneSwitch"), {788, 569, 150, 22},
                                    Tolva3_10_WizardStrings::IDS_CAL_BeforeAfter_Switch());
    m_VireoTuneReset = PanelButton(panel, this, QStringLiteral("m_VireoTuneReset"), {788, 533, 150, 22},
                                   Tolva3_10_Strings::IDS_Reset());
    m_VireoTuneSave = PanelButton(panel, this, QStringLiteral("m_VireoTuneSave"), {788, 497, 150, 22},
                                  Tolva3_10_Strings::IDS_ProfileSave());
    GroupBox2 = group(GammaSliderArea, "GroupBox2", {764, 345, 200, 52});
    slider(GammaSliderArea, kGamma, 358, 0, 100, 50);
    StaticText9 = endLabel(GammaSliderArea, "StaticText9", 358, false, Tolva3_10_Strings::IDS_Higher());
    StaticText8 = endLabel(GammaSliderArea, "StaticText8", 358, true, Tolva3_10_Strings::IDS_Lower());
    GroupBox3 = group(WhitePointSliders, "GroupBox3", {764, 224, 200, 96});
    slider(WhitePointSliders, kWhiteX, 237, 0, 100, 50);
    StaticText4 = endLabel(WhitePointSliders, "StaticText4", 237, true, Tolva3_10_Strings::IDS_Blue());
    slider(WhitePointSliders, kWhiteY, 279, 0, 100, 50);
    StaticText5 = endLabel(WhitePointSliders, "StaticText5", 237, false, Tolva3_10_Strings::IDS_Red());
    StaticText6 = endLabel(WhitePointSliders, "StaticText6", 279, true, Tolva3_10_Strings::IDS_Purple());
    StaticText7 = endLabel(WhitePointSliders, "StaticText7", 279, false, Tolva3_10_Strings::IDS_Green());
}

// The event filter sits on the window and not on the page, so it is taken off here before the
// previews are released.
CAL_BeforeAfter::~CAL_BeforeAfter() {
    if (mKeyWindow)
        mKeyWindow->removeEventFilter(this);
    DoUnloadPreviews();
    DoUnloadUserPreviews();
}

// ---- Lifecycle -------------------------------------------------------------------------------------------------

namespace {

// A static inside a function is built on first use, so the slot is ready however early a maker is
// set. An empty slot makes Init create a VireoTune.
CAL_BeforeAfter::TunerMaker& TunerMakerSlot() {
    static CAL_BeforeAfter::TunerMaker maker;
    return maker;
}

} // namespace

// Swaps the new maker in and returns the previous one, so a caller can put that back later. The
// change counts from the next Init on; a tuner that already exists stays in use until then.
CAL_BeforeAfter::TunerMaker CAL_BeforeAfter::SetTunerMaker(TunerMaker maker) {
    std::swap(TunerMakerSlot(), maker);
    return maker;
}

// Ties the page to one display and brings sliders, adjustment, LUT, titles, picture and tab into
// line with it. It runs on each activation and makes a new tuner each time, so nothing here may
// rely on being called once. A null display skips the tuning step and leaves the sliders neutral.
void CAL_BeforeAfter::Init(const std::shared_ptr<Lutrix>& display) {
    mGamma = display;
    mAfterCalibration = true;
    // Passing false keeps the LUT untouched. The SlidersSave that follows puts the neutral
    // positions and adjustment into mSliderValue and mAdjustmentSave, where they stand if no saved
    // tuning replaces them.
    SlidersReset(false);
    SlidersSave();
    SlidersSaveOriginal();
    // The display's tuning model from its untuned calibration, then its saved tuning (none: neutral) loaded into the
    // display and the sliders.
    mTuner = TunerMakerSlot() ? TunerMakerSlot()() : nullptr;
    // A maker that returns null is treated like no maker, so mTuner is set from here on.
    if (!mTuner)
        mTuner = std::make_unique<VireoTune>();
    mTuneRefusal.clear();
    mTuneRefusalShown = false;
    if (mGamma) {
        const TuneStatus status = mTuner->InitFromProfile(*mGamma);
        if (status.ok()) {
            mTuner->TuneValuesLoad(*mGamma, mSliderValue, mAdjustmentSave);
            // Uses mAdjustmentSave directly because mAdjustment is still neutral at this point;
            // SlidersRestore copies the loaded values into it further down.
            mTuner->AdjustLUT(*mGamma, mAdjustmentSave);
        } else {
            // Nothing is tuned on a table that cannot be read: the display keeps its LUT, the tune controls are
            // off and opening the tune tab says why.
            mTuneRefusal = status.message;
        }
    }
    // The sliders have to show the loaded tuning before SlidersSaveOriginal takes the reference.
    // In the other order a saved tuning would look like an unsaved change when the page is left.
    SlidersRestore();
    SlidersSaveOriginal();
    EnableDisableControls(mTuneRefusal.isEmpty());

    const bool consona = Utils::IsConsona();
    // The custom image controls are hidden in the Small flavour and on the matching track. A
    // hidden popup also makes ProofModePopup_Change return at once.
    const bool customControls = Utils::AppFlavor() != App::ProgramMode::Small && !consona;
    for (QWidget* control :
         std::initializer_list<QWidget*>{OpenCustomButton, ProofModePopup, ProofModeLabel, FullScreenButton})
        control->setVisible(customControls);
    // The titles of the calibrated view before the load, which may show an alert over the page.
    SetTitles();
    if (consona) {
        // On the matching track the picture comes from the counter that OnButtonClick steps with
        // Next and Back, not from the popup.
        SetImageIndex(PageState::TGT_Consona::mProofImage);
        DoSetProofImage(mGamma);
    } else if (IsStandardImage()) {
        DoSetProofImage(mGamma);
    } else {
        DoSetUserProofImage(mGamma, fUserImageFile);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m_VireoTuneSwitch, VireoProofButton, VireoTuneButton})
        control->setVisible(!consona);
    // On the matching track each instance queues the hint to tune the other displays, on the current display.
    if (consona) {
        OKCancelDialog::DoTimer(BrindleStrings2::IDS_CAL_BeforeAfter4(), false, DialogStrings::IDS_Cancel(),
                                DialogStrings::IDS_OK(), true, QStringLiteral("dontShowAgain_ConsonaVireoTune"), 1,
                                Display() ? Display()->GetMonitorHandle() : 0, Utils::ePlacement::Centered);
    }
    // The arrow keys reach the page through its window.
    if (mKeyWindow != window()) {
        // The page can sit in another window than at the last Init. The filter then moves along,
        // so just one window feeds keys to this page.
        if (mKeyWindow)
            mKeyWindow->removeEventFilter(this);
        mKeyWindow = window();
        mKeyWindow->installEventFilter(this);
    }
    // OnChangeTab stored this tab, so the page opens again on the one last shown. No click has
    // checked a button here, hence press is true.
    DoUpdateProofTuneButtons(PageState::CAL_BeforeAfter::mInitialTab, true);
    BeforeAfterCanvas->update();
}

void CAL_BeforeAfter::OnSetActive() {
    Init(Display());
    if (AppDialog* main = MainWindow(this))
        main->ActionButton()->hide();
    OpenFurtherDisplayWindows();
    fProofTuneButton = 0;
    // No tab has the number -1, so the next DoUpdateProofTuneButtons call does its full work even
    // for the tab that is already showing.
    fLastProofTuneButton = -1;
    WizardProofer::OnSetActive();
}

// Returns to the calibrated view first, since the uncalibrated one holds the sliders at neutral,
// then settles unsaved changes and closes the windows on the further displays. The result is true
// on each path, so the page never refuses to be left.
bool CAL_BeforeAfter::OnKillActive() {
    if (!mAfterCalibration)
        OnSwitchButton();
    CheckForUnsavedChanges();
    if (AppDialog* main = MainWindow(this)) {
        main->ActionButton()->move(1000, main->ActionButton()->y());
        main->ActionButton()->hide();
        main->SetNextCaption(DialogStrings::IDS_Next());
    }
    CloseFurtherDisplayWindows();
    return true;
}

namespace {

CAL_BeforeAfter::FurtherDisplayWindowMaker& FurtherWindowMaker() {
    static CAL_BeforeAfter::FurtherDisplayWindowMaker maker;
    return maker;
}

} // namespace

// Works like SetTunerMaker: the old maker comes back to the caller. Without a maker
// OpenFurtherDisplayWindows opens nothing.
CAL_BeforeAfter::FurtherDisplayWindowMaker
CAL_BeforeAfter::SetFurtherDisplayWindowMaker(FurtherDisplayWindowMaker maker) {
    std::swap(FurtherWindowMaker(), maker);
    return maker;
}

// Gives each listed display other than the page's own a tuning window, and keeps the windows in
// VireoTuneWindow until CloseFurtherDisplayWindows takes them out.
void CAL_BeforeAfter::OpenFurtherDisplayWindows() {
    // Windows still open from an earlier activation go first, so each display has one.
    CloseFurtherDisplayWindows();
    if (!DisplayList() || !FurtherWindowMaker() || Utils::AppFlavor() == App::ProgramMode::Small)
        return;
    for (std::shared_ptr<Lutrix> display = DisplayList()->GetFirstGammaObject(); display;
         display = DisplayList()->GetNextGammaObject(display)) {
        // Compares the pointers, so the page's display is recognised as the same object and not by
        // its properties.
        if (display == Display())
            continue;
        // The maker may return null for a display; that one is passed over and the walk goes on.
        std::unique_ptr<FurtherDisplayWindow> window = FurtherWindowMaker()(Context());
        if (!window)
            continue;
        // Placed on its display before Init and show, so the window does not first appear on
        // another monitor.
        Utils::PositionWindowOnThisDevice(window->Window(), display->GetMonitorHandle(), Utils::ePlacement::Centered);
        window->Init(display);
        window->Window()->show();
        if (App::fMbar)
            window->SetMenuBar(App::fMbar);
        VireoTuneWindow.push_back(std::move(window));
    }
}

// Each window leaves the list before its OnKillActive runs, so a call that came back into this
// method meanwhile would not close it a second time. The local unique_ptr destroys the window at
// the end of each turn, after close().
void CAL_BeforeAfter::CloseFurtherDisplayWindows() {
    while (!VireoTuneWindow.empty()) {
        std::unique_ptr<FurtherDisplayWindow> window = std::move(VireoTuneWindow.back());
        VireoTuneWindow.pop_back();
        window->OnKillActive();
        window->Window()->close();
    }
}

// The message is centred on the monitor of the tuned display, which need not be the one with the
// main window. Without a display the handle is 0.
void CAL_BeforeAfter::Tell(const QString& message) const {
    OKCancelDialog::DoModal(message, false, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), false, QString(), 1,
                            mGamma ? mGamma->GetMonitorHandle() : 0, Utils::ePlacement::Centered);
}

// Compares slider positions, not adjustments, with the reference. A gamma slider moved from 50 to
// 60 raises the question; moved back to 50 it counts as unchanged.
void CAL_BeforeAfter::CheckForUnsavedChanges() {
    if (!mGamma)
        return;
    // In the uncalibrated view the sliders stand at neutral. With a saved gamma position of 60
    // they would show 50 and be taken for a change, so the real positions come back first.
    if (!mAfterCalibration)
        OnSwitchButton();
    bool changed = false;
    for (size_t i = 0; i < kSliderCount; ++i)
        changed = changed || m_Slider[i]->value() != mSliderValueOriginal[i];
    if (!changed)
        return;
    const int64_t answer = OKCancelDialog::DoModal(Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings11(), true,
                                                   DialogStrings::IDS_NO(), DialogStrings::IDS_YES(), false, QString(),
                                                   1, mGamma->GetMonitorHandle(), Utils::ePlacement::Centered);
    // Answer 1 saves. Any other answer drops the changes and goes back to what the profile holds.
    if (answer == 1) {
        OnSaveButton();
        return;
    }
    RestoreSavedState();
}

// Uses mGamma without a test: both callers, CheckForUnsavedChanges and OnResetButton, have already
// returned when it is null.
void CAL_BeforeAfter::RestoreSavedState() {
    // The saved tuning back in the sliders and the adjustment (neutral without one), and the display shows its
    // profile's video-card gamma, which holds that tuning.
    mSliderValue.assign(kNeutralSliders.begin(), kNeutralSliders.end());
    mAdjustmentSave.assign(kNeutralAdjustment.begin(), kNeutralAdjustment.end());
    mTuner->TuneValuesLoad(*mGamma, mSliderValue, mAdjustmentSave);
    SlidersRestore();
    SlidersSaveOriginal();
    mGamma->LoadLUTFromProfile();
}

// Stores what is on the display now, so the calibrated view has to be showing:
// m_VireoTuneSave_Action and CheckForUnsavedChanges switch back to it before they call. A profile
// without the tag tested below is left unwritten and the user gets an error.
void CAL_BeforeAfter::OnSaveButton() {
    if (!mGamma)
        return;
    bool ours = false;
    {
        // The profile is opened just to look for the tag, and closed again before the tuner writes
        // to it further down.
        ICCSupport::ProfileHandle profile;
        ICCSupport::ICC_OpenMonitorProfile(mGamma->GetMonitorHandle(), profile);
        ours = ICCSupport::ICC_TagExists(profile, uint32_t(ICCSupport::GetTagSig(QStringLiteral("TCPt"))));
        ICCSupport::ICC_CloseProfile(profile);
    }
    if (!ours) {
        Utils::DisplayError(Tolva3_10_Strings::IDS_VireoTuneNotOurProfile(), 0, QString(), QString(), false,
                            Utils::ePlacement::SecondaryWindow);
        return;
    }
    // Brings mSliderValue up to date with the controls, since TuneValuesSave below stores that
    // vector and not the sliders themselves.
    SlidersSave();
    // The loaded, tuned LUT becomes the profile's video-card gamma, then the record follows. Only a tuning that is
    // stored whole becomes the reference; else the positions stay unsaved and leaving the page asks again.
    TuneStatus status = mTuner->UpdateMonitorProfileVCGT(*mGamma);
    // The record is written only after the video-card gamma has succeeded. Both steps share one
    // status, so the message below gives the reason of the step that failed.
    if (status.ok())
        status = mTuner->TuneValuesSave(*mGamma, mSliderValue, mAdjustment);
    if (!status.ok()) {
        Tell(WithReason(SaveFailedText(), status.message));
        return;
    }
    SlidersSaveOriginal();
    Tell(Tolva3_10_Strings::IDS_VireoTuneAdjustmentsSaved());
}

// Takes effect at once and without a question: the tuning leaves the profile as well as the
// sliders. The neutral positions then become the reference, so leaving the page afterwards does
// not ask about them.
void CAL_BeforeAfter::OnResetButton() {
    if (!mGamma)
        return;
    SlidersReset(true);
    // Removal is tried only when the profile carries a tuning. Otherwise there is nothing to take
    // out and no failure to report.
    if (VireoTune::Active(*mGamma)) {
        const TuneStatus status = VireoTune::Remove(*mGamma);
        if (!status.ok()) {
            // The profile keeps its tuning, so the display and the sliders show it again.
            RestoreSavedState();
            Tell(WithReason(ResetFailedText(), status.message));
            return;
        }
    }
    // The display shows what its profile now holds: the untuned calibration.
    mGamma->LoadLUTFromProfile();
    SlidersSaveOriginal();
}

// Toggles between the two views. The user's tuning waits in mSliderValue and mAdjustmentSave
// meanwhile: a gamma slider at 60 shows 50 in the uncalibrated view and 60 again after the next
// switch.
void CAL_BeforeAfter::OnSwitchButton() {
    if (!mGamma)
        return;
    if (mAfterCalibration) {
        // Has to come before SlidersReset, which overwrites both the positions and mAdjustment; in
        // the other order the tuning would be lost.
        SlidersSave();
        SlidersReset(false);
        mGamma->GammaOff();
        mAfterCalibration = false;
        mGamma->SetLinear();
        // The sliders are locked in this view because SlidersRestore would overwrite any move on
        // the way back. Event_KeyDown relies on the disabled state too.
        EnableDisableControls(false);
    } else {
        SlidersRestore();
        mGamma->GammaOn();
        mAfterCalibration = true;
        EnableDisableControls(mTuneRefusal.isEmpty() && App::IsVireoTuneableProfile(mGamma.get()));
        // Comes after SlidersRestore, which put the kept tuning back into mAdjustment. Until then
        // mAdjustment holds the neutral values from SlidersReset.
        ApplyLUT();
    }
    SetTitles();
    BeforeAfterCanvas->update();
}

// The switch button is left out on purpose of this list: it has to stay usable in the uncalibrated
// view, where it is the way back.
void CAL_BeforeAfter::EnableDisableControls(bool enable) {
    for (BSSliderControl* slider : m_Slider)
        slider->setEnabled(enable);
    m_VireoTuneReset->setEnabled(enable);
    m_VireoTuneSave->setEnabled(enable);
}

// Serves both clicks and calls from code. With press true the chosen button is checked here; with
// false the click has done so already. Asking for the tab last requested changes nothing further,
// so OnChangeTab runs only on a real change or after OnSetActive has set the last tab to -1.
void CAL_BeforeAfter::DoUpdateProofTuneButtons(int64_t tab, bool press) {
    const int64_t old = fLastProofTuneButton;
    fProofTuneButton = tab;
    fLastProofTuneButton = tab;
    if (tab == old)
        return;
    const bool proof = tab == kProofTab;
    m_TabPanel->setCurrentIndex(proof ? 0 : 1);
    if (proof) {
        if (press)
            VireoProofButton->setChecked(true);
        VireoTuneButton->setChecked(false);
    } else {
        VireoProofButton->setChecked(false);
        if (press)
            VireoTuneButton->setChecked(true);
    }
    OnChangeTab();
}

void CAL_BeforeAfter::OnChangeTab() {
    SetTitles();
    // Kept outside the page object's own fields, so that the next Init can open the same tab.
    PageState::CAL_BeforeAfter::mInitialTab = m_TabPanel->currentIndex();
    ActionButtonSwitch->setVisible(!(Utils::IsConsona() && m_TabPanel->currentIndex() == kTuneTab));
    // A display whose calibration cannot be read is not tuned; the tune tab says so once per initialisation.
    if (m_TabPanel->currentIndex() == kTuneTab && !mTuneRefusal.isEmpty() && !mTuneRefusalShown) {
        // Set before the dialog is started, so a tab change while it is open does not bring up a
        // second one.
        mTuneRefusalShown = true;
        OKCancelDialog::DoTimer(mTuneRefusal, false, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), false,
                                QString(), 1, mGamma ? mGamma->GetMonitorHandle() : 0, Utils::ePlacement::Centered);
    }
}

// Derives the texts from the current tab and mAfterCalibration, so it must be called after either
// of them has changed. The two message labels lie on the proof panel, so the tune tab leaves them
// alone.
void CAL_BeforeAfter::SetTitles() {
    const bool proofTab = m_TabPanel->currentIndex() == kProofTab;
    if (proofTab) {
        SetText(BeforeYouBegin, mAfterCalibration ? Tolva3_10_Strings::IDS_Preview_Display()
                                                  : Tolva3_10_Strings::IDS_PreviewDisplayUncalibrated());
        SetText(VireoProofTitle, mAfterCalibration ? Tolva3_10_Strings::IDS_VireoProof_Calibrated_View()
                                                   : Tolva3_10_Strings::IDS_VireoProof_UnCalibrated_View());
        if (mAfterCalibration)
            SetMessageText(Tolva3_10_Strings::IDS_Looking_At_Calibrated_View(),
                           Tolva3_10_Strings::IDS_Switch_UnCalibrated());
        else
            SetMessageText(Tolva3_10_Strings::IDS_Looking_At_UnCalibrated_View(),
                           Tolva3_10_Strings::IDS_Switch_Calibrated());
        return;
    }
    SetText(BeforeYouBegin, Utils::IsConsona() ? BrindleStrings2::IDS_CAL_BeforeAfter3()
                                               : Tolva3_10_WizardStrings::IDS_CAL_BeforeAfter2());
    SetText(VireoProofTitle, mAfterCalibration ? Tolva3_10_Strings::IDS_VireoTune_Calibrated_View()
                                               : Tolva3_10_Strings::IDS_VireoTune_UnCalibrated_View());
}

// Only notes that the heights are out of date and asks for a repaint. The labels are fitted to
// their new text in Event_Paint.
void CAL_BeforeAfter::SetMessageText(const QString& line1, const QString& line2) {
    SetText(Message1, line1);
    SetText(Message11, line2);
    fUpdateMsgText = true;
    update();
}

// ---- Sliders ---------------------------------------------------------------------------------------------------

void CAL_BeforeAfter::ApplyLUT() {
    // The slider handlers end here. mAdjustment holds the brightness factor at 0, the gamma offset
    // at 1 and the red, green and blue gains at 2 to 4, and goes to the tuner as a whole, so
    // changing one slider keeps the others' effect.
    if (mTuner && mGamma)
        mTuner->AdjustLUT(*mGamma, mAdjustment);
}

void CAL_BeforeAfter::BrightSlider(BSSliderControl* slider) {
    // Position 80 of a maximum of 100 gives the factor 0.8. The slider's minimum of 50 keeps the
    // factor from falling below 0.5.
    mAdjustment[0] = double(slider->value()) / double(slider->maximum());
    ApplyLUT();
}

// Turns a position from 0 to 100 into a gamma offset, with 50 giving 0. Each end reaches half the
// distance from the display's own gamma to a limit, 0.5 below and 4.0 above. With both bounds at
// 2.2, position 0 gives 1.7 * -0.5 = -0.85, position 75 gives 1.8 * 0.25 = 0.45 and position 100
// gives 0.9.
double CAL_BeforeAfter::GammaOffset(int64_t value, double gammaMin, double gammaMax) {
    double d = ((double(value) - 50.0) / 50.0) / 2.0;
    // For a gammaMin above 0.5 the factor is positive and d stays negative, so the second test
    // below does not scale it again.
    if (d < 0)
        d = (gammaMin - 0.5) * d;
    if (d > 0)
        d = (4.0 - gammaMax) * d;
    return d;
}

void CAL_BeforeAfter::GammaSlider(BSSliderControl* slider) {
    // Without a tuner both bounds count as 1.0. The offset is still stored, but ApplyLUT then
    // passes nothing on.
    mAdjustment[1] =
        GammaOffset(slider->value(), mTuner ? mTuner->GetGammaMin() : 1.0, mTuner ? mTuner->GetGammaMax() : 1.0);
    ApplyLUT();
}

// Moves the sRGB white point by the two sliders and works out which mix of sRGB primaries gives
// that colour. The mix, scaled so that its largest part is 1, is the set of channel gains. With
// both sliders at 50 the white is unmoved and the three gains come out equal, at 1 apart from
// rounding.
std::optional<std::array<double, 3>> CAL_BeforeAfter::WhitePointGains(int64_t xValue, int64_t yValue) {
    // Position 0 gives -0.01, 50 gives 0 and 100 gives ((50 / 50) * 0.02) / 2 = 0.01, added to the
    // x or y chromaticity.
    const auto shift = [](int64_t value) { return (((double(value) - 50.0) / 50.0) * 0.02) / 2.0; };
    LCMS::cmsCIExyY shifted, white;
    LCMS::cms_sRGB_White(shifted);
    shifted.x += shift(xValue);
    shifted.y += shift(yValue);
    LCMS::cms_sRGB_White(white);
    LCMS::cmsCIExyYTRIPLE primaries;
    LCMS::cms_sRGB_Primaries(primaries);
    // The matrix is built from the unmoved white, so RGB 1, 1, 1 stands for that white. Its
    // inverse then shows how far the moved white departs from it.
    LCMS::MAT3 toXYZ, toRGB;
    if (!LCMS::cmsBuildRGB2XYZtransferMatrix(toXYZ, white, primaries) || !LCMS::MAT3inverse(toXYZ, toRGB))
        return std::nullopt;
    LCMS::cmsCIEXYZ xyz;
    LCMS::cmsxyY2XYZ(xyz, shifted);
    LCMS::VEC3 in, rgb;
    LCMS::VEC3init(in, xyz.X, xyz.Y, xyz.Z);
    LCMS::MAT3eval(rgb, toRGB, in);
    const double largest = std::max({rgb.n[0], rgb.n[1], rgb.n[2]});
    // Written as a negated comparison so that a largest value of NaN is refused along with zero
    // and negative ones, before it is used as a divisor.
    if (!(largest > 0.0) || !std::isfinite(largest))
        return std::nullopt;
    // Dividing by the largest part means that channels are only lowered and none goes above 1. A
    // mix of 1.02, 0.98 and 0.95 becomes 1, about 0.961 and about 0.931.
    return std::array<double, 3>{rgb.n[0] / largest, rgb.n[1] / largest, rgb.n[2] / largest};
}

// Takes both sliders together, because each gain depends on x and y at once. A null slider counts
// as its neutral 50. If no gains can be worked out, the adjustment and the LUT stay as they were.
void CAL_BeforeAfter::xySlider(BSSliderControl* xSlider, BSSliderControl* ySlider) {
    const auto gains = WhitePointGains(xSlider ? xSlider->value() : 50, ySlider ? ySlider->value() : 50);
    if (!gains)
        return;
    for (size_t i = 0; i < 3; ++i)
        mAdjustment[2 + i] = (*gains)[i];
    ApplyLUT();
}

// Changes the live state only: mSliderValue and mAdjustmentSave keep their contents, which lets
// OnSwitchButton bring the tuning back later. With apply false the LUT is left to the caller.
void CAL_BeforeAfter::SlidersReset(bool apply) {
    mAdjustment.assign(kNeutralAdjustment.begin(), kNeutralAdjustment.end());
    // Without this flag each setValue that changes a position would run its handler, recompute
    // part of the adjustment just reset and write the LUT in between.
    mIgnoreSliderChange = true;
    for (size_t i : {size_t(kWhiteX), size_t(kWhiteY), size_t(kGamma)})
        m_Slider[i]->setValue(int(double(m_Slider[i]->maximum()) / 2.0));
    // Brightness is neutral at the top of its range, 100 of 100 for a factor of 1.0, unlike the
    // other three, which rest at 100 / 2 = 50.
    m_Slider[kBright]->setValue(m_Slider[kBright]->maximum());
    mIgnoreSliderChange = false;
    if (apply)
        ApplyLUT();
}

// Takes the adjustment from its saved copy and does not compute it again from the positions. The
// LUT is not touched here; callers see to that themselves.
void CAL_BeforeAfter::SlidersRestore() {
    mIgnoreSliderChange = true;
    // The second bound covers a vector shorter than the number of sliders: those without an entry
    // stay where they are.
    for (size_t i = 0; i < kSliderCount && i < mSliderValue.size(); ++i)
        m_Slider[i]->setValue(int(std::clamp<int64_t>(mSliderValue[i], INT32_MIN, INT32_MAX)));
    mIgnoreSliderChange = false;
    mAdjustment = mAdjustmentSave;
}

// Keeps positions and adjustment together as one pair, which SlidersRestore reads back. The
// reference for unsaved changes is not moved by this.
void CAL_BeforeAfter::SlidersSave() {
    for (size_t i = 0; i < kSliderCount; ++i)
        mSliderValue[i] = m_Slider[i]->value();
    mAdjustmentSave = mAdjustment;
}

// Call it once the sliders show the state that counts as saved. The values are read from the
// controls, after their own clamping, so a stored number outside a slider's range does not later
// look like a change by the user.
void CAL_BeforeAfter::SlidersSaveOriginal() {
    for (size_t i = 0; i < kSliderCount; ++i)
        mSliderValueOriginal[i] = m_Slider[i]->value();
}

void CAL_BeforeAfter::m_Slider_ValueChanged(int64_t index) {
    // Set while code moves the sliders in SlidersReset and SlidersRestore, which fill mAdjustment
    // themselves.
    if (mIgnoreSliderChange)
        return;
    switch (index) {
    case kBright:
        BrightSlider(m_Slider[kBright]);
        break;
    case kGamma:
        GammaSlider(m_Slider[kGamma]);
        break;
    // Either white point slider leads to the same call, since the gains need both positions.
    case kWhiteX:
    case kWhiteY:
        xySlider(m_Slider[kWhiteX], m_Slider[kWhiteY]);
        break;
    default:
        break;
    }
}

// In the uncalibrated view the sliders are neutral and the display is linear. Switching back first
// makes sure that the user's tuning is what gets stored.
void CAL_BeforeAfter::m_VireoTuneSave_Action() {
    if (!mAfterCalibration)
        OnSwitchButton();
    OnSaveButton();
}

// ---- Keys, wizard buttons, paint -------------------------------------------------------------------------------

bool CAL_BeforeAfter::Event_KeyDown(const QString& key) {
    // The pointer chooses the slider, as none of them takes the focus.
    const QPoint at = mapFromGlobal(QCursor::pos());
    BSSliderControl* target = nullptr;
    for (BSSliderControl* slider : m_Slider) {
        // A slider's geometry is relative to its dark rectangle, so the pointer has to be mapped
        // from the page into that parent before the two are compared.
        const QPoint inParent = slider->parentWidget()->mapFrom(this, at);
        if (Utils::PointInControl(inParent.x(), inParent.y(), slider))
            target = slider;
    }
    int step = 0;
    // The key arrives as text of one character: code 29 steps up by one and code 28 down by one.
    // Any other text leaves step at 0 and moves nothing.
    if (key.size() == 1 && key.at(0).unicode() == 29)
        step = 1;
    else if (key.size() == 1 && key.at(0).unicode() == 28)
        step = -1;
    // Only a slider the user can see and move is tuned: in the proof tab or the uncalibrated view the keys do
    // nothing.
    if (target && step != 0 && target->isVisible() && target->isEnabled())
        target->setValue(target->value() + step);
    // False on each path. The slider has moved through setValue, whose signal led on to the LUT,
    // and the key itself is not claimed.
    return false;
}

// Looks at the key press and then passes the event to the base class in each case, so the window's
// own key handling goes on. The visibility test keeps a page that is not showing from tuning the
// display.
bool CAL_BeforeAfter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mKeyWindow && event->type() == QEvent::KeyPress && isVisible())
        Event_KeyDown(framework::KeyText(static_cast<QKeyEvent*>(event)));
    return WizardProofer::eventFilter(watched, event);
}

// On the matching track Next and Back step through the pictures on this same page, by leaving it
// and activating it again with handled set. Elsewhere they only tidy up the main window's buttons,
// or leave the page first for Back, and handled is not touched.
void CAL_BeforeAfter::OnButtonClick(bool& handled, int64_t button) {
    namespace click = Enums::ButtonClickType;
    AppDialog* main = MainWindow(this);
    const auto plainNext = [main] {
        if (main) {
            main->ActionButton()->hide();
            main->SetNextCaption(DialogStrings::IDS_Next());
        }
    };
    const bool consona = Utils::IsConsona();
    switch (button) {
    case click::Next:
        if (!consona) {
            plainNext();
            return;
        }
        PageState::TGT_Consona::mProofImage += 1;
        // The size is cast to signed before the subtraction, so an empty list gives -1 and not a
        // huge number. With 24 files the last picture is 23, and a counter of 24 takes this
        // branch.
        if (PageState::TGT_Consona::mProofImage > int64_t(fMatrixFiles.size()) - 1) {
            // Past the last matching image: the normal track on this same page, the standard image 0.
            WizardSheet::mTrack = eTrack::Normal;
            fWhichImage = 0;
            SetImageIndex(0);
            for (QWidget* control :
                 std::initializer_list<QWidget*>{m_VireoTuneSwitch, VireoProofButton, VireoTuneButton})
                control->show();
            DoUpdateProofTuneButtons(kProofTab, true);
            BeforeAfterCanvas->update();
        }
        handled = true;
        // Leaving comes first: it settles unsaved changes and closes the further windows before
        // Init resets the sliders and their reference. Init then also reads the new counter and
        // track.
        OnKillActive();
        OnSetActive();
        return;
    case click::Back:
        if (consona) {
            PageState::TGT_Consona::mProofImage -= 1;
            // Stepping back from 22 gives 21 and stays on this page. From 21 the counter falls to
            // 20, and the click goes on to the ordinary way out below.
            if (PageState::TGT_Consona::mProofImage >= 21) {
                handled = true;
                OnKillActive();
                OnSetActive();
                return;
            }
        }
        OnKillActive();
        plainNext();
        return;
    case click::Help:
        handled = true;
        Utils::DisplayHelpFile(m_TabPanel->currentIndex() == kTuneTab ? QStringLiteral("INF_VireoTune.htm")
                                                                      : QStringLiteral("INF_VireoProof.htm"));
        return;
    case click::Action:
        WP_Go(Enums::eWS::TGT_Monitor);
        WizardSheet::ClearReturn();
        return;
    default:
        return;
    }
}

// The base class paints first; the message labels are then fitted if their text has changed since
// the last paint.
void CAL_BeforeAfter::paintEvent(QPaintEvent* event) {
    WizardProofer::paintEvent(event);
    Event_Paint();
}

void CAL_BeforeAfter::Event_Paint() {
    // Measuring wrapped text is needed only after SetMessageText, so other paints return here.
    if (!fUpdateMsgText)
        return;
    // The font of Message11 serves for both labels, which were created with the same size and
    // weight. Giving one of them another font would need metrics of its own.
    const QFontMetrics metrics(Message11->font());
    const auto fit = [&metrics](QLabel* label, int extra) {
        // The rectangle is so tall that only the label's width limits the text, and the wrapped
        // height comes out whole. Three lines of 18 pixels give 54, plus the extra 10 makes
        // Message1 64 high.
        const int height =
            metrics.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text()).height() + extra;
        if (height != label->height())
            label->resize(label->width(), height);
    };
    fit(Message1, 10);
    fit(Message11, 20);
    // Cleared once the labels fit, so a paint brought on by the resizing does not measure them
    // again.
    fUpdateMsgText = false;
}

// ---- Image choice ----------------------------------------------------------------------------------------------

bool CAL_BeforeAfter::SelectCustomImageInPopup() {
    // The result tells the caller who repaints. True means that the row changed, and the popup's
    // signal has run ProofModePopup_Change; false means that nothing was sent and the caller has
    // to repaint.
    if (ProofModePopup->currentIndex() != 0)
        return false;
    ProofModePopup->setCurrentIndex(1);
    return true;
}

void CAL_BeforeAfter::ProofModePopup_Change() {
    if (ProofModePopup->isHidden())
        return;
    const int row = ProofModePopup->currentIndex();
    // Row 1 without a custom picture asks for a file first. If none is opened, setting row 0 sends
    // the signal again, and that nested call sets up the standard picture, so this one just
    // returns.
    if (row == 1 && !HasCustomImage() && !DoOpenImageFileDialog()) {
        ProofModePopup->setCurrentIndex(0);
        return;
    }
    fWhichImage = row;
    const QImage& picture = row == 1 ? fUserPictureMBS : fPrintPreviewPictureMBS;
    // The two pictures can differ in size, so the scaling is set up afresh for the chosen one
    // before the canvas is repainted.
    DoSetupInitialScaling(picture.width(), picture.height());
    if (row != 1)
        HideCustomFrame();
    BeforeAfterCanvas->repaint();
}

void CAL_BeforeAfter::OpenCustomButton_Action() {
    // The file is opened before the popup moves to row 1, since ProofModePopup_Change asks for one
    // itself when HasCustomImage() is false. A cancelled dialog leaves popup and picture
    // unchanged.
    if (!DoOpenImageFileDialog())
        return;
    if (!SelectCustomImageInPopup())
        BeforeAfterCanvas->repaint();
}
