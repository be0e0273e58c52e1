/*
 * Turns one of three radio choices into the shared RS::mCalibrationAction and, from there, into
 * the CalibrationMode value of the display's record. The constructor builds the widgets at fixed
 * page coordinates; OnSetActive then adapts them to program mode, language and display count and
 * loads the target menus. On the way out OnButtonClick may ask a question, and OnKillActive
 * settles the display move before it stores, so that Display() names the right record.
 * RS::mAdvanced postpones that move and the store until OnMonitorSelectKillActive. Target changes
 * go through mPresetMenus, whose guard may first remove a saved tuning.
 */
#include "calibrator/pages/target/TGT_RecalibrationSettings.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/TargetPresetMenus.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/pages/target/TargetSummary.h"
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
#include "calibrator/tuning/VireoTune.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "common/records/MonitorList.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

using namespace PageControls;
namespace RS = PageState::TGT_RecalibrationSettings;

namespace {

const QColor kPanel(0x3B, 0x3B, 0x3B);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The rectangle is in page coordinates although the parent is a frame, which is why the page is
// passed along: the luminance menu at 339,575 lies inside its frame at 171,553. The menu starts
// hidden and OnSetActive shows it.
HelpPopupMenu* Menu(QWidget* parent, const QWidget* page, const QString& name, const QRect& place) {
    auto* menu = new HelpPopupMenu(parent);
    menu->setObjectName(name);
    Place(menu, page, place);
    menu->hide();
    return menu;
}

// Selects the action on the wizard's repeat-calibration page; without that page the action is taken as chosen.
void SelectActionOnPage(int64_t action) {
    if (WizardPage::mSheet) {
        // The cast gives null for a missing page as well as for one of another class, and both
        // cases fall through to the plain assignment below.
        if (auto* page = qobject_cast<TGT_RecalibrationSettings*>(
                WizardPage::mSheet->Page(Enums::eWS::TGT_RecalibrationSettings))) {
            // Only the radios change here; OnKillActive copies the checked one into
            // RS::mCalibrationAction when the page is left.
            page->SelectRect(action);
            page->UnselectRects(action);
            return;
        }
    }
    RS::mCalibrationAction = action;
}

} // namespace

