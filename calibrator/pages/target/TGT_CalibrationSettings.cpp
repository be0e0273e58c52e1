/*
 * Lets the user choose gamma, white point, luminance and room-light handling for a display, and
 * the display itself when there are several. The constructor builds the controls and fills the
 * gamma menu; OnSetActive refreshes everything that depends on the current display. The three
 * target menus are run by TargetPresetMenus, which shares the m_supressHit flag raised here around
 * fills made by code. On Next, OnButtonClick stores the room-light mode, while OnKillActive
 * carries out a change of display. The shared Advanced() flag marks a departure through the
 * advanced button: it skips the gray-balance question and the display change, and OnSetActive
 * clears it.
 */
#include "calibrator/pages/target/TGT_CalibrationSettings.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/TargetPresetMenus.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/pages/target/TGT_RecalibrationSettings.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PrefKeys.h"
#include "common/records/DisplayInfo.h"
#include "common/records/MonitorList.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>

using namespace PageControls;
using lutrix::MonitorType;

namespace {

// Returns a reference, so callers assign through it. The flag lives in PageState rather than in
// the page, and so keeps its value if the page is rebuilt.
bool& Advanced() { return PageState::TGT_CalibrationSettings::mAdvanced; }

QString Language() { return Kestra_21_Strings::kLanguage().toUpper(); }

const QColor kBox(0x3B, 0x3B, 0x3B);
const QColor kText(0xBC, 0xBC, 0xBC);

HelpPopupMenu* Menu(QWidget* parent, const QWidget* page, const QString& name, const QRect& place) {
    auto* menu = new HelpPopupMenu(parent);
    menu->setObjectName(name);
    Place(menu, page, place);
    return menu;
}

HelpRectangle* Box(QWidget* page, const QString& name, const QRect& place) {
    return Panel(page, page, name, place, kBox, Qt::black, Qt::black, 1);
}

// Shifts a control by dx and changes its width by dw, working in page coordinates because the
// control may be the child of a box. With 25 and -25 a menu at x 334, 248 wide, goes to x 359 and
// 223 wide, so its right edge stays at 582.
void MoveOnPage(QWidget* control, const QWidget* page, int dx, int dw) {
    const QRect place(control->mapTo(page, QPoint(0, 0)), control->size());
    Place(control, page, place.adjusted(dx, 0, dx, 0).adjusted(0, 0, dw, 0));
}

// The split keeps empty lines, so an entry's number is always its line position, which
// DisplayTechText relies on.
QStringList ListLines(QString text) { return Lines(text).split(QLatin1Char('\n')); }

} // namespace

