/*
 * Lets the user say what kind of display is being calibrated and keeps that answer in the display
 * object. The constructor builds four framed rows and then restacks them with one hidden. Arrival
 * clears the rows and marks the one that matches the stored type, while clicks on a frame or its
 * button only change what is shown. The stored type changes when the page is left through
 * OnKillActive, which reads the buttons, converts the row index to a type, applies defaults where
 * needed and writes the record. Row indices and type codes differ for two of the kinds, so
 * conversions must stay paired.
 */
#include "calibrator/pages/display/TGT_MonitorType.h"

#include "calibrator/core/Utils.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/display/DisplayTypeDefaults.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>
#include <QRadioButton>

using lutrix::MonitorType;

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);

} // namespace

// Projector and Laptop are named explicitly because their codes are the reverse of their rows:
// Laptop has code 3 but sits in row 2, Projector has code 2 but sits in row 3. Other types return
// their own number, which may lie outside 0 to 3, so a caller must check the range before
// indexing.
int64_t TGT_MonitorType::IndexOfType(MonitorType type) {
    return type == MonitorType::Projector ? 3 : type == MonitorType::Laptop ? 2 : lutrix::Number(type);
}

TGT_MonitorType::TGT_MonitorType(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    setObjectName(QStringLiteral("TGT_MonitorType"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    CreateControls();
    // The opening: once, when the wizard makes the page.
    TamsinLayout();
    // Runs after TamsinLayout has placed the captions. The shift is relative and horizontal only,
    // so the vertical centring done there is kept.
    if (Kestra_21_Strings::kLanguage().toUpper() == QLatin1String("RUS")) {
        for (QLabel* label : {LCDMonitorTypeText, CRTMonitorTypeText, LapTopText, ProjectorText})
            label->move(label->x() - 25, label->y());
    }
}

void TGT_MonitorType::CreateControls() {
    using PageControls::Label;
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), QRect(174, 81, 798, 28),
                        Tolva3_10_WizardStrings::IDS_TGT_DisplaySelection(), 20, kWhite, false);
    // One row of the page. The rectangles are in page coordinates even though the controls become
    // children of the frame, and the two double pointers name the members that the loop fills. The
    // order of the rows is the choice index used throughout the class. Neighbouring frames overlap
    // by about a pixel so that their borders coincide: the first ends at 169 + 113 = 282 and the
    // second starts at 281.
    struct Choice {
        QRect frame, radio, icon, text;
        const char* iconName;
        const char* picture;
        const char* textName;
        QString caption;
        PageCanvas** canvas;
        QLabel** label;
    };
    // clang-format off
    const Choice choices[] = {
        {{171, 169, 450, 113}, {211, 213, 16, 16}, {281, 183, 100, 83}, {416, 208, 213, 23}, "LCDIcon", "LCD_Small",
         "LCDMonitorTypeText", Tolva3_10_Strings::IDS_TEXT_LCD(), &LCDIcon, &LCDMonitorTypeText},
        {{171, 281, 450, 113}, {211, 325, 16, 16}, {281, 294, 100, 83}, {416, 325, 213, 25}, "CRTIcon", "CRT_Small",
         "CRTMonitorTypeText", Tolva3_10_Strings::IDS_TEXT_CRT(), &CRTIcon, &CRTMonitorTypeText},
        {{171, 392, 450, 113}, {211, 436, 16, 16}, {281, 404, 100, 83}, {416, 432, 213, 22}, "LaptopIcon",
         "Laptop_Small", "LapTopText", Tolva3_10_Strings::IDS_TEXT_LAPTOP(), &LaptopIcon, &LapTopText},
        {{171, 504, 450, 113}, {211, 548, 16, 16}, {275, 516, 100, 83}, {416, 548, 213, 25}, "ProjectorIcon",
         "Projector_Small", "ProjectorText", Tolva3_10_Strings::IDS_TEXT_Projector(), &ProjectorIcon, &ProjectorText},
    };
    // clang-format on
    for (size_t i = 0; i < 4; ++i) {
        const Choice& c = choices[i];
        HelpRectangle* frame = PageControls::Frame(this, QStringLiteral("m_monitorTypeRect"), static_cast<int64_t>(i),
                                                   c.frame, PageControls::kFrameLaidOut, Qt::black, 1);
        // A press anywhere on the frame picks the row, so the user need not hit the small button.
        // The index is captured by value because the loop variable is gone when the signal
        // arrives.
        connect(frame, &HelpRectangle::MouseDown, this, [this, i] { m_monitorTypeRect_MouseDown(int64_t(i)); });
        m_monitorTypeRect[i] = frame;

        // The page keeps the four buttons exclusive itself, so that it can also switch all of them off.
        QRadioButton* radio =
            PageControls::Radio(frame, this, QStringLiteral("m_MonitorType"), static_cast<int64_t>(i), c.radio);
        // Qt emits clicked for a user's click but not for setChecked, so the clearing and
        // preselecting done on arrival do not run this handler.
        connect(radio, &QRadioButton::clicked, this, [this, i] { m_MonitorType_Action(int64_t(i)); });
        m_MonitorType[i] = radio;

        *c.canvas =
            PageControls::Picture(frame, this, QString::fromLatin1(c.iconName), c.icon, QString::fromLatin1(c.picture));

        *c.label = Label(frame, this, QString::fromLatin1(c.textName), c.text, c.caption, 16, kWhite, true);
    }
    BeforeYouBegin = Label(this, this, QStringLiteral("BeforeYouBegin"), QRect(182, 135, 790, 24),
                           Tolva3_10_Strings::IDS_Choose_Display_Type(), 16, kWhite, true);
    Line1 = PageControls::Line(this, this, QStringLiteral("Line1"), QPoint(621, 169), QPoint(621, 619), 2, Qt::black);
    const QColor dark(0x20, 0x20, 0x20);
    m_SelectDisplayRect =
        PageControls::Frame(this, QStringLiteral("m_SelectDisplayRect"), -1, QRect(655, 189, 300, 75), dark, dark, 0);
    m_selectMonitorControl = new SelectMonitorControl(Context(), m_SelectDisplayRect);
    m_selectMonitorControl->setObjectName(QStringLiteral("m_selectMonitorControl"));
    PageControls::Place(m_selectMonitorControl, this, QRect(671, 239, 267, 20));
    m_selectMonitorControl->m_ownerPage = this;
    m_selectMonitorControl->m_additionalText = Tolva3_10_Strings::IDS_Uncalibrated();
    StaticText1 = Label(m_SelectDisplayRect, this, QStringLiteral("StaticText1"), QRect(671, 194, 267, 40),
                        Tolva3_10_Strings::IDS_TEXT_SELECT_MONITOR(), 16, QColor(0x9A, 0x9A, 0x9A), true);
}