// Builds the widgets first, then mPresetMenus, which takes the three finished menus, and only then
// the connections, whose handlers use mPresetMenus. Event_Open comes last because it works on the
// radio buttons.
TGT_RecalibrationSettings::TGT_RecalibrationSettings(const PageContext& context, QWidget* parent)
    : WizardPage(context, parent) {
    SetUpPage(this);
    setFocusPolicy(Qt::NoFocus);
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), {174, 81, 798, 28},
                        Tolva3_10_WizardStrings::IDS_TGT_CalibrationSettings(), 20, kTitleColor);
    ActionButton =
        Button(this, QStringLiteral("ActionButton"), {228, 630, 169, 22}, Tolva3_10_Strings::IDS_AdvancedSettings());
    Label(this, this, QStringLiteral("StaticText8"), {182, 135, 790, 24},
          Tolva3_10_WizardStrings::IDS_TGT_Recalibration_Settings(), 16, kTitleColor);
    ChangeSettingsButton = Button(this, QStringLiteral("ChangeSettingsButton"), {409, 630, 200, 22},
                                  Tolva3_10_WizardStrings::IDS_TGT_CalibrationSettings_Change());
    // With auto-default on, a push button in a QDialog can answer the Enter key; off, Enter does
    // not set off either of these two side routes.
    for (HelpPushButton* button : {ActionButton, ChangeSettingsButton})
        button->setAutoDefault(false);

    // Starts hidden at x 1025, to the right of the other widgets. In Medium mode OnSetActive moves
    // it over the three target frames, and its labels move with it as child widgets.
    SettingsSummaryRectangle = Panel(this, this, QStringLiteral("SettingsSummaryRectangle"), {1025, 321, 450, 212},
                                     kPanel, Qt::black, Qt::black, 1);
    SettingsSummaryRectangle->hide();
    Label(SettingsSummaryRectangle, this, QStringLiteral("m_Label2"), {1055, 366, 116, 64},
          Tolva3_10_WizardStrings::IDS_TGT_AdvancedCalibrationSettings_Target(), 16, kWhite, true);
    Label(SettingsSummaryRectangle, this, QStringLiteral("StaticText17"), {1055, 338, 411, 21},
          Tolva3_10_Strings::IDS_TEXT_CurrentTargetSettings(), 16, kWhite);
    // The text is a sample in the shape of the real one, with lines parted by \r; DisplayValues
    // replaces it before the panel is shown.
    m_Str1 = Label(SettingsSummaryRectangle, this, QStringLiteral("m_Str1"), {1192, 366, 136, 64},
                   QStringLiteral("2.2\r6500 K\r120"), 16, kWhite, true);
    QFont bold = m_Str1->font();
    bold.setBold(true);
    m_Str1->setFont(bold);

    ProfileNameLabel = Label(this, this, QStringLiteral("ProfileNameLabel"), {660, 449, 300, 40}, QString(), 14,
                             kCaptionGray, true, Qt::AlignHCenter | Qt::AlignTop);
    LastCalibrationDateLabel = Label(this, this, QStringLiteral("LastCalibrationDateLabel"), {660, 417, 300, 20},
                                     QString(), 14, kCaptionGray, false, Qt::AlignHCenter | Qt::AlignTop);
    MonitorIcon = Picture(this, this, QStringLiteral("MonitorIcon"), {710, 268, 174, 144}, QString());

    // The target settings, from the luminance up, each menu in its frame.
    const struct {
        // Slot in settingsRect: 0 gamma, 1 white point, 2 luminance. The entries run from 2 down
        // to 0, so the index and not the loop position decides the slot.
        int index;
        QRect frame;
        const char* label;
        QRect labelPlace;
        QString text;
        // Address of the page's own menu member, so that the loop can store the menu it creates
        // there.
        HelpPopupMenu** menu;
        const char* menuName;
        QRect menuPlace;
    } settings[] = {
        {2,
         {171, 553, 450, 66},
         "StaticText5",
         {201, 575, 126, 24},
         Tolva3_10_Strings::IDS_Brightness(),
         &m_ListLuminance,
         "m_ListLuminance",
         {339, 575, 235, 20}},
        {1,
         {171, 488, 450, 66},
         "StaticText4",
         {201, 512, 126, 24},
         Tolva3_10_Strings::IDS_WhitePoint(),
         &m_ListWhitePoint,
         "m_ListWhitePoint",
         {339, 513, 235, 20}},
        {0,
         {171, 423, 450, 66},
         "StaticText6",
         {201, 447, 126, 24},
         Tolva3_10_Strings::IDS_Gamma(),
         &m_ListGamma,
         "m_ListGamma",
         {339, 447, 235, 20}},
    };
    // Neighbouring frames share a border line: gamma covers 423 to 488 (423 + 66 - 1), and the
    // white point frame starts at 488.
    for (const auto& s : settings) {
        HelpRectangle* frame = Frame(this, QStringLiteral("settingsRect"), s.index, s.frame, kPanel, Qt::black, 1);
        settingsRect[size_t(s.index)] = frame;
        // The luminance menu comes before its label, the others after theirs.
        if (s.index == 2)
            *s.menu = Menu(frame, this, QString::fromLatin1(s.menuName), s.menuPlace);
        Label(frame, this, QString::fromLatin1(s.label), s.labelPlace, s.text, 16, kTitleColor, true);
        if (s.index != 2)
            *s.menu = Menu(frame, this, QString::fromLatin1(s.menuName), s.menuPlace);
    }

    // The three actions, from the full calibration up.
    const struct {
        // Slot in m_CalRect and m_CalButton and at the same time the action's number. Index 1, for
        // example, is the frame at y 252 and is stored as "Verilo" by CalibrationModeText, so the
        // numbering must stay the same in both places.
        int index;
        QRect frame;
        QRect button;
        const char* title;
        QRect titlePlace;
        QString titleText;
        const char* line;
        QRect linePlace;
        QString lineText;
    } actions[] = {
        {2,
         {171, 338, 450, 86},
         {201, 371, 17, 20},
         "StaticText15",
         {235, 359, 393, 20},
         Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings5(),
         "StaticText14",
         {235, 384, 393, 24},
         Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings6()},
        {1,
         {171, 252, 450, 87},
         {201, 285, 17, 20},
         "StaticText13",
         {235, 273, 393, 20},
         Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings3(),
         "StaticText12",
         {235, 298, 393, 24},
         Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings4()},
        {0,
         {171, 169, 450, 85},
         {201, 201, 17, 20},
         "StaticText10",
         {235, 190, 393, 20},
         Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings1(),
         "StaticText11",
         {235, 215, 393, 24},
         Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings2()},
    };
    for (const auto& a : actions) {
        const size_t i = size_t(a.index);
        m_CalRect[i] = Frame(this, QStringLiteral("m_CalRect"), a.index, a.frame, kPanel, Qt::black, 1);
        m_CalButton[i] = Radio(m_CalRect[i], this, QStringLiteral("m_CalButton"), a.index, a.button);
        // Action 0 is the starting choice; SetupCalTypeRadios may later move it to 2.
        m_CalButton[i]->setChecked(a.index == 0);
        // The page keeps one action on: the buttons lie in different frames.
        m_CalButton[i]->setAutoExclusive(false);
        Label(m_CalRect[i], this, QString::fromLatin1(a.title), a.titlePlace, a.titleText, 16, kTitleColor);
        Label(m_CalRect[i], this, QString::fromLatin1(a.line), a.linePlace, a.lineText, 14, kDescriptionColor);
    }

    Line(this, this, QStringLiteral("Line1"), {621, 169}, {621, 619}, 2);
    const QColor chooser(0x20, 0x20, 0x20);
    m_selectMonitorRect =
        Panel(this, this, QStringLiteral("m_selectMonitorRect"), {645, 189, 300, 75}, chooser, chooser, chooser, 0);
    // The chooser is a child of its panel, yet both are shown and hidden separately: it is hidden
    // on its own here, so showing the panel alone would not bring it up.
    m_selectMonitorControl = new SelectMonitorControl(Context(), m_selectMonitorRect);
    m_selectMonitorControl->setObjectName(QStringLiteral("m_selectMonitorControl"));
    Place(m_selectMonitorControl, this, {661, 239, 267, 20});
    m_selectMonitorControl->hide();
    // The chooser's Open: this page is its owner, and a display never calibrated is marked so.
    m_selectMonitorControl->m_ownerPage = this;
    m_selectMonitorControl->m_additionalText = Tolva3_10_Strings::IDS_Uncalibrated();
    Label(m_selectMonitorRect, this, QStringLiteral("StaticText16"), {665, 189, 267, 40},
          Tolva3_10_Strings::IDS_TEXT_SELECT_MONITOR(), 16, kCaptionGray, true);
    VireoTuneText =
        Label(this, this, QStringLiteral("VireoTuneText"), {650, 527, 300, 84},
              Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings9(), 14, QColor(0xC0, 0x00, 0x00), true);
    // VireoTuneWarning decides on each activation and display change whether this red text is
    // visible.
    VireoTuneText->hide();
    m_DisplayTech = Label(this, this, QStringLiteral("m_DisplayTech"), {625, 495, 352, 20},
                          QStringLiteral("Gamut/Backlight"), 14, kCaptionGray, false, Qt::AlignHCenter | Qt::AlignTop);

    connect(ActionButton, &QPushButton::clicked, this, &TGT_RecalibrationSettings::ActionButton_Action);
    connect(ChangeSettingsButton, &QPushButton::clicked, this, &TGT_RecalibrationSettings::ChangeSettingsButton_Action);
    // A target change may drop the display's saved tuning: the user is asked first.
    mPresetMenus = std::make_unique<TargetPresetMenus>(this, m_ListGamma, m_ListWhitePoint, m_ListLuminance);
    // The lambda holds a bare page pointer, which is sound because the page owns mPresetMenus and
    // so outlives it.
    mPresetMenus->SetGuard([this] { return PresetChoiceAllowed(); });
    // currentIndexChanged is emitted for changes made by code as well as for the user's, unlike
    // the radio buttons' clicked signal below.
    connect(m_ListLuminance, &QComboBox::currentIndexChanged, this, &TGT_RecalibrationSettings::m_ListLuminance_Change);
    connect(m_ListWhitePoint, &QComboBox::currentIndexChanged, this,
            &TGT_RecalibrationSettings::m_ListWhitePoint_Change);
    connect(m_ListGamma, &QComboBox::currentIndexChanged, this, &TGT_RecalibrationSettings::m_ListGamma_Change);
    // The index is captured by value, so each frame and button keeps its own number. clicked is
    // not emitted by setChecked, so selecting a radio from code does not come back into
    // m_CalButton_Action.
    for (int64_t i = 0; i < 3; ++i) {
        connect(m_CalRect[size_t(i)], &HelpRectangle::MouseDown, this, [this, i] { m_CalRect_MouseDown(i); });
        connect(m_CalButton[size_t(i)], &QRadioButton::clicked, this, [this, i] { m_CalButton_Action(i); });
    }
    // The hook is a free function that looks the page up on each call, so no pointer to this
    // object is left behind in the shared state.
    RS::SetRadio = SelectActionOnPage;
    Event_Open();
}