// Rectangles are given in page coordinates even for controls whose parent is a box. Since they are
// children, hiding or moving a box takes its label and menu along, which Event_Open uses.
TGT_CalibrationSettings::TGT_CalibrationSettings(const PageContext& context, QWidget* parent)
    : WizardPage(context, parent) {
    SetUpPage(this);
    Label(this, this, QStringLiteral("ScreenTitle"), {174, 81, 798, 28},
          Tolva3_10_WizardStrings::IDS_TGT_CalibrationSettings(), 20, kTitleColor);
    ActionButton = new HelpPushButton(Tolva3_10_Strings::IDS_AdvancedSettings(), this);
    ActionButton->setObjectName(QStringLiteral("ActionButton"));
    Place(ActionButton, this, {228, 630, 175, 22});
    connect(ActionButton, &QPushButton::clicked, this, &TGT_CalibrationSettings::ActionButton_Action);
    Label(this, this, QStringLiteral("StaticText8"), {182, 135, 790, 24},
          Tolva3_10_Strings::IDS_TEXT_CHOOSE_TARGET_VALUE(), 16, kTitleColor);
    Line(this, this, QStringLiteral("Line1"), {621, 169}, {621, 619}, 1);
    AmbientLightHelpLabel = Label(this, this, QStringLiteral("AmbientLightHelpLabel"), {647, 565, 316, 42},
                                  Tolva3_10_Strings::IDS_TEXT_AssistsInChoosing(), 14, kCaptionGray, true);
    AmbientLightHelpLabel->hide();

    RectangleAmbientLight = Box(this, QStringLiteral("RectangleAmbientLight"), {171, 552, 450, 66});
    StaticTexAmbientlight = Label(RectangleAmbientLight, this, QStringLiteral("StaticTexAmbientlight"),
                                  {201, 573, 128, 24}, QString(), 16, kTitleColor);
    m_ListAmbientLight = Menu(RectangleAmbientLight, this, QStringLiteral("m_ListAmbientLight"), {334, 573, 248, 20});
    // These two rows only stand until the first OnSetActive, where FillAmbientLightMenu clears the
    // menu and builds the real ones.
    m_ListAmbientLight->addItem(Tolva3_10_Strings::IDS_On_Recommended());
    m_ListAmbientLight->addItem(Tolva3_10_Strings::IDS_Off());
    QuestionHelpLink = Picture(RectangleAmbientLight, this, QStringLiteral("QuestionHelpLink"), {590, 571, 24, 24},
                               QStringLiteral("QuestionButton24"));
    QuestionHelpLink->setCursor(Qt::PointingHandCursor);
    // Clicks on the picture are picked up in eventFilter, which opens the help.
    QuestionHelpLink->installEventFilter(this);

    RectangleLuminance = Box(this, QStringLiteral("RectangleLuminance"), {171, 488, 450, 66});
    StaticTextLuminance = Label(RectangleLuminance, this, QStringLiteral("StaticTextLuminance"), {201, 510, 128, 24},
                                Tolva3_10_Strings::IDS_Brightness(), 16, kTitleColor);
    m_ListLuminance = Menu(RectangleLuminance, this, QStringLiteral("m_ListLuminance"), {334, 510, 248, 20});
    RectangleWhitePoint = Box(this, QStringLiteral("RectangleWhitePoint"), {171, 423, 450, 66});
    StaticTextWhitePoint = Label(RectangleWhitePoint, this, QStringLiteral("StaticTextWhitePoint"), {201, 446, 128, 24},
                                 Tolva3_10_Strings::IDS_WhitePoint(), 16, kTitleColor);
    m_ListWhitePoint = Menu(RectangleWhitePoint, this, QStringLiteral("m_ListWhitePoint"), {334, 446, 248, 20});
    RectangleGamma = Box(this, QStringLiteral("RectangleGamma"), {171, 360, 450, 66});
    StaticTextGamma = Label(RectangleGamma, this, QStringLiteral("StaticTextGamma"), {201, 384, 128, 24},
                            Tolva3_10_Strings::IDS_Gamma(), 16, kTitleColor);
    m_ListGamma = Menu(RectangleGamma, this, QStringLiteral("m_ListGamma"), {334, 384, 248, 20});

    HelpRectangle* text = Box(this, QStringLiteral("RectangleText"), {171, 169, 450, 192});
    Label(text, this, QStringLiteral("StaticText2"), {192, 204, 421, 24},
          Tolva3_10_Strings::IDS_TEXT_FULL_CALIBRATION(), 16, kTitleColor);
    Label(text, this, QStringLiteral("StaticText7"), {201, 233, 384, 86},
          Tolva3_10_Strings::IDS_TEXT_RECOMMENDED_TARGET_SETTINGS(), 14, kText, true);

    const QColor chooser(0x20, 0x20, 0x20);
    m_selectMonitorRect =
        Panel(this, this, QStringLiteral("m_selectMonitorRect"), {645, 189, 300, 75}, chooser, chooser, chooser, 0);
    Label(m_selectMonitorRect, this, QStringLiteral("StaticText11"), {661, 194, 267, 40},
          Tolva3_10_Strings::IDS_TEXT_SELECT_MONITOR(), 16, kCaptionGray, true);
    m_selectMonitorControl = new SelectMonitorControl(Context(), m_selectMonitorRect);
    m_selectMonitorControl->setObjectName(QStringLiteral("m_selectMonitorControl"));
    Place(m_selectMonitorControl, this, {661, 239, 267, 20});
    // Stays hidden until OnSetActive has found more than one display.
    m_selectMonitorControl->hide();
    m_selectMonitorControl->m_ownerPage = this;
    m_selectMonitorControl->m_additionalText = Tolva3_10_Strings::IDS_Uncalibrated();

    MonitorIcon = Picture(this, this, QStringLiteral("MonitorIcon"), {710, 268, 174, 144}, QString());
    LastCalibrationDateLabel = Label(this, this, QStringLiteral("LastCalibrationDateLabel"), {660, 417, 300, 20},
                                     QString(), 14, kCaptionGray, false, Qt::AlignHCenter | Qt::AlignTop);
    ProfileNameLabel = Label(this, this, QStringLiteral("ProfileNameLabel"), {660, 446, 300, 40}, QString(), 14,
                             kCaptionGray, true, Qt::AlignHCenter | Qt::AlignTop);
    m_DisplayTech = Label(this, this, QStringLiteral("m_DisplayTech"), {625, 495, 352, 20},
                          QStringLiteral("Gamut/Backlight"), 14, kCaptionGray, false, Qt::AlignHCenter | Qt::AlignTop);

    // Must exist before the connections below and before Event_Open, because the change slots use
    // it without a null check. It gets the address of m_supressHit, not a copy, so it sees the
    // flag whenever this page raises or lowers it.
    mPresetMenus =
        std::make_unique<TargetPresetMenus>(this, m_ListGamma, m_ListWhitePoint, m_ListLuminance, &m_supressHit);
    connect(m_ListGamma, &QComboBox::currentIndexChanged, this, &TGT_CalibrationSettings::m_ListGamma_Change);
    connect(m_ListWhitePoint, &QComboBox::currentIndexChanged, this, &TGT_CalibrationSettings::m_ListWhitePoint_Change);
    connect(m_ListLuminance, &QComboBox::currentIndexChanged, this, &TGT_CalibrationSettings::m_ListLuminance_Change);
    Event_Open();
}