// Places a control vertically in the middle of its frame. The frame is a direct child of the page,
// so its y is already a page coordinate, as SetPageTop is given here. An icon 83 high in a frame
// 150 high at 169 gets (150 - 83) / 2 + 169 = 202.5, cut to 202.
void TGT_MonitorType::CentreIn(QWidget* control, const HelpRectangle* frame) {
    const double h = frame->height();
    const double top = (h - control->height()) / 2.0 + frame->y();
    PageControls::SetPageTop(control, this, static_cast<int>(top));
}

void TGT_MonitorType::TamsinLayout() {
    // Whole-number division: a frame of 113 gives 37, so the new height is 150. It must be taken
    // before the resize below, which changes the height it is read from.
    const int extra = m_monitorTypeRect[0]->height() / 3;
    LCDMonitorTypeText->setText(Tolva3_10_StringsCHANGED::IDS_TEXT_Desktop());
    m_MonitorType[1]->setVisible(false);
    m_monitorTypeRect[1]->setVisible(false);
    const int h = m_monitorTypeRect[0]->height() + extra;
    for (size_t i : {size_t(0), size_t(2), size_t(3)})
        m_monitorTypeRect[i]->resize(m_monitorTypeRect[i]->width(), h);
    struct Row {
        size_t frame;
        QWidget* text;
        QWidget* icon;
    };
    const Row rows[] = {
        {0, LCDMonitorTypeText, LCDIcon}, {2, LapTopText, LaptopIcon}, {3, ProjectorText, ProjectorIcon}};
    // Starting at 169 with a height of 150, the three visible frames land at 169, 319 and 469 and
    // end at 619, where the four original rows ended.
    int top = m_monitorTypeRect[0]->y();
    for (const Row& row : rows) {
        HelpRectangle* frame = m_monitorTypeRect[row.frame];
        // The frame has to move before its controls are centred, because CentreIn reads the
        // frame's current position and height.
        PageControls::SetPageTop(frame, this, top);
        for (QWidget* control : {static_cast<QWidget*>(m_MonitorType[row.frame]), row.text, row.icon})
            CentreIn(control, frame);
        top += h;
    }
}