// Defined here because unique_ptr needs the complete TargetPresetMenus to delete it, and the
// header only declares that class. As a member it is destroyed before QObject deletes the child
// widgets, so the menus it was given still exist at that moment.
TGT_RecalibrationSettings::~TGT_RecalibrationSettings() = default;

void TGT_RecalibrationSettings::Event_Open() {
    SelectRect(0);
    for (QRadioButton* button : m_CalButton)
        button->setVisible(true);
}

// Runs on each arrival at the page and may not assume the layout of the previous visit: mode,
// display count and current display are read again, and widgets are explicitly shown or hidden in
// both directions.
void TGT_RecalibrationSettings::OnSetActive() {
    WizardPage::OnSetActive();
    const QString language = Kestra_21_Strings::kLanguage().toUpper();
    static const QStringList longer{QStringLiteral("FRA"), QStringLiteral("DEU"), QStringLiteral("ITA"),
                                    QStringLiteral("ESP")};
    // Russian, French, German, Italian and Spanish get 260, other languages 169. The width is set
    // both ways, so a change of language back to a shorter one shrinks the button again.
    ActionButton->resize(language == QLatin1String("RUS") || longer.contains(language) ? 260 : 169,
                         ActionButton->height());
    // "Change Settings" keeps its 200 in every language, Russian included.

    WizardSheet::mTrack = eTrack::Normal;
    const int64_t mode = Utils::AppFlavor();
    int top = ActionButton->y();
    // Puts the button level with the window's Next button. Both points are taken in window
    // coordinates and subtracted to give a y within the page: Next at 700 and the page at 70 give
    // 630. Without a main window the button's present y is kept.
    if (AppDialog* window = MainWindow(this))
        top = window->NextButton()->mapTo(window, QPoint(0, 0)).y() - mapTo(window, QPoint(0, 0)).y();
    // Medium shows the target as a read-only summary with "Change Settings"; the other modes show
    // the three menus. The two buttons can share x 170 because "Advanced Settings" appears in
    // Large only.
    if (mode == App::ProgramMode::Medium) {
        ChangeSettingsButton->move(170, top);
        ChangeSettingsButton->show();
        for (HelpRectangle* frame : settingsRect)
            frame->hide();
        // Covers the place of the three frames, starting from gamma, the topmost one. From the
        // constructor's numbers that is y 423 and a height of 3 x 66 = 198.
        SettingsSummaryRectangle->setGeometry(settingsRect[0]->x(), settingsRect[0]->y(), settingsRect[0]->width(),
                                              settingsRect[0]->height() + settingsRect[1]->height() +
                                                  settingsRect[2]->height());
        SettingsSummaryRectangle->show();
        DisplayValues();
    } else {
        ChangeSettingsButton->hide();
        for (HelpRectangle* frame : settingsRect)
            frame->show();
        SettingsSummaryRectangle->hide();
    }
    if (mode == App::ProgramMode::Large) {
        ActionButton->move(170, top);
        ActionButton->show();
    } else {
        ActionButton->hide();
    }
    // Must be set before the chooser is handled below; OnKillActive and Event_Activate rely on it
    // too.
    m_multipleMonitors = DisplayCount() > 1;
    ShowDisplayLabels();

    bool changeSettings = false;
    FillTargetMenus(&changeSettings);
    if (m_multipleMonitors) {
        // After a return from the advanced page the display choice may still be pending.
        // Activating the chooser is skipped then, so that this choice is left alone.
        if (!RS::mAdvanced)
            m_selectMonitorControl->OnSetActive();
        m_selectMonitorRect->show();
        m_selectMonitorControl->show();
    } else {
        m_selectMonitorRect->hide();
        m_selectMonitorControl->hide();
    }
    // BeforeEDI hid the menus when the page was last left, so they have to be shown again in each
    // mode.
    for (HelpPopupMenu* menu : {m_ListGamma, m_ListWhitePoint, m_ListLuminance})
        menu->show();
    // Cleared only after the chooser test above has read it; from here on, leaving by Next settles
    // the display and stores the action at once.
    RS::mAdvanced = false;
    SetMonitorPicture();
    VireoTuneWarning();
    m_DisplayTech->hide();
    SetDisplayTech();

    // The hint tells how to choose switching: not once the user has chosen it.
    if (App::IsRoomLightSwitchingAllowed() && !App::IsOneClickCalibration() &&
        Display()->mAmbientLight != lutrix::AmbientLight::Switching)
        OKCancelDialog::DoTimer(mode == App::ProgramMode::Medium ? BrindleStrings::kDSARoomLightSwitchingQuell()
                                                                 : BrindleStrings::kDSARoomLightSwitching(),
                                false, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), true,
                                QStringLiteral("dontShowAgain_RLS_CalibrationSettings"), 1,
                                Display()->GetMonitorHandle(), 1);
}

