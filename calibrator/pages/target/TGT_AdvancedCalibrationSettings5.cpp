/*
 * Builds a wizard page whose three lists edit the display object returned by Display(): its
 * target, its room-light mode and its gray-balance method. OnSetActive records the display and the
 * two values the lower lists may change, then refills the lists so that a refill does not pass for
 * a user's choice. From then on each list handler writes straight into the display, with no apply
 * step. On Next, OnButtonClick may ask about the iterative method and then settles a pending
 * display choice; if that is declined, the recorded values go back into the declined display. When
 * the main window is activated again, the target list is refilled and the other two are left
 * alone.
 */
#include "calibrator/pages/target/TGT_AdvancedCalibrationSettings5.h"

#include "calibrator/core/UtilsLabelFitting.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/pages/target/TGT_RecalibrationSettings.h"
#include "calibrator/pages/target/TargetSummary.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/Clock.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>

using namespace PageControls;
using lutrix::MonitorType;

namespace {

// Returns a reference, so assigning to the call writes the shared flag in PageState.
// ActionButton_Action sets it, OnSetActive clears it, and OnButtonClick does nothing while it is
// set.
bool& Basic() { return PageState::TGT_AdvancedCalibrationSettings5::mBasic; }

const QColor kPanel(0x3B, 0x3B, 0x3B);

// The callout's frame: green, 8 pixels wide, round corners of 15, no fill. It lies over the panels and takes no
// pointer, so the room-light list under it stays usable.
class CalloutFrame : public QWidget {
public:
    explicit CalloutFrame(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("RLSCalloutFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 255, 0), 8));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the path, so the rectangle is inset by 4, half the pen's 8, to
        // keep the whole stroke inside the widget. The radius of 7.5 is half of the 15 pixel
        // corner.
        painter.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 7.5, 7.5);
    }
};

// The place is given on the page's scale even though the parent is a panel: m_List sits at 210,
// 231 inside a panel that starts at 172, 170. The page is passed along for that reason.
HelpPopupMenu* Menu(QWidget* parent, const QWidget* page, const QString& name, const QRect& place,
                    const QStringList& rows) {
    auto* menu = new HelpPopupMenu(parent);
    menu->setObjectName(name);
    Place(menu, page, place);
    menu->addItems(rows);
    // A menu created without rows stays at index -1; m_List starts this way and gets its rows in
    // FillTargetMenu.
    if (!rows.isEmpty())
        menu->setCurrentIndex(0);
    return menu;
}

// A change made by the page itself: the list is hidden and its signals blocked meanwhile, so no handler takes it
// for the user's choice; it is shown again only when it was shown before.
template <typename Change> void Quietly(QWidget* control, Change change) {
    // isHidden() tells whether the list itself was hidden. isVisible() would also be false while
    // the page is not on screen yet, and a list refilled then would stay hidden afterwards.
    const bool shown = !control->isHidden();
    // The three list handlers return at once when their list is hidden, so hiding is a second
    // guard beside the blocked signals.
    control->hide();
    {
        const QSignalBlocker blocker(control);
        change();
    }
    control->setVisible(shown);
}

} // namespace