void TGT_MonitorType::OnSetActive() {
    for (QRadioButton* radio : m_MonitorType)
        radio->setChecked(false);
    const MonitorType type = Display()->GetMonitorType();
    UnselectRects(-1);
    m_SelectDisplayRect->setVisible(false);
    m_selectMonitorControl->setVisible(false);
    m_selectMonitorControl->m_switchImmidiately = true;
    Line1->setVisible(false);
    // The chooser and the dividing line on the right are hidden, so the frames take over that
    // width.
    for (HelpRectangle* frame : m_monitorTypeRect)
        frame->resize(800, frame->height());
    selectCurrentRect();
    AppDialog* window = PageControls::MainWindow(this);
    // With no stored type nothing is marked, so keyboard focus goes to the first choice. The
    // window is looked up separately because it can be absent.
    if (type == MonitorType::None) {
        if (window)
            QWidget::setTabOrder(window->PagePanel1(), window->NextButton());
        m_MonitorType[0]->setFocus();
    }
    if (window)
        window->BackButton()->setVisible(true);
}

bool TGT_MonitorType::OnKillActive() {
    Lutrix& display = *Display();
    const uint32_t handle = display.GetMonitorHandle();
    // Read before the loop overwrites the stored type; the comparison further down needs the type
    // the display had on arrival.
    const MonitorType old = display.GetMonitorType();
    bool chosen = false;
    for (size_t i = 0; i < m_MonitorType.size(); ++i) {
        if (m_MonitorType[i]->isChecked()) {
            // Stores the type whose code equals the row index, which is only an intermediate value
            // for rows 2 and 3. Row 2 first gives Projector and the exchange below turns it into
            // Laptop. The exchange needs its else: two separate tests would turn the second result
            // straight back.
            display.SetMonitorType(lutrix::MonitorTypeOf(static_cast<int64_t>(i)));
            chosen = true;
        }
    }
    // The choice index becomes the type code: Laptop (index 2) is code 3, Projector (index 3) code 2.
    if (display.GetMonitorType() == MonitorType::Projector)
        display.SetMonitorType(MonitorType::Laptop);
    else if (display.GetMonitorType() == MonitorType::Laptop)
        display.SetMonitorType(MonitorType::Projector);
    if (!chosen) {
        App::DoBeep();
        OKCancelDialog::DoTimer(Tolva3_10_WizardStringsCHANGED::IDS_TGT_MakeModel4(), false,
                                DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), false, QString(), 1, handle, 3);
        return false;
    }
    // Runs after the exchange, since the defaults are chosen from the type now stored in the
    // display. When the type is unchanged the existing targets are kept, except in the Small
    // program mode, which gets the defaults again on every accepted step.
    if (display.GetMonitorType() != old || Utils::AppFlavor() == App::ProgramMode::Small)
        SetDefaults();
    // The setting is switched off for types other than CRT; for a CRT the existing preference
    // stays as it is.
    if (display.GetMonitorType() != MonitorType::CRT)
        Globals::gNewPrefs->SetValue(PrefKeys::kSuctionCup, false);
    if (AppDialog* window = PageControls::MainWindow(this))
        window->BackButton()->setVisible(true);
    // Set before WriteRecord so that the saved record includes it.
    DisplayInfo::SetValue(&display, QStringLiteral("CalibrationMode"), QStringLiteral("VediREZ"));
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), &display);
    return true;
}

bool TGT_MonitorType::IsMonitorChanged() { return false; }

void TGT_MonitorType::OnMonitorSelectPopupChange() { selectCurrentRect(); }

// Brings the rows in line with the current display's stored type. It clears first, so a display
// without a type, or with one that has no row, ends with nothing marked. The range test also
// protects the array access below.
void TGT_MonitorType::selectCurrentRect() {
    for (QRadioButton* radio : m_MonitorType)
        radio->setChecked(false);
    UnselectRects(-1);
    const MonitorType type = Display()->GetMonitorType();
    const int64_t index = IndexOfType(type);
    if (type == MonitorType::None || index < 0 || index > 3)
        return;
    m_MonitorType[size_t(index)]->setChecked(true);
    SelectRect(index);
}

void TGT_MonitorType::SelectRect(int64_t index) {
    if (index >= 0 && index <= 3)
        PageControls::SelectFrame(m_monitorTypeRect, m_MonitorType, static_cast<int>(index));
}

// An index outside 0 to 3 is turned into -1, meaning no row is spared; callers pass -1 on purpose
// to clear the whole group.
void TGT_MonitorType::UnselectRects(int64_t spare) {
    PageControls::UnselectFrames(m_monitorTypeRect, m_MonitorType,
                                 spare >= 0 && spare <= 3 ? static_cast<int>(spare) : -1);
}

void TGT_MonitorType::SetDefaults() { DisplayTypeDefaults::Apply(*Display(), Utils::AppFlavor()); }

// Selecting and then unselecting the others with the same index spared keeps a single row marked.
// The display object is not touched until the page is left.
void TGT_MonitorType::m_monitorTypeRect_MouseDown(int64_t index) {
    SelectRect(index);
    UnselectRects(index);
}

void TGT_MonitorType::m_MonitorType_Action(int64_t index) {
    SelectRect(index);
    UnselectRects(index);
}
