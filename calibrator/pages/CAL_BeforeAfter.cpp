/*
 * Builds the before/after controls and switches one display between its corrected and uncorrected
 * state, keeping texts and picture in step. OnSetActive points the page at the current display
 * through Init, then opens a window for further displays; OnKillActive closes those windows and
 * turns the correction back on if it was off. mAfterCalibration is the shared state:
 * DoSwitchButton changes it together with the display, SetTitles picks the texts by it, and
 * CheckForUnsavedChanges reads it on leaving. The image popup selects the standard or the custom
 * picture through fWhichImage.
 */
#include "calibrator/pages/CAL_BeforeAfter.h"

#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsErrorDialog.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/softproof/proof/ProofFrameLine.h"
#include "calibrator/texts/ProofStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/ui/ShiftKeyTimer.h"
#include "calibrator/wizard/PageState.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/dialogs/WindowPlacement.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace PageControls;

CAL_BeforeAfter::CAL_BeforeAfter(QWidget* parent) : WizardProofer(parent) {
    setObjectName(QStringLiteral("CAL_BeforeAfter"));
    SetUpPage(this, kWidth, kHeight);

    // The four proof pictures, both transforms and the embedded profile start empty (the base's state).
    DoUnloadPreviews();
    DoUnloadUserPreviews();
    fEmbeddedProfile.clear();
    fWhichImage = 0;

    VireoProofTitle = Label(this, this, QStringLiteral("VireoProofTitle"), {174, 81, 800, 28},
                            Tolva3_10_Strings::IDS_VireoTune(), 20, kTitleColor);
    BeforeYouBegin = Label(this, this, QStringLiteral("BeforeYouBegin"), {182, 135, 792, 24},
                           Tolva3_10_WizardStrings::IDS_CAL_BeforeAfter2(), 16, kTitleColor, true);
    BeforeAfterCanvas = new softproof::ProofCanvas(this);
    Name(BeforeAfterCanvas, QStringLiteral("BeforeAfterCanvas"));
    BeforeAfterCanvas->setGeometry(174, 170, 574, 450);

    m_TabPanel = new QStackedWidget(this);
    Name(m_TabPanel, QStringLiteral("m_TabPanel"));
    m_TabPanel->setGeometry(756, 191, 216, 429);
    // The tab's single panel is empty and see-through. Message1, Message11 and ActionButtonSwitch
    // lie within the tab's rectangle but belong to the page; they are made after the tab so that
    // they stack above it.
    auto* proofPanel = new QWidget(m_TabPanel);
    proofPanel->setAttribute(Qt::WA_TranslucentBackground);
    m_TabPanel->addWidget(proofPanel);
    m_TabPanel->setCurrentIndex(0);
    ActionButtonSwitch = Button(this, QStringLiteral("ActionButtonSwitch"), {788, 568, 150, 22},
                                Tolva3_10_WizardStrings::IDS_CAL_BeforeAfter_Switch());
    Message11 = Label(this, this, QStringLiteral("Message11"), {767, 452, 195, 100},
                      Tolva3_10_Strings::IDS_Switch_UnCalibrated(), 14, QColor(0xFF, 0xFF, 0xFF), true,
                      Qt::AlignHCenter | Qt::AlignTop);
    Message1 = Label(this, this, QStringLiteral("Message1"), {767, 340, 195, 100},
                     Tolva3_10_Strings::IDS_Looking_At_Calibrated_View(), 14, QColor(0xFF, 0xFF, 0xFF), true,
                     Qt::AlignHCenter | Qt::AlignTop);

    ProofModePopup = new HelpPopupMenu(this);
    Name(ProofModePopup, QStringLiteral("ProofModePopup"));
    ProofModePopup->addItem(Tolva3_10_WizardStringsCHANGED::kIDS_SoftProofPopup_Standard_Set());
    ProofModePopup->addItem(Tolva3_10_WizardStringsCHANGED::kIDS_SoftProofPopup_Custom());
    ProofModePopup->setGeometry(438, 640, 141, 20);
    SetPointSize(ProofModePopup, 13);
    ProofModePopup->setCurrentIndex(0);
    ProofModeLabel = Label(this, this, QStringLiteral("ProofModeLabel"), {317, 637, 114, 20},
                           Tolva3_10_WizardStringsCHANGED::kIDS_SoftProof_Image(), 13, kTitleColor, false,
                           Qt::AlignRight | Qt::AlignVCenter);

    ShiftTimer = new ShiftKeyTimer(this);
    ShiftTimer->setObjectName(QStringLiteral("ShiftTimer"));
    // mShiftTimer, and fCanvas further down, are inherited pointers to objects this page makes.
    // They are second names only: the objects are deleted by the page as their Qt parent.
    mShiftTimer = ShiftTimer;
    FullScreenButton = Button(this, QStringLiteral("FullScreenButton"), {174, 636, 130, 22},
                              Tolva3_10_WizardStringsCHANGED::kIDS_SoftProof_FullScreen());
    static const char* const kLines[] = {"LineT", "LineB", "LineL", "LineR"};
    // The bound is the size of the inherited array, while kLines holds four names; the two lengths
    // must stay equal.
    for (size_t i = 0; i < mFrameLines.size(); ++i) {
        mFrameLines[i] = new softproof::ProofFrameLine(this);
        mFrameLines[i]->setObjectName(QLatin1String(kLines[i]));
        mFrameLines[i]->SetBorder(4, QColor(0x7F, 0x7F, 0x7F));
    }
    OpenCustomButton = Button(this, QStringLiteral("OpenCustomButton"), {590, 636, 156, 22},
                              Tolva3_10_WizardStringsCHANGED::kIDS_Open_Custom());
    VireoProofButton = new QPushButton(ProofStrings::kVireoProofTitle(), this);
    Name(VireoProofButton, QStringLiteral("VireoProofButton"));
    VireoProofButton->setGeometry(756, 170, 109, 22);
    VireoProofButton->setCheckable(true);
    VireoProofButton->setChecked(true);
    VireoProofButton->setFlat(true);
    VireoProofButton->setAutoFillBackground(true);
    VireoProofButton->setStyleSheet(QStringLiteral("QPushButton { background: #E6E6E6; color: black; border: none; }"));
    // Made hidden, and shown by nothing on this page.
    const auto hiddenButton = [this](const char* name, const QRect& place) {
        auto* button = new QPushButton(this);
        Name(button, QLatin1String(name));
        button->setGeometry(place);
        button->hide();
        return button;
    };
    MagnifierButton = hiddenButton("MagnifierButton", {130, 500, 32, 32});
    HandButton = hiddenButton("HandButton", {130, 535, 32, 32});
    FullScreenB = hiddenButton("FullScreenB", {130, 588, 32, 32});

    connect(ActionButtonSwitch, &QPushButton::clicked, this, &CAL_BeforeAfter::ActionButtonSwitch_Action);
    connect(FullScreenButton, &QPushButton::clicked, this, &CAL_BeforeAfter::FullScreenButton_Action);
    connect(FullScreenB, &QPushButton::clicked, this, &CAL_BeforeAfter::FullScreenButton_Action);
    connect(OpenCustomButton, &QPushButton::clicked, this, &CAL_BeforeAfter::OpenCustomButton_Action);
    // Connected only after the rows are in: adding the first row to an empty combo box moves its
    // index from -1 to 0, which would run the handler in the middle of construction.
    connect(ProofModePopup, &QComboBox::currentIndexChanged, this, &CAL_BeforeAfter::ProofModePopup_Change);
    connect(MagnifierButton, &QPushButton::clicked, this, [this] { UpdateToolCluster(MagnifierButton); });
    connect(HandButton, &QPushButton::clicked, this, [this] { UpdateToolCluster(HandButton); });

    fCanvas = BeforeAfterCanvas;
    BeforeAfterCanvas->HookInto(this);
    BeforeAfterCanvas->Event_Open();
    // A failure here is reported and construction goes on, so the page exists even without its
    // working spaces or matrix images.
    if (!DoInitWorkingSpaces())
        framework::ShowMessageBox(QStringLiteral("Couldn't init working spaces!"));
    if (!DoBuildMatrixArray())
        framework::ShowMessageBox(QStringLiteral("Couldn't load a matrix image!"));
}