TGT_AdvancedCalibrationSettings5::TGT_AdvancedCalibrationSettings5(const PageContext& context, QWidget* parent)
    : WizardPage(context, parent) {
    SetUpPage(this);
    setFocusPolicy(Qt::NoFocus);
    // Display-dependent texts and rows set in this constructor are placeholders; OnSetActive
    // replaces them each time the page is entered.
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), {174, 81, 798, 28},
                        Tolva3_10_WizardStrings::IDS_TGT_AdvancedCalibrationSettings(), 20, kTitleColor);
    Canvas3 = new QWidget(this);
    Canvas3->setObjectName(QStringLiteral("Canvas3"));
    Canvas3->setAttribute(Qt::WA_TranslucentBackground);
    Place(Canvas3, this, {171, 170, 802, 450});

    Rectangle5 =
        Panel(Canvas3, this, QStringLiteral("Rectangle5"), {172, 170, 800, 150}, kPanel, Qt::black, Qt::black, 1);
    m_Label2 = Label(Rectangle5, this, QStringLiteral("m_Label2"), {480, 214, 129, 72},
                     Tolva3_10_WizardStrings::IDS_TGT_AdvancedCalibrationSettings_Target(), 16, kTitleColor, true);
    StaticText9 = Label(Rectangle5, this, QStringLiteral("StaticText9"), {210, 205, 235, 24},
                        Tolva3_10_Strings::IDS_TEXT_ChooseCustomTarget(), 16, kTitleColor);
    m_List = Menu(Rectangle5, this, QStringLiteral("m_List"), {210, 231, 235, 20}, {});
    StaticText10 = Label(Rectangle5, this, QStringLiteral("StaticText10"), {481, 187, 467, 24},
                         Tolva3_10_Strings::IDS_TEXT_CurrentTargetSettings(), 16, kTitleColor);
    // Sample summary that DisplayValues overwrites with the current display's target.
    m_Str1 = Label(Rectangle5, this, QStringLiteral("m_Str1"), {621, 214, 152, 72}, QStringLiteral("2.2\r6500 K\r120"),
                   16, kTitleColor, true);
    QFont bold = m_Str1->font();
    bold.setBold(true);
    m_Str1->setFont(bold);

    // Rectangle5 ends at 170 + 150 = 320 and this panel starts at 319, so their one-pixel borders
    // share a row.
    Rectangle1 =
        Panel(Canvas3, this, QStringLiteral("Rectangle1"), {172, 319, 800, 150}, kPanel, Qt::black, Qt::black, 1);
    StaticText2 =
        Label(Rectangle1, this, QStringLiteral("StaticText2"), {210, 346, 728, 24}, QString(), 16, kTitleColor, true);
    m_List1 = Menu(Rectangle1, this, QStringLiteral("m_List1"), {210, 372, 235, 20},
                   {Tolva3_10_Strings::IDS_On_Recommended(), Tolva3_10_Strings::IDS_Off()});
    StaticText13 = Label(Rectangle1, this, QStringLiteral("StaticText13"), {481, 374, 467, 48},
                         Tolva3_10_Strings::IDS_TEXT_AssistsInChoosing(), 14, kDescriptionColor, true);
    RLSCalloutText = Label(Rectangle1, this, QStringLiteral("RLSCalloutText"), {210, 421, 235, 36},
                           BrindleStrings::kClickForRoomLightSwitching(), 14, QColor(0x00, 0xFF, 0x00), true,
                           Qt::AlignHCenter | Qt::AlignTop);
    QFont calloutFont = RLSCalloutText->font();
    calloutFont.setBold(true);
    RLSCalloutText->setFont(calloutFont);
    RLSCalloutText->hide();

    Rectangle2 =
        Panel(Canvas3, this, QStringLiteral("Rectangle2"), {172, 469, 800, 150}, kPanel, Qt::black, Qt::black, 1);
    // FillGrayBalanceList clears these rows and adds its own. RowOfGrayBalance matches the order
    // used there, not this one.
    m_List2 = Menu(
        Rectangle2, this, QStringLiteral("m_List2"), {210, 526, 235, 20},
        {Tolva3_10_Strings::IDS_On_Recommended(), Tolva3_10_Strings::IDS_Off(), Tolva3_10_Strings::IDS_Iterative()});
    StaticText3 = Label(Rectangle2, this, QStringLiteral("StaticText3"), {481, 529, 467, 24},
                        Tolva3_10_Strings::IDS_TEXT_NeutralizesScreens(), 14, kDescriptionColor, true);
    StaticText14 = Label(Rectangle2, this, QStringLiteral("StaticText14"), {210, 500, 728, 24},
                         Tolva3_10_WizardStrings::IDS_TGT_GrayBalance(), 16, kTitleColor, true);
    StaticText16 = Label(Rectangle2, this, QStringLiteral("StaticText16"), {481, 550, 467, 24},
                         Tolva3_10_Strings::IDS_TEXT_ThisSettingIsNotRecommended(), 14, kDescriptionColor, true);

    ActionButton =
        Button(this, QStringLiteral("ActionButton"), {228, 627, 150, 22}, Tolva3_10_Strings::IDS_BasicSettings());
    // An auto-default button in a dialog can be pressed by Enter when it has the focus; this one
    // must be clicked on purpose.
    ActionButton->setAutoDefault(false);
    // Stays hidden until OnSetActive has given it its width and its height on the page.
    ActionButton->hide();
    StaticText8 = Label(this, this, QStringLiteral("StaticText8"), {182, 135, 790, 24},
                        Tolva3_10_Strings::IDS_TEXT_CHOOSE_AdvancedCalibrationSettings(), 16, kTitleColor);

    // The parent is the page and not a panel, so CalloutRect can be used directly as geometry and
    // raise() lifts the frame above Canvas3.
    fRLSCallout = new CalloutFrame(this);
    fRLSCallout->hide();
    setTabOrder(m_List, m_List1);
    setTabOrder(m_List1, m_List2);
    setTabOrder(m_List2, ActionButton);

    // Connected after the lists got their first rows. Connected earlier, adding those rows would
    // run the handlers and write row 0 into the display.
    connect(m_List, &QComboBox::currentIndexChanged, this, &TGT_AdvancedCalibrationSettings5::m_List_Change);
    connect(m_List1, &QComboBox::currentIndexChanged, this, &TGT_AdvancedCalibrationSettings5::m_List1_Change);
    connect(m_List2, &QComboBox::currentIndexChanged, this, &TGT_AdvancedCalibrationSettings5::m_List2_Change);
    connect(ActionButton, &QPushButton::clicked, this, &TGT_AdvancedCalibrationSettings5::ActionButton_Action);
    Event_Open();
}