// Only whether flagStep is null counts: a non-null pointer clears RS::mChangeSettings, and the
// bool behind it is not written. The menus are set up before the current target is selected in
// them.
void TGT_RecalibrationSettings::FillTargetMenus(bool* flagStep) {
    mPresetMenus->SetUp();
    if (flagStep)
        RS::mChangeSettings = false;
    mPresetMenus->SetToCurrentTarget();
}

QString TGT_RecalibrationSettings::LastCalibrationText(const QString& stored, bool present) {
    QString date;
    // A value of blanks counts as no date, the same as a missing key.
    if (!present || stored.trimmed().isEmpty()) {
        date = Tolva3_10_Strings::IDS_Uncalibrated();
    } else {
        // Only the date part is shown, in the system's short format; the time is dropped. A text
        // that does not match the SQL pattern gives an invalid QDateTime and so "Unknown".
        const QDateTime when = QDateTime::fromString(stored.trimmed(), QLatin1String(TGT_VeriloSummary::kSqlDateTime));
        date = when.isValid() ? QLocale::system().toString(when.date(), QLocale::ShortFormat)
                              : Tolva3_10_Strings::IDS_Unknown();
    }
    return Fill1(Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings7(), date);
}

void TGT_RecalibrationSettings::ShowDisplayLabels() {
    // A key the record lacks answers each default: told apart from an empty date, which forces a full calibration.
    const QString key = QStringLiteral("LastCalibrated");
    // Reads the key twice with different defaults. A missing key gives "a" and then "b", which
    // differ, so present is false; a stored "a" gives "a" both times and still counts as present.
    const QString stored = DisplayInfo::GetValue(Display().get(), key, QStringLiteral("a"));
    const bool present = DisplayInfo::GetValue(Display().get(), key, QStringLiteral("b")) == stored;
    // The "-" stands in for a missing key: being non-empty, it leaves all three actions open,
    // while the date label still says "Uncalibrated". Only a key that is present and empty locks
    // the first two.
    SetupCalTypeRadios(present ? stored : QStringLiteral("-"));
    SetText(LastCalibrationDateLabel, LastCalibrationText(stored, present));
    QString name;
    QString extension;
    CMSSupport::GetProfileName(Display().get(), name, extension);
    SetText(ProfileNameLabel, TGT_VeriloSummary::ProfileNameText(name, extension));
}