TGT_CalibrationSettings::~TGT_CalibrationSettings() = default;

// Meant to run once, from the constructor: the layout changes are relative to the present
// geometry, so a second run would enlarge and shift the boxes again. The menus are already
// connected by now, hence the flag around the gamma fill.
void TGT_CalibrationSettings::Event_Open() {
    m_supressHit = true;
    mPresetMenus->SetUpGamma();
    m_supressHit = false;
    if (Utils::AppFlavor() != App::ProgramMode::Medium) {
        // Without room-light handling on this page its box goes and the three target boxes share its height.
        RectangleAmbientLight->hide();
        // With boxes 66 high the share is 22 and the new height 88. The white point box moves down
        // by one share and the luminance box by two, 44, so each still starts where the box above
        // it ends, with the same small overlap as before.
        const int s = RectangleAmbientLight->height() / 3;
        const int h = RectangleGamma->height() + s;
        RectangleGamma->resize(RectangleGamma->width(), h);
        RectangleLuminance->resize(RectangleLuminance->width(), h + 1);
        RectangleWhitePoint->resize(RectangleWhitePoint->width(), h);
        RectangleWhitePoint->move(RectangleWhitePoint->x(), RectangleWhitePoint->y() + s);
        RectangleLuminance->move(RectangleLuminance->x(), RectangleLuminance->y() + 2 * s);
        for (QWidget* box : {static_cast<QWidget*>(RectangleGamma), static_cast<QWidget*>(RectangleWhitePoint),
                             static_cast<QWidget*>(RectangleLuminance)}) {
            // Positions of direct children are relative to their box, so centring needs only the
            // heights: a label 24 high in a box of 88 goes to y 32, a menu 20 high to y 34.
            for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                control->move(control->x(), (h - control->height()) / 2);
        }
    }
    // In these languages the menus give up 25 on the left and the labels get a smaller font.
    // MoveOnPage reads the current positions, so this has to come after the boxes were rearranged
    // above, or it would work from the old places.
    if (Language() == QLatin1String("DEU") || Language() == QLatin1String("RUS")) {
        for (QWidget* menu : {m_ListGamma, m_ListLuminance, m_ListWhitePoint, m_ListAmbientLight})
            MoveOnPage(menu, this, 25, -25);
        for (QWidget* label : {StaticTextGamma, StaticTextLuminance, StaticTextWhitePoint})
            SetPointSize(label, 14);
        // The room-light label also takes the width its menu gave up: it now ends at 354 instead
        // of 329, and the menu starts at 359 instead of 334, which keeps the gap of 5.
        MoveOnPage(StaticTexAmbientlight, this, 0, 25);
        SetPointSize(StaticTexAmbientlight, 14);
    }
    StaticTexAmbientlight->setText(Tolva3_10_WizardStrings::IDS_TGT_AmbientLight());
}