void TGT_AdvancedCalibrationSettings5::Event_Open() {
    StaticText2->setText(Tolva3_10_WizardStrings::IDS_TGT_AmbientLight());
}

void TGT_AdvancedCalibrationSettings5::OnSetActive() {
    WizardPage::OnSetActive();
    static const QStringList longer{QStringLiteral("RUS"), QStringLiteral("FRA"), QStringLiteral("DEU"),
                                    QStringLiteral("ITA"), QStringLiteral("ESP")};
    // For the five listed languages the button is 260 wide instead of 150. The language code is
    // upper-cased first, so "deu" matches too.
    ActionButton->resize(longer.contains(Kestra_21_Strings::kLanguage().toUpper()) ? 260 : 150, ActionButton->height());
    int top = ActionButton->y();
    // Lines the button up with the window's Next button. Both positions are taken in window
    // coordinates and subtracted: with Next at 700 and the page at 60, the button goes to 640 on
    // the page. Without a main window it keeps its own height.
    if (AppDialog* window = MainWindow(this))
        top = window->NextButton()->mapTo(window, QPoint(0, 0)).y() - mapTo(window, QPoint(0, 0)).y();
    ActionButton->move(170, top);
    ActionButton->show();

    // Recorded before the lists are filled, because FillRoomLightList may itself change
    // mAmbientLight. FinishPendingDisplayChoice must be able to restore the value from before that
    // change.
    mEnteredFor = Display();
    mEnteredAmbientLight = Display()->mAmbientLight;
    mEnteredGrayBalanced = Display()->mGrayBalanced;
    FillTargetMenu();
    // Left set from an earlier exit through ActionButton, the flag would make OnButtonClick skip
    // its question and the pending display choice on Next.
    Basic() = false;
    FillRoomLightList();
    // Must run before the callout is decided: for a projector the list is disabled, and a disabled
    // list gets no callout.
    m_List1->setEnabled(Display()->GetMonitorType() != MonitorType::Projector);
    FillGrayBalanceList();

    fRLSCalloutRect = false;
    // The callout appears once: the preference that suppresses it is written as soon as it is
    // shown, not when the user reacts. Without a preferences object that could not be remembered,
    // so no callout is shown.
    if (App::IsRoomLightSwitchingAllowed() && m_List1->isEnabled() && Globals::gNewPrefs &&
        !Globals::gNewPrefs->GetValueBoolean(PrefKeys::kDontShowSilentRLSCallout)) {
        fRLSCalloutRect = true;
        RLSCalloutText->show();
        Globals::gNewPrefs->SetValue(PrefKeys::kDontShowSilentRLSCallout, QStringLiteral("True"), true);
    }
    fRLSCallout->setGeometry(CalloutRect());
    fRLSCallout->setVisible(CalloutShown());
    fRLSCallout->raise();
}