// A non-empty value only enables the buttons again and leaves the selection as it is. After a
// display with an empty date, action 2 therefore stays selected when the user moves to one with a
// date.
void TGT_RecalibrationSettings::SetupCalTypeRadios(const QString& lastCalibration) {
    const bool never = lastCalibration.isEmpty();
    if (never) {
        SelectRect(2);
        UnselectRects(2);
    }
    m_CalButton[0]->setEnabled(!never);
    m_CalButton[1]->setEnabled(!never);
}

// Callers that change the choice follow this with UnselectRects for the same index. Auto-exclusion
// is off for these radios, so Qt does not clear the old one by itself.
void TGT_RecalibrationSettings::SelectRect(int64_t index) {
    SelectFrame(m_CalRect, m_CalButton, static_cast<int>(index));
}

void TGT_RecalibrationSettings::UnselectRects(int64_t index) {
    UnselectFrames(m_CalRect, m_CalButton, static_cast<int>(index));
}

void TGT_RecalibrationSettings::m_CalButton_Action(int64_t index) {
    SelectRect(index);
    UnselectRects(index);
}

void TGT_RecalibrationSettings::m_CalRect_MouseDown(int64_t index) {
    // A disabled radio emits no clicked signal, but its frame still reports the mouse. Without
    // this test a click on the frame could choose an action that SetupCalTypeRadios has locked.
    if (index < 0 || index > 2 || !m_CalButton[size_t(index)]->isEnabled())
        return;
    SelectRect(index);
    UnselectRects(index);
}