// The rows have to be built before the current target is selected among them. The gamma rows are
// not rebuilt, as Event_Open filled them. The flag covers both steps, since each can change a
// menu's current row and so fire the change slots.
void TGT_CalibrationSettings::FillTargetMenus() {
    m_supressHit = true;
    mPresetMenus->SetUpWhitePointAndLuminance();
    mPresetMenus->SetToCurrentTarget();
    m_supressHit = false;
}

void TGT_CalibrationSettings::OnSetActive() {
    static const QStringList longer{QStringLiteral("RUS"), QStringLiteral("FRA"), QStringLiteral("DEU"),
                                    QStringLiteral("ITA"), QStringLiteral("ESP")};
    if (longer.contains(Language()))
        ActionButton->resize(260, ActionButton->height());
    WizardPage::OnSetActive();
    if (Utils::AppFlavor() == App::ProgramMode::Large) {
        int top = ActionButton->y();
        // Puts the button level with the window's Next button. Both positions are taken in window
        // coordinates, and their difference is the y inside the page: Next at 700 with the page at
        // 70 gives 630. Without a main window the button keeps its own y.
        if (AppDialog* window = MainWindow(this))
            top = window->NextButton()->mapTo(window, QPoint(0, 0)).y() - mapTo(window, QPoint(0, 0)).y();
        ActionButton->move(170, top);
        ActionButton->show();
    } else {
        ActionButton->hide();
    }
    m_ListGamma->show();
    m_ListLuminance->show();
    FillTargetMenus();

    // Without a display list the page behaves as if there were a single display and hides the
    // chooser, the date and the profile name.
    const int64_t n = DisplayList() ? DisplayList()->GetCount() : 1;
    m_multipleMonitors = n > 1;
    if (!m_multipleMonitors) {
        for (QWidget* control :
             {static_cast<QWidget*>(m_selectMonitorRect), static_cast<QWidget*>(m_selectMonitorControl),
              static_cast<QWidget*>(LastCalibrationDateLabel), static_cast<QWidget*>(ProfileNameLabel)})
            control->hide();
    } else {
        // After leaving through the advanced button the chooser is not set up again, matching
        // OnKillActive, which did not consult it on that way out. This test must come before the
        // flag is cleared further down.
        if (!Advanced())
            m_selectMonitorControl->OnSetActive();
        for (QWidget* control :
             {static_cast<QWidget*>(m_selectMonitorRect), static_cast<QWidget*>(m_selectMonitorControl),
              static_cast<QWidget*>(LastCalibrationDateLabel), static_cast<QWidget*>(ProfileNameLabel)})
            control->show();
    }

    // A display never calibrated says so, as the repeat-calibration page does, in place of today's date.
    const QString key = QStringLiteral("LastCalibrated");
    // Tells a missing value from a stored one by asking twice with different defaults. A missing
    // key answers "a" and then "b", which differ; a stored value answers the same both times, even
    // if it happens to be "a".
    const QString stored = DisplayInfo::GetValue(Display().get(), key, QStringLiteral("a"));
    const bool present = DisplayInfo::GetValue(Display().get(), key, QStringLiteral("b")) == stored;
    LastCalibrationDateLabel->setText(TGT_RecalibrationSettings::LastCalibrationText(stored, present));
    QString name;
    QString extension;
    CMSSupport::GetProfileName(Display().get(), name, extension);
    ProfileNameLabel->setText(TGT_VeriloSummary::ProfileNameText(name, extension));

    // Cleared only now because the chooser step above still needed it. From here on, a plain Next
    // asks the gray-balance question and carries out a display change again.
    Advanced() = false;
    static const QStringList pictures{QStringLiteral("LCD_Background"), QStringLiteral("CRT_Background"),
                                      QStringLiteral("Projector_Background"), QStringLiteral("Laptop_Background")};
    const MonitorType kind = Display()->GetMonitorType();
    // The picture list is indexed by the number of the monitor kind, so its order must follow that
    // numbering. A kind outside 0 to 3 leaves the picture as it was.
    if (const int64_t index = lutrix::Number(kind); index >= 0 && index <= 3)
        MonitorIcon->SetPicture(pictures.at(index));
    FillAmbientLightMenu();
    // For a projector the menu is only disabled. It still has its rows and selection, and
    // OnButtonClick still reads the mode from it.
    m_ListAmbientLight->setEnabled(kind != MonitorType::Projector);
    m_DisplayTech->hide();
    SetDisplayTech();
}