// The rows are set up first, since the current target can be selected only among rows that exist.
void TGT_AdvancedCalibrationSettings5::FillTargetMenu() {
    Quietly(m_List, [this] { Popups::TargetPopup_Setup(m_List); });
    DisplayValues();
    Popups::TargetPopup_SetToCurrentTarget(m_List, *Display());
}

void TGT_AdvancedCalibrationSettings5::FillRoomLightList() {
    const int64_t mode = Utils::AppFlavor();
    const int64_t stored = Display()->mAmbientLight;
    // Row and mode are translated by TGT_CalibrationSettings here and in m_List1_Change, with the
    // same program flavor. The rows added below must keep the order it expects, including the
    // automatic row in front when switching is allowed.
    const int64_t row = TGT_CalibrationSettings::RowOfAmbientMode(stored, mode);
    Quietly(m_List1, [&] {
        m_List1->clear();
        if (App::IsRoomLightSwitchingAllowed())
            m_List1->addItem(Tolva3_10_Strings::IDS_RoomLightSwitching_Automatic());
        // The recommendation is looked up with the plain text; the mark is added afterwards for
        // display.
        for (const QString& text : {Tolva3_10_Strings::IDS_On(), Tolva3_10_Strings::IDS_Off()})
            m_List1->addItem(TGT_CalibrationSettings::IsAmbientLightRecommended(*Display(), text)
                                 ? text + Popups::RecommendedMark()
                                 : text);
        m_List1->setCurrentIndex(static_cast<int>(row));
    });
    // A mode the list cannot show (automatic switching where it is not offered) becomes the row the list shows, so
    // that what the page shows is what the calibration does.
    const int64_t shown = TGT_CalibrationSettings::AmbientModeOfRow(row, mode);
    // Written directly, because Quietly has kept m_List1_Change from storing the row.
    if (shown != stored)
        Display()->mAmbientLight = shown;
}

void TGT_AdvancedCalibrationSettings5::FillGrayBalanceList() {
    Quietly(m_List2, [this] {
        m_List2->clear();
        for (const QString& text : {Tolva3_10_StringsCHANGED::IDS_Better(), Tolva3_10_StringsCHANGED::IDS_Faster(),
                                    Tolva3_10_Strings::IDS_Off()})
            m_List2->addItem(IsGrayBalanceRecommended(*Display(), text) ? text + Popups::RecommendedMark() : text);
        // The rows run from the highest method to the lowest: a stored 2 selects "Better", 1
        // "Faster" and 0 "Off". Any other stored value gives -1, which leaves the list without a
        // selection.
        m_List2->setCurrentIndex(static_cast<int>(RowOfGrayBalance(Display()->mGrayBalanced)));
    });
}

// Accepts a row with or without its mark and ignores case. An LCD or laptop panel marks "Faster",
// a CRT or projector marks "Off", and any other kind marks no row. "Better" is not recommended for
// any kind.
bool TGT_AdvancedCalibrationSettings5::IsGrayBalanceRecommended(const Lutrix& display, const QString& text) {
    const QString row = Popups::WithoutMark(text);
    const auto same = [&](const QString& other) { return QString::compare(row, other, Qt::CaseInsensitive) == 0; };
    switch (display.GetMonitorType()) {
    case MonitorType::LCD:
    case MonitorType::Laptop:
        return same(Tolva3_10_StringsCHANGED::IDS_Faster());
    case MonitorType::CRT:
    case MonitorType::Projector:
        return same(Tolva3_10_Strings::IDS_Off());
    default:
        return false;
    }
}

// Row and method mirror each other around 1, so both directions use 2 - n: row 0 gives method 2,
// row 1 gives 1, row 2 gives 0. Row -1, an empty selection, gives -1.
int64_t TGT_AdvancedCalibrationSettings5::GrayBalanceOfRow(int64_t row) { return row >= 0 && row <= 2 ? 2 - row : -1; }

int64_t TGT_AdvancedCalibrationSettings5::RowOfGrayBalance(int64_t method) {
    return method >= 0 && method <= 2 ? 2 - method : -1;
}

void TGT_AdvancedCalibrationSettings5::DisplayValues() {
    SetText(m_Str1, TargetSummary::Text(*Display(), Utils::AppFlavor() == App::ProgramMode::Large));
}