CAL_BeforeAfter::~CAL_BeforeAfter() {
    DoUnloadPreviews();
    DoUnloadUserPreviews();
}

void CAL_BeforeAfter::Init(const std::shared_ptr<Lutrix>& display) {
    mGamma = display;
    // Sets the flag only and leaves the display's correction alone; that fits because leaving the
    // page puts the correction back on through CheckForUnsavedChanges.
    mAfterCalibration = true;
    // Flavor 0 hides all four controls, and so does Consona whatever the flavor.
    // ProofModePopup_Change relies on this: it does nothing while the popup is hidden.
    const bool customControls = Utils::AppFlavor() != 0 && !Utils::IsConsona();
    for (QWidget* control :
         std::initializer_list<QWidget*>{OpenCustomButton, ProofModePopup, ProofModeLabel, FullScreenButton})
        control->setVisible(customControls);
    // The titles of the calibrated view before the load, which may show an alert over the page.
    SetTitles();
    // Consona takes its image index from its track, whatever was shown last. Otherwise
    // IsStandardImage decides between the standard picture and the file remembered in
    // fUserImageFile.
    if (Utils::IsConsona()) {
        SetImageIndex(PageState::TGT_Consona::mProofImage);
        DoSetProofImage(mGamma);
    } else if (IsStandardImage()) {
        DoSetProofImage(mGamma);
    } else {
        DoSetUserProofImage(mGamma, fUserImageFile);
    }
    VireoProofButton->setVisible(!Utils::IsConsona());
    fLastProofTuneButton = 0;
    m_TabPanel->setCurrentIndex(0);
    SetTitles();
    BeforeAfterCanvas->update();
}