void TGT_RecalibrationSettings::SetMonitorPicture() {
    static const QStringList pictures{QStringLiteral("LCD_Background"), QStringLiteral("CRT_Background"),
                                      QStringLiteral("Projector_Background"), QStringLiteral("Laptop_Background")};
    // The type number is the position in the list, so 3 gives "Laptop_Background". A number
    // outside 0 to 3 leaves the picture unchanged and never reaches at(), which requires a valid
    // index.
    if (const int64_t index = lutrix::Number(Display()->GetMonitorType()); index >= 0 && index <= 3)
        MonitorIcon->SetPicture(pictures.at(index));
}

void TGT_RecalibrationSettings::SetDisplayTech() {
    // Both start at -1, so a value the lookup does not fill in reaches DisplayTechText as -1 and
    // not as a valid-looking 0.
    int64_t gamut = -1;
    int64_t backlight = -1;
    MonitorList::GetGamutBacklight(Display().get(), gamut, backlight);
    m_DisplayTech->setText(TGT_CalibrationSettings::DisplayTechText(gamut, backlight));
}

void TGT_RecalibrationSettings::DisplayValues() { SetText(m_Str1, TargetSummary::Text(*Display())); }

void TGT_RecalibrationSettings::VireoTuneWarning() { VireoTuneText->setVisible(VireoTune::Active(*Display())); }

void TGT_RecalibrationSettings::BeforeEDI() {
    for (HelpPopupMenu* menu : {m_ListGamma, m_ListWhitePoint, m_ListLuminance})
        menu->hide();
}

// Action 2 falls into the default branch, and so does a number outside 0 to 2. These texts are
// record values and must not be translated.
QString TGT_RecalibrationSettings::CalibrationModeText(int64_t action) {
    switch (action) {
    case 0:
        return QStringLiteral("Wendl");
    case 1:
        return QStringLiteral("Verilo");
    default:
        return QStringLiteral("VediREZ");
    }
}