// The row order built here has to agree with AmbientModeOfRow and RowOfAmbientMode, which count
// the automatic row as row 0 in the Medium and Large modes. Signals are blocked so that clearing
// and refilling do not announce passing selections.
void TGT_CalibrationSettings::FillAmbientLightMenu() {
    const QSignalBlocker blocker(m_ListAmbientLight);
    m_ListAmbientLight->clear();
    if (App::IsRoomLightSwitchingAllowed()) {
        m_ListAmbientLight->addItem(Tolva3_10_Strings::IDS_RoomLightSwitching_Automatic());
        // The hint sends the user to the advanced settings' room-light menu: only where that page is there, and
        // only while the display is not calibrated for switching already (the user chose it).
        if (Utils::AppFlavor() == App::ProgramMode::Large && !App::IsOneClickCalibration() &&
            Display()->mAmbientLight != lutrix::AmbientLight::Switching &&
            WizardSheet::HasOwnPage(Enums::eWS::TGT_AdvancedCalibrationSettings5))
            OKCancelDialog::DoTimer(
                BrindleStrings::kDSARoomLightSwitching(), false, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(),
                true, QStringLiteral("dontShowAgain_RLS_CalibrationSettings"), 1, Display()->GetMonitorHandle(), 1);
    }
    // The mark can only go on the On or Off row; the automatic row is added above without it.
    const QString mark = QStringLiteral(" - ") + Tolva3_10_Strings::IDS_TEXT_Recommended();
    for (const QString& row : {Tolva3_10_Strings::IDS_On(), Tolva3_10_Strings::IDS_Off()})
        m_ListAmbientLight->addItem(row + (IsAmbientLightRecommended(*Display(), row) ? mark : QString()));
    m_ListAmbientLight->setCurrentIndex(
        static_cast<int>(RowOfAmbientMode(Display()->mAmbientLight, Utils::AppFlavor())));
}