void CAL_BeforeAfter::OnSetActive() {
    Init(Globals::gGamma);
    OpenFurtherDisplayWindows();
    WizardProofer::OnSetActive();
}

// The further windows go first, then the page's own display gets its correction back. The answer
// is true in every case, so this step does not hold the user on the page.
bool CAL_BeforeAfter::OnKillActive() {
    CloseFurtherDisplayWindows();
    CheckForUnsavedChanges();
    return true;
}

namespace {

// A local static is built on first use, so a module may install its maker even during static
// initialization, whatever the order of the files.
CAL_BeforeAfter::FurtherDisplayWindowMaker& FurtherWindowMaker() {
    static CAL_BeforeAfter::FurtherDisplayWindowMaker maker;
    return maker;
}

} // namespace

CAL_BeforeAfter::FurtherDisplayWindowMaker
CAL_BeforeAfter::SetFurtherDisplayWindowMaker(FurtherDisplayWindowMaker maker) {
    // After the swap the parameter holds the maker installed before, which is returned so that the
    // caller can put it back later.
    std::swap(FurtherWindowMaker(), maker);
    return maker;
}

void CAL_BeforeAfter::OpenFurtherDisplayWindows() {
    // Windows still open from an earlier activation go first, so each display has one.
    CloseFurtherDisplayWindows();
    if (!Globals::gGammaTracker || !FurtherWindowMaker())
        return;
    // Walks the tracker's list from its first display until a null pointer ends it. With three
    // displays of which the second is current, windows open for the first and the third, in that
    // order.
    for (std::shared_ptr<Lutrix> display = Globals::gGammaTracker->GetFirstGammaObject(); display;
         display = Globals::gGammaTracker->GetNextGammaObject(display)) {
        if (display == Globals::gGamma)
            continue;
        // The outer call fetches the installed maker, the second pair of parentheses runs it. A
        // maker may return null, and that display then gets no window.
        std::unique_ptr<FurtherDisplayWindow> window = FurtherWindowMaker()();
        if (!window)
            continue;
        // Placed and prepared before it is shown, so the window does not appear first at another
        // place or without its display.
        Utils::PositionWindowOnThisDevice(window->Window(), display->GetMonitorHandle(), Utils::ePlacement::Centered);
        window->Init(display);
        window->Window()->show();
        VireoTuneWindow.push_back(std::move(window));
    }
}