// Leaves handled untouched unless the user declines, so a decision already made by the caller is
// kept.
void TGT_RecalibrationSettings::OnButtonClick(bool& handled, int64_t button) {
    if (button != Enums::ButtonClickType::Next)
        return;
    // Reads the radios directly, because RS::mCalibrationAction receives the new choice only in
    // OnKillActive. Action 1 only checks the calibration and needs no question.
    const bool calibrates = m_CalButton[0]->isChecked() || m_CalButton[2]->isChecked();
    // The question is also skipped on the way to the advanced page and when the preference turns
    // it off. If gNewPrefs is null, the preference counts as not set and the question is asked.
    if (Display()->mGrayBalanced != lutrix::GrayBalance::Iterative || RS::mAdvanced || !calibrates ||
        (Globals::gNewPrefs && Globals::gNewPrefs->GetValueBoolean(PrefKeys::kDontShowIterativeGray)))
        return;
    const int64_t answer = OKCancelDialog::DoModal(
        Tolva3_10_WizardStrings::IDS_TGT_AdvancedCalibrationSettings_1(), true, DialogStrings::IDS_Cancel(),
        DialogStrings::IDS_OK(), true, PrefKeys::kDontShowIterativeGray.Name(), 1, Display()->GetMonitorHandle(), 1);
    if (answer != 1)
        handled = true;
}

// Hides the menus first and undoes that on each path that keeps the page. RS::mCalibrationAction
// and the record change only after both the action and the display move are settled.
bool TGT_RecalibrationSettings::OnKillActive() {
    BeforeEDI();
    int64_t action = -1;
    for (int64_t i = 0; i < 3; ++i)
        if (m_CalButton[size_t(i)]->isChecked())
            action = i;
    // Each refusal goes through here, so the menus hidden by BeforeEDI cannot stay hidden on a
    // page that remains open.
    const auto stay = [this] {
        for (HelpPopupMenu* menu : {m_ListGamma, m_ListWhitePoint, m_ListLuminance})
            menu->show();
        return false;
    };
    if (action < 0) {
        // The beep is an optional callback; calling an empty one would throw, hence the test.
        if (WizardServices::Current().beep)
            WizardServices::Current().beep();
        return stay();
    }
    // The move to the chosen display comes first: declined, the page stays and neither display's record changes.
    // Through "Advanced Settings" the move, and so the record, waits for the advanced page's Next.
    if (m_multipleMonitors && !RS::mAdvanced && !m_selectMonitorControl->OnKillActive())
        return stay();
    // Set on the advanced route too: StoreCalibrationMode reads it from there later, when
    // OnMonitorSelectKillActive runs.
    RS::mCalibrationAction = action;
    if (!RS::mAdvanced)
        StoreCalibrationMode();
    if (m_multipleMonitors) {
        m_selectMonitorRect->hide();
        m_selectMonitorControl->hide();
    }
    return true;
}

// Works on whatever Display() returns at the time of the call, so callers must have finished the
// move to the chosen display. SetValue changes the record, and WriteRecord then writes it out.
void TGT_RecalibrationSettings::StoreCalibrationMode() {
    DisplayInfo::SetValue(Display().get(), QStringLiteral("CalibrationMode"),
                          CalibrationModeText(RS::mCalibrationAction));
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), Display().get());
}

bool TGT_RecalibrationSettings::OnMonitorSelectKillActive() {
    // On a refusal RS::mAdvanced stays true, so OnSetActive, if the user goes back to this page,
    // still knows that a display choice is pending.
    if (m_multipleMonitors && !m_selectMonitorControl->OnKillActive())
        return false;
    RS::mAdvanced = false;
    StoreCalibrationMode();
    return true;
}

bool TGT_RecalibrationSettings::IsMonitorChanged() { return m_selectMonitorControl->IsMonitorChanged(); }