// Recommends On for LCD and CRT displays, Off for projectors and laptops, and nothing for other
// kinds. The text may be a plain row or one already carrying the mark, since the mark is stripped
// before the comparison.
bool TGT_CalibrationSettings::IsAmbientLightRecommended(const Lutrix& display, const QString& text) {
    const QString row = Popups::WithoutMark(text);
    const auto same = [&](const QString& other) { return QString::compare(row, other, Qt::CaseInsensitive) == 0; };
    switch (display.GetMonitorType()) {
    case MonitorType::LCD:
    case MonitorType::CRT:
        return same(Tolva3_10_Strings::IDS_On());
    case MonitorType::Projector:
    case MonitorType::Laptop:
        return same(Tolva3_10_Strings::IDS_Off());
    default:
        return false;
    }
}

// The same row means different things by program mode: row 1 is Measured in Medium and Large but
// Off elsewhere. Any other row, including the -1 of a menu without a selection, gives Off.
int64_t TGT_CalibrationSettings::AmbientModeOfRow(int64_t row, int64_t programMode) {
    using lutrix::AmbientLight;
    if (programMode == App::ProgramMode::Medium || programMode == App::ProgramMode::Large)
        return lutrix::Number(row == 0   ? AmbientLight::Switching
                              : row == 1 ? AmbientLight::Measured
                                         : AmbientLight::Off);
    return lutrix::Number(row == 0 ? AmbientLight::Measured : AmbientLight::Off);
}

// The reverse of AmbientModeOfRow; change the two together. A mode without a row of its own lands
// on Off: outside Medium and Large a display set to Switching shows row 1, and Next then stores
// Off.
int64_t TGT_CalibrationSettings::RowOfAmbientMode(int64_t mode, int64_t programMode) {
    using lutrix::AmbientLight;
    if (programMode == App::ProgramMode::Medium || programMode == App::ProgramMode::Large)
        return mode == AmbientLight::Switching ? 0 : mode == AmbientLight::Measured ? 1 : 2;
    return mode == AmbientLight::Measured ? 0 : 1;
}

void TGT_CalibrationSettings::OnButtonClick(bool& handled, int64_t button) {
    const uint32_t display = Display()->GetMonitorHandle();
    if (button != Enums::ButtonClickType::Next)
        return;
    // Written before the question below, so the chosen mode stays with the display even when the
    // user declines and remains on the page.
    Display()->mAmbientLight = AmbientModeOfRow(m_ListAmbientLight->currentIndex(), Utils::AppFlavor());
    // Asked only for iterative gray balance, and not on the way to the advanced settings. Any
    // answer but 1 marks the click as handled, which stops the move to the next page.
    if (Display()->mGrayBalanced == lutrix::GrayBalance::Iterative && !Advanced()) {
        const int64_t answer = OKCancelDialog::DoModal(Tolva3_10_WizardStrings::IDS_TGT_AdvancedCalibrationSettings_1(),
                                                       true, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), true,
                                                       PrefKeys::kDontShowIterativeGray.Name(), 1, display, 1);
        if (answer != 1)
            handled = true;
    }
}

bool TGT_CalibrationSettings::OnKillActive() {
    m_ListGamma->hide();
    m_ListWhitePoint->hide();
    // On the way to the advanced settings the chooser is not consulted, so a display picked there
    // is not switched to at this point.
    if (Advanced())
        return true;
    // A declined move to the chosen display keeps the page: the previous display is current again and nothing
    // that follows may take the other display for the one being calibrated.
    if (!m_selectMonitorControl->OnKillActive()) {
        // The page stays up, so the menus hidden above have to come back here.
        m_ListGamma->show();
        m_ListWhitePoint->show();
        return false;
    }
    return true;
}

bool TGT_CalibrationSettings::IsMonitorChanged() { return m_selectMonitorControl->IsMonitorChanged(); }

// Carries out the chooser's display change without hiding the target menus. The result is the
// chooser's own, false when the move was declined.
bool TGT_CalibrationSettings::OnMonitorSelectKillActive() {
    Advanced() = false;
    return m_selectMonitorControl->OnKillActive();
}