void TGT_AdvancedCalibrationSettings5::m_List_Change() {
    // A hidden list means that the page is refilling it, and index -1 means that no row is
    // selected. Neither is a user's choice.
    if (m_List->isHidden() || m_List->currentIndex() < 0)
        return;
    const int index = m_List->currentIndex();
    const QString text = m_List->currentText();
    // Choosing an untitled row leaves the display's target and the summary as they are.
    if (text == Tolva3_10_Strings::IDS_UntitledTarget() || Popups::IsUntitledTargetName(text))
        return;
    if (text == Popups::Separator()) {
        // A separator cannot stay selected, so the row above it is chosen. That emits
        // currentIndexChanged again and a nested call handles the new row: a separator at 3 leads
        // to row 2 being taken. At row 0 there is nothing above and the selection stays.
        if (index > 0)
            m_List->setCurrentIndex(index - 1);
        return;
    }
    // A file the target reader refuses keeps the current target; the reader has said why.
    Popups::TargetPopup_Hit(*Display(), m_List, index, text);
    // Runs whatever came of the hit, so the summary is rebuilt from what the display now holds and
    // not from the row that was clicked.
    DisplayValues();
}

void TGT_AdvancedCalibrationSettings5::m_List1_Change() {
    if (m_List1->isHidden())
        return;
    // Takes effect at once on the display; mEnteredAmbientLight keeps the old value in case the
    // display choice is declined.
    Display()->mAmbientLight = TGT_CalibrationSettings::AmbientModeOfRow(m_List1->currentIndex(), Utils::AppFlavor());
}

void TGT_AdvancedCalibrationSettings5::m_List2_Change() {
    if (m_List2->isHidden())
        return;
    const int64_t method = GrayBalanceOfRow(m_List2->currentIndex());
    // A cleared selection yields -1, which must not be stored as a method.
    if (method >= 0)
        Display()->mGrayBalanced = method;
}

void TGT_AdvancedCalibrationSettings5::OnButtonClick(bool& handled, int64_t button) {
    const uint32_t display = Display()->GetMonitorHandle();
    // Leaving handled untouched lets the wizard carry on. Buttons other than Next need neither the
    // question nor the display choice.
    if (button != Enums::ButtonClickType::Next || Basic())
        return;
    // The question depends on the stored method, not on a change made here, so it also comes when
    // the method was iterative on entry. It is skipped once the preference is set or when there is
    // no preferences object.
    if (Display()->mGrayBalanced == lutrix::GrayBalance::Iterative && Globals::gNewPrefs &&
        !Globals::gNewPrefs->GetValueBoolean(PrefKeys::kDontShowIterativeGray)) {
        const int64_t answer = OKCancelDialog::DoModal(Tolva3_10_WizardStrings::IDS_TGT_AdvancedCalibrationSettings_1(),
                                                       true, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), true,
                                                       PrefKeys::kDontShowIterativeGray.Name(), 1, display, 1);
        // Cancel keeps the page with the choice pending: nothing is finished or moved.
        if (answer != 1) {
            handled = true;
            return;
        }
    }
    if (!FinishPendingDisplayChoice())
        handled = true;
}

bool TGT_AdvancedCalibrationSettings5::FinishPendingDisplayChoice() {
    // Without a sheet the pages that hold a pending choice cannot be reached, so there is nothing
    // to decline.
    if (!mSheet)
        return true;
    // This copy holds on to the display being left: after a declined move Display() returns
    // another one, and the old object is still needed to restore its values.
    const std::shared_ptr<Lutrix> chosen = Display();
    // Taken before the chooser runs: a declined move sets this page up again for the previous display.
    const std::shared_ptr<Lutrix> enteredFor = mEnteredFor;
    const int64_t ambientLight = mEnteredAmbientLight;
    const int64_t grayBalanced = mEnteredGrayBalanced;
    // Picks the page that may hold the pending choice. A display with no "FirstCal" value gets the
    // empty default and counts as a repeat calibration. If the mAdvanced flag of the picked page
    // is not set, the choice stands as accepted.
    const bool first = DisplayInfo::GetValue(chosen.get(), QStringLiteral("FirstCal"), QString()) == QLatin1String("1");
    bool accepted = true;
    if (first && PageState::TGT_CalibrationSettings::mAdvanced) {
        if (auto* page = qobject_cast<TGT_CalibrationSettings*>(mSheet->Page(Enums::eWS::TGT_CalibrationSettings)))
            accepted = page->OnMonitorSelectKillActive();
    } else if (!first && PageState::TGT_RecalibrationSettings::mAdvanced) {
        if (auto* page = qobject_cast<TGT_RecalibrationSettings*>(mSheet->Page(Enums::eWS::TGT_RecalibrationSettings)))
            accepted = page->OnMonitorSelectKillActive();
    }
    // The declined display is not calibrated: what this page wrote into it goes back. The chooser has made the
    // previous display current and set this page up again for it.
    if (!accepted && chosen && chosen == enteredFor && chosen != Display()) {
        chosen->mAmbientLight = ambientLight;
        chosen->mGrayBalanced = grayBalanced;
    }
    return accepted;
}