void TGT_RecalibrationSettings::OnMonitorSelectPopupChange() {
    // The menus and the two flags are touched only while this page is the one shown; otherwise
    // OnSetActive fills the menus on the next arrival. The labels, picture and warning below are
    // refreshed in both cases.
    if (IsShownPage()) {
        mPresetMenus->SetUp();
        RS::mAdvanced = false;
        RS::mChangeSettings = false;
        mPresetMenus->SetToCurrentTarget();
    }
    ShowDisplayLabels();
    SetMonitorPicture();
    VireoTuneWarning();
    SetDisplayTech();
}

void TGT_RecalibrationSettings::ActivateGamma() { mPresetMenus->ActivateGamma(); }

void TGT_RecalibrationSettings::ActivateWhitePoint() { mPresetMenus->ActivateWhitePoint(); }

void TGT_RecalibrationSettings::ActivateLuminance() { mPresetMenus->ActivateLuminance(); }

// Called by eventFilter when the window becomes active again, to bring the menus and the chooser
// back in line with the current state.
void TGT_RecalibrationSettings::Event_Activate() {
    ActivateGamma();
    ActivateWhitePoint();
    ActivateLuminance();
    if (m_multipleMonitors)
        m_selectMonitorControl->SetToCurrentDisplay();
}

void TGT_RecalibrationSettings::ActionButton_Action() {
    // Set before the push, because OnButtonClick and OnKillActive read it to skip the question,
    // the display move and the store.
    RS::mAdvanced = true;
    PushNext(this);
}

void TGT_RecalibrationSettings::ChangeSettingsButton_Action() {
    // Also set before the push; FillTargetMenus clears it on the next activation of this page, so
    // it holds for one trip.
    RS::mChangeSettings = true;
    PushNext(this);
}

// True means the target may change. reset reports that a tuning was active, even when the user
// then refuses or the removal fails, so it has meaning only together with a true result.
bool TGT_RecalibrationSettings::VireoTuneCheck(bool& reset) {
    reset = false;
    const uint32_t display = Display()->GetMonitorHandle();
    if (!VireoTune::Active(*Display()))
        return true;
    reset = true;
    const int64_t answer =
        OKCancelDialog::DoModal(Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings10(), true,
                                DialogStrings::IDS_NO(), DialogStrings::IDS_YES(), false, QString(), 1, display, 1);
    if (answer != 1)
        return false;
    // A tuning that cannot be removed stays, and so does the target it belongs to.
    const TuneStatus removed = VireoTune::Remove(*Display());
    if (!removed.ok()) {
        Utils::DisplayError(removed.message, 0, QString(), QString(), false, 1);
        return false;
    }
    // The tuning is gone at this point, so the warning is taken down without waiting for the next
    // VireoTuneWarning.
    VireoTuneText->hide();
    return true;
}

bool TGT_RecalibrationSettings::PresetChoiceAllowed() {
    bool reset = false;
    if (!VireoTuneCheck(reset))
        return false;
    // Loads the LUT from the profile only when a tuning was really removed; without one there is
    // nothing to replace.
    if (reset)
        LoadLUTFromProfile(Display());
    return true;
}

void TGT_RecalibrationSettings::m_ListWhitePoint_Change() { mPresetMenus->WhitePointChange(); }

void TGT_RecalibrationSettings::m_ListLuminance_Change() { mPresetMenus->LuminanceChange(); }

void TGT_RecalibrationSettings::m_ListGamma_Change() { mPresetMenus->GammaChange(); }

// Installs the filter on show and not in the constructor, because the page may not yet be inside
// its final window there. Repeated shows do no harm: Qt keeps one entry per filter object and only
// moves it to the front.
void TGT_RecalibrationSettings::showEvent(QShowEvent* event) {
    WizardPage::showEvent(event);
    if (QWidget* top = window(); top && top != this)
        top->installEventFilter(this);
}

bool TGT_RecalibrationSettings::eventFilter(QObject* watched, QEvent* event) {
    // Compares with the present window(), so events from a former top-level window are ignored,
    // and a hidden page does not refresh itself. The event goes on to the base class either way
    // and is not swallowed here.
    if (watched == window() && event->type() == QEvent::WindowActivate && isVisible())
        Event_Activate();
    return WizardPage::eventFilter(watched, event);
}