void CAL_BeforeAfter::CloseFurtherDisplayWindows() {
    while (!VireoTuneWindow.empty()) {
        // The window leaves the list before its own code runs. Should OnKillActive show a dialog
        // and events lead back here, the same window is not found twice. The local pointer
        // destroys it at the end of each turn, last opened first.
        std::unique_ptr<FurtherDisplayWindow> window = std::move(VireoTuneWindow.back());
        VireoTuneWindow.pop_back();
        // The answer is not used: the window is closed whatever it returns.
        window->OnKillActive();
        window->Window()->close();
    }
}

void CAL_BeforeAfter::CheckForUnsavedChanges() {
    // Called only while the uncalibrated view is on, since DoSwitchButton is a toggle; in the
    // calibrated view it would turn the correction off instead.
    if (!mAfterCalibration)
        DoSwitchButton();
}

void CAL_BeforeAfter::DoSwitchButton() {
    // Without a display the flag and the titles stay as they are, so they do not announce a view
    // that was not switched to.
    if (!mGamma)
        return;
    if (mAfterCalibration) {
        mGamma->GammaOff();
        mAfterCalibration = false;
        mGamma->SetLinear();
    } else {
        mGamma->GammaOn();
        mAfterCalibration = true;
        mGamma->LoadLUTFromProfile();
    }
    SetTitles();
    BeforeAfterCanvas->update();
}

// The heading, the title and Message1 name the view now shown, while Message11 offers the other
// one. Whoever changes mAfterCalibration must call this afterwards, as the texts do not follow by
// themselves.
void CAL_BeforeAfter::SetTitles() {
    if (mAfterCalibration) {
        SetText(BeforeYouBegin, Tolva3_10_Strings::IDS_Preview_Display());
        SetText(VireoProofTitle, Tolva3_10_Strings::IDS_VireoProof_Calibrated_View());
        SetText(Message1, Tolva3_10_Strings::IDS_Looking_At_Calibrated_View());
        SetText(Message11, Tolva3_10_Strings::IDS_Switch_UnCalibrated());
    } else {
        SetText(BeforeYouBegin, Tolva3_10_Strings::IDS_PreviewDisplayUncalibrated());
        SetText(VireoProofTitle, Tolva3_10_Strings::IDS_VireoProof_UnCalibrated_View());
        SetText(Message1, Tolva3_10_Strings::IDS_Looking_At_UnCalibrated_View());
        SetText(Message11, Tolva3_10_Strings::IDS_Switch_Calibrated());
    }
}

// Returns true only when it moved the popup itself. False means the popup was not on row 0, so no
// change signal came and the caller has to repaint.
bool CAL_BeforeAfter::SelectCustomImageInPopup() {
    if (ProofModePopup->currentIndex() != 0)
        return false;
    // The signal is delivered at once: ProofModePopup_Change has set fWhichImage, scaled and
    // repainted before this call returns.
    ProofModePopup->setCurrentIndex(1);
    return true;
}

void CAL_BeforeAfter::ProofModePopup_Change() {
    if (ProofModePopup->isHidden())
        return;
    const int row = ProofModePopup->currentIndex();
    // The file dialog opens only when row 1 is chosen and no custom image is loaded yet; a loaded
    // one is shown again without asking.
    if (row == 1 && !HasCustomImage() && !DoOpenImageFileDialog()) {
        // Going back to row 0 runs this handler a second time, and that inner run selects and
        // repaints the standard picture. The outer run must therefore stop here, or it would set
        // fWhichImage to 1 with no picture behind it.
        ProofModePopup->setCurrentIndex(0);
        return;
    }
    fWhichImage = row;
    const QImage& picture = row == 1 ? fUserPictureMBS : fPrintPreviewPictureMBS;
    // The two pictures can differ in size, so the scaling is worked out anew from the one now
    // selected, before the repaint uses it.
    DoSetupInitialScaling(picture.width(), picture.height());
    if (row != 1)
        HideCustomFrame();
    BeforeAfterCanvas->repaint();
}

void CAL_BeforeAfter::OpenCustomButton_Action() {
    if (!DoOpenImageFileDialog())
        return;
    // When the popup moves from row 0 to 1, its handler repaints. When row 1 was already selected,
    // a newly opened file changes no index, so the repaint is done here.
    if (!SelectCustomImageInPopup())
        BeforeAfterCanvas->repaint();
}