// Refreshes what depends on the display after another one was picked: the white point and
// luminance rows first, then the selection among them, with the change slots held off by the flag
// throughout. Clearing Advanced() makes the next departure an ordinary one.
void TGT_CalibrationSettings::OnMonitorSelectPopupChange() {
    m_supressHit = true;
    mPresetMenus->SetUpWhitePointAndLuminance();
    Advanced() = false;
    mPresetMenus->SetToCurrentTarget();
    m_supressHit = false;
    SetDisplayTech();
}

void TGT_CalibrationSettings::ActivateGamma() { mPresetMenus->ActivateGamma(); }

void TGT_CalibrationSettings::ActivateLuminance() { mPresetMenus->ActivateLuminance(); }

void TGT_CalibrationSettings::ActivateWhitePoint() { mPresetMenus->ActivateWhitePoint(); }

// Called from eventFilter when the window becomes active while this page is visible. The chooser
// is brought back in line only with several displays, as OnSetActive last counted them.
void TGT_CalibrationSettings::Event_Activate() {
    ActivateGamma();
    ActivateWhitePoint();
    ActivateLuminance();
    if (m_multipleMonitors)
        m_selectMonitorControl->SetToCurrentDisplay();
}

// The entry for a number sits one line further down its list, so 1 reads line index 2. With five
// lines the numbers 1 to 3 are accepted; 4 would need index 5 and gives an empty text, as do 0 and
// negative numbers. Both numbers must be valid, or nothing is shown.
QString TGT_CalibrationSettings::DisplayTechText(int64_t gamut, int64_t backlight) {
    const QStringList gamuts = ListLines(Tolva3_10_Strings::IDS_GamutList());
    const QStringList backlights = ListLines(Tolva3_10_Strings::IDS_BacklightList());
    if (gamut <= 0 || backlight <= 0 || gamut + 1 >= gamuts.size() || backlight + 1 >= backlights.size())
        return {};
    return gamuts.at(gamut + 1) + QLatin1Char('/') + backlights.at(backlight + 1);
}

void TGT_CalibrationSettings::SetDisplayTech() {
    // Starting from -1 means that a lookup which sets neither value ends in an empty text.
    int64_t gamut = -1;
    int64_t backlight = -1;
    MonitorList::GetGamutBacklight(Display().get(), gamut, backlight);
    m_DisplayTech->setText(DisplayTechText(gamut, backlight));
}

void TGT_CalibrationSettings::ActionButton_Action() {
    // The flag must be up before Next is pushed, because OnButtonClick and OnKillActive read it
    // while that click is processed.
    Advanced() = true;
    PushNext(this);
}

// The three change slots do not test m_supressHit themselves; they pass each change on to the
// helper, which was given the flag's address.
void TGT_CalibrationSettings::m_ListWhitePoint_Change() { mPresetMenus->WhitePointChange(); }

void TGT_CalibrationSettings::m_ListLuminance_Change() { mPresetMenus->LuminanceChange(); }

void TGT_CalibrationSettings::m_ListGamma_Change() { mPresetMenus->GammaChange(); }

void TGT_CalibrationSettings::showEvent(QShowEvent* event) {
    WizardPage::showEvent(event);
    // The filter is installed here because the page may not have its final window during
    // construction. Showing the page repeatedly is harmless, as Qt keeps a single entry for the
    // same filter object. A page that is its own window is left out, so it does not filter itself.
    if (QWidget* top = window(); top && top != this)
        top->installEventFilter(this);
}

bool TGT_CalibrationSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QuestionHelpLink) {
        // The press is consumed and the help opens on the release, so one click opens it once.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            WP_Help();
            return true;
        }
    } else if (watched == window() && event->type() == QEvent::WindowActivate && isVisible()) {
        // The visibility test matters because the filter stays on the window while other pages are
        // shown. The event is not consumed: it goes on to the base class and then to the window.
        Event_Activate();
    }
    return WizardPage::eventFilter(watched, event);
}