bool TGT_AdvancedCalibrationSettings5::OnKillActive() {
    if (App::IsRoomLightSwitchingAllowed()) {
        // Clearing the flag makes CalloutShown() false as well, so the frame and its state agree
        // until the next OnSetActive.
        fRLSCalloutRect = false;
        fRLSCallout->hide();
        RLSCalloutText->hide();
    }
    return true;
}

void TGT_AdvancedCalibrationSettings5::ActionButton_Action() {
    // Set before the click, because click() runs directly connected slots before it returns and
    // they must already see the flag.
    Basic() = true;
    if (AppDialog* window = MainWindow(this)) {
        // Pressing the window's own Back button takes the same path as the user pressing it;
        // WP_Back serves when the page has no main window.
        window->BackButton()->click();
        return;
    }
    WP_Back();
}

bool TGT_AdvancedCalibrationSettings5::CalloutShown() const {
    return App::IsRoomLightSwitchingAllowed() && m_List1->isEnabled() && fRLSCalloutRect;
}

// Spans heading and list with 20 pixels around them. With the constructor's places, list 210, 372,
// 235 x 20 and heading top 346, height 24, the result is 190, 326, 275 x 84. The 2 pixel gap
// between them is not counted, so the margin below the list is 18.
QRect TGT_AdvancedCalibrationSettings5::CalloutRect() const {
    const QRect list = OnPage(m_List1, this);
    const QRect heading = OnPage(StaticText2, this);
    return {list.left() - 20, heading.top() - 20, list.width() + 40, heading.height() + list.height() + 40};
}

void TGT_AdvancedCalibrationSettings5::Event_Activate() {
    const QDateTime now = framework::Now();
    // Measured from the last activation that got past this test; a skipped one does not extend the
    // wait. Activations at 0, 3 and 5 seconds pass at 0 and 5.
    if (tThen.isValid() && tThen.msecsTo(now) < 4000)
        return;
    // Stored before the page check, so an activation that finds another page shown starts the wait
    // too.
    tThen = now;
    if (!IsShownPage())
        return;
    FillTargetMenu();
}

void TGT_AdvancedCalibrationSettings5::showEvent(QShowEvent* event) {
    WizardPage::showEvent(event);
    // The top-level window is looked up on each show, when the page has its place in it.
    // Installing the same filter again does not make it run twice. A page that is its own window
    // is left out.
    if (QWidget* top = window(); top && top != this)
        top->installEventFilter(this);
}

void TGT_AdvancedCalibrationSettings5::paintEvent(QPaintEvent* event) {
    WizardPage::paintEvent(event);
    // Resizing a label can cause another paint, so the flag keeps the expansion to one run.
    if (fExpansionDone)
        return;
    QPainter painter(this);
    Utils::PainterTextGraphics graphics(painter);
    Utils::ExpandStaticText(&graphics, StaticText9, false);
    fExpansionDone = true;
}

bool TGT_AdvancedCalibrationSettings5::eventFilter(QObject* watched, QEvent* event) {
    // The filter just listens: the event goes on to the base class whether or not the target list
    // was refilled.
    if (watched == window() && event->type() == QEvent::WindowActivate && isVisible())
        Event_Activate();
    return WizardPage::eventFilter(watched, event);
}
