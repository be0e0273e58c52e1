// The repeat-calibration page: its form, the page by program mode, the last calibration date and the actions it
// allows, the routes from it and from the advanced page by mode and action, and leaving it with a move declined.
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/target/TGT_AdvancedCalibrationSettings5.h"
#include "calibrator/pages/target/TGT_RecalibrationSettings.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/icc/tests/IccTestSupport.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/scrinet/Scrinet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

namespace {

namespace ws = Enums::eWS;
namespace RS = PageState::TGT_RecalibrationSettings;

// The helpers work on whichever display is current in Globals::gGamma, and questions raised by
// dialogs are answered through a hook and logged in mMessages. Pages are driven either directly,
// by calling OnSetActive and the handlers, or inside a wizard sheet when the route itself is under
// test.
class RecalibrationSettings : public TargetPagesFixture {
protected:
    // Looks the display up at each call, so after StartDisplays or a move to another display the
    // same call reaches the new current one. A display must be current, since the pointer is
    // dereferenced unchecked.
    Lutrix& Gamma() { return *Globals::gGamma; }
    void SetRecord(const QString& key, const QString& value) { DisplayInfo::SetValue(&Gamma(), key, value); }
    // A key that was never written reads as "none", which keeps it apart from a key stored with an
    // empty value.
    QString Record(const QString& key) { return DisplayInfo::GetValue(&Gamma(), key, QStringLiteral("none")); }
    // An answer of 1 runs the OK handler and any other number the Cancel handler. The text is
    // logged before the handler runs, so the question is on record whatever the handler does to
    // the box. The hook holds this fixture and must not be called after it is gone.
    void AnswerBoxes(int64_t answer) {
        OKCancelDialog::SetShowHook([this, answer](OKCancelDialog& box) {
            mMessages << box.m_Message->text();
            answer == 1 ? box.m_OK_Action() : box.m_Cancel_Action();
        });
    }
    // A display calibrated before, known by its type, name and sensor mode (so that choosing it needs no
    // identification first).
    static void KnownDisplay(int64_t index) {
        // Just the raw pointer outlives this line, so the tracker has to keep the display alive
        // while the values are written.
        Lutrix* display = Globals::gGammaTracker->GetGammaObject(index).get();
        display->SetMonitorType(lutrix::MonitorType::LCD);
        for (const auto& [key, value] : {std::pair{"FirstCal", "0"}, std::pair{"SensorMode", "2"},
                                         std::pair{"LastCalibrated", "2026-03-04 10:11:12"}})
            DisplayInfo::SetValue(display, QString::fromLatin1(key), QString::fromLatin1(value));
        // Indexes count from 0 but names from 1: index 0 becomes "Desk 1".
        DisplayInfo::SetValue(display, QStringLiteral("DisplayNameUser"), QStringLiteral("Desk %1").arg(index + 1));
    }
    // Clears what the tests of this class leave in static places, and only then lets the base
    // fixture take down its own part. Deleting the hint is harmless when there is none, because
    // deleting a null pointer does nothing.
    void TearDown() override {
        // A room-light hint still waiting to come up goes with the test.
        delete OKCancelDialog::mDial();
        WizardSheet::ResetPageMakers();
        WizardServices::Reset();
        TargetPagesFixture::TearDown();
    }
};

// The form is compared before OnSetActive, so the texts are the designed ones: m_Str1 still reads
// "6500 K", whereas an activated page writes "6500K". The number after a name is the index in a
// control array, or -1 for a single control, and the flag after the rectangle says whether the
// control is shown.
TEST_F(RecalibrationSettings, FormAsDesigned) {
    TGT_RecalibrationSettings page{PageContext{&DisplaySession::Program()}};
    // The first action is on from the start, so its row has the chosen colour while row 1 has the
    // darker 0x3B one.
    const QColor body(0xBC, 0xBC, 0xBC), caption(0x9A, 0x9A, 0x9A), chosen(0x5B, 0x5B, 0x5B);
    ExpectLayout(&page,
                 {{"ScreenTitle", -1, {174, 81, 798, 28}, true, "Calibration Settings", 20},
                  {"StaticText8", -1, {182, 135, 790, 24}, true, "Choose your calibration settings", 16},
                  {"ActionButton", -1, {228, 630, 169, 22}, true, "Advanced Settings"},
                  {"ChangeSettingsButton", -1, {409, 630, 200, 22}, true, "Change Settings"},
                  {"Line1", -1, {620, 169, 2, 450}, true},
                  {"m_CalRect", 0, {171, 169, 450, 85}, true, {}, 0, chosen},
                  {"m_CalButton", 0, {201, 201, 17, 20}, true},
                  {"StaticText10", -1, {235, 190, 393, 20}, true, "Wendl", 16},
                  {"StaticText11", -1, {235, 215, 393, 24}, true, "Recalibrate your display", 14, body},
                  {"m_CalRect", 1, {171, 252, 450, 87}, true, {}, 0, QColor(0x3B, 0x3B, 0x3B)},
                  {"m_CalButton", 1, {201, 285, 17, 20}, true},
                  {"StaticText13", -1, {235, 273, 393, 20}, true, "Verilo", 16},
                  {"StaticText12", -1, {235, 298, 393, 24}, true, "Check the accuracy of your current calibration", 14},
                  {"m_CalRect", 2, {171, 338, 450, 86}, true},
                  {"m_CalButton", 2, {201, 371, 17, 20}, true},
                  {"StaticText15", -1, {235, 359, 393, 20}, true, "VediREZ", 16},
                  {"StaticText14", -1, {235, 384, 393, 24}, true, "Full calibration of your display", 14},
                  {"settingsRect", 0, {171, 423, 450, 66}, true},
                  {"StaticText6", -1, {201, 447, 126, 24}, true, "Gamma", 16},
                  {"m_ListGamma", -1, {339, 447, 235, 20}, false},
                  {"settingsRect", 1, {171, 488, 450, 66}, true},
                  {"StaticText4", -1, {201, 512, 126, 24}, true, "White Point", 16},
                  {"m_ListWhitePoint", -1, {339, 513, 235, 20}, false},
                  {"settingsRect", 2, {171, 553, 450, 66}, true},
                  {"StaticText5", -1, {201, 575, 126, 24}, true, "Brightness", 16},
                  {"m_ListLuminance", -1, {339, 575, 235, 20}, false},
                  {"m_selectMonitorRect", -1, {645, 189, 300, 75}, true, {}, 0, QColor(0x20, 0x20, 0x20)},
                  {"StaticText16", -1, {665, 189, 267, 40}, true, "Choose the display to calibrate\n", 16, caption},
                  {"m_selectMonitorControl", -1, {661, 239, 267, 20}, false},
                  {"MonitorIcon", -1, {710, 268, 174, 144}, true},
                  {"LastCalibrationDateLabel", -1, {660, 417, 300, 20}, true, "", 14, caption},
                  {"ProfileNameLabel", -1, {660, 449, 300, 40}, true, "", 14, caption},
                  {"m_DisplayTech", -1, {625, 495, 352, 20}, true, "Gamut/Backlight", 14},
                  {"VireoTuneText",
                   -1,
                   {650, 527, 300, 84},
                   false,
                   "VireoTune adjustments will be applied to this display until any Calibration Setting is changed.",
                   14,
                   QColor(0xC0, 0x00, 0x00)},
                  {"SettingsSummaryRectangle", -1, {1025, 321, 450, 212}, false},
                  // Inside the hidden summary: shown with it.
                  {"StaticText17", -1, {1055, 338, 411, 21}, "Current Target Settings:", 16, QColor(0xFF, 0xFF, 0xFF)},
                  {"m_Label2", -1, {1055, 366, 116, 64}, "Gamma\nWhite Point\nBrightness", 16},
                  {"m_Str1", -1, {1192, 366, 136, 64}, "2.2\n6500 K\n120", 16}});
    EXPECT_TRUE(page.m_CalButton[0]->isChecked());
    EXPECT_FALSE(page.m_CalButton[1]->isChecked() || page.m_CalButton[2]->isChecked());
}

// Program mode 2 offers the advanced page, mode 1 the change of settings with the target summary, mode 0 neither.
TEST_F(RecalibrationSettings, PageByProgramMode) {
    // These target values come back in the summary of mode 1, one per line: "2.2", "6500K" and
    // "120".
    Gamma().SetTargetGammaExt(2.2);
    Gamma().SetTargetWhitePoint(int64_t{6500});
    Gamma().mLuminanceMode = 1;
    Gamma().SetUserWhiteLuminance(120.0);
    TGT_RecalibrationSettings page{PageContext{&DisplaySession::Program()}};
    // One page goes through all three modes, so each activation has to undo the one before: the
    // advanced button shown in mode 2 must go in mode 1, and the summary shown in mode 1 must go
    // in mode 0.
    for (int64_t mode : {2, 1, 0}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        page.OnSetActive();
        // The page itself is never shown, so isVisible would be false for every control. isHidden
        // tells whether the control itself was hidden, which is what the mode decides.
        EXPECT_EQ(page.ActionButton->isHidden(), mode != 2);
        EXPECT_EQ(page.ChangeSettingsButton->isHidden(), mode != 1);
        // The three frames and the summary share one place. The frames run from y 423 to 553 + 66
        // = 619, and the summary covers 423 to 423 + 198 = 621, so mode 1 has to hide the frames.
        for (HelpRectangle* frame : page.settingsRect)
            EXPECT_EQ(frame->isHidden(), mode == 1);
        EXPECT_EQ(page.SettingsSummaryRectangle->isHidden(), mode != 1);
        if (mode == 1) {
            EXPECT_EQ(page.SettingsSummaryRectangle->geometry(), QRect(171, 423, 450, 198));
            EXPECT_EQ(page.m_Str1->text(), QStringLiteral("2.2\n6500K\n120"));
            // The label moves with the summary that holds it. In the form it lies 1192 - 1025 =
            // 167 right of and 366 - 321 = 45 below the summary's corner, and with the corner at
            // 171, 423 that gives 338, 468.
            EXPECT_EQ(PageRect(&page, QStringLiteral("m_Str1")), QRect(338, 468, 136, 64));
            // Designed at x 409, to the right of the advanced button, this one moves to the left
            // edge when it is shown without that button.
            EXPECT_EQ(page.ChangeSettingsButton->pos(), QPoint(170, 630));
        }
        if (mode == 2) {
            EXPECT_EQ(page.ActionButton->pos(), QPoint(170, 630));
        }
        // The form hides the gamma list until the page is activated. Its entry has to follow the
        // display's target of 2.2 in every mode, including mode 1, where the frame behind it is
        // hidden.
        EXPECT_FALSE(page.m_ListGamma->isHidden());
        EXPECT_EQ(page.m_ListGamma->currentText(), QStringLiteral("Gamma 2.2 - Recommended"));
        // Activation alone must neither choose another track nor mark the settings as being
        // changed; that is left to the user's actions.
        EXPECT_EQ(WizardSheet::mTrack, eTrack::Normal);
        EXPECT_FALSE(RS::mChangeSettings);
    }
}

// The room-light hint tells how to choose switching: it is prepared on entering in modes 1 and 2, and not for a
// display whose switching the user has chosen already.
TEST_F(RecalibrationSettings, RoomLightHintOnlyUntilSwitchingIsChosen) {
    TGT_RecalibrationSettings page{PageContext{&DisplaySession::Program()}};
    for (const int64_t mode : {2, 1})
        for (const int64_t ambient : {0, 1, 2}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << ", room light " << ambient);
            SetMode(mode);
            Gamma().mAmbientLight = ambient;
            // A hint left from the previous round would make the check below pass without the page
            // having prepared one. The check also needs mDial() to read null once the dialog is
            // deleted.
            delete OKCancelDialog::mDial();
            page.OnSetActive();
            // Room-light values 0 and 1 bring the hint up, and 2 does not.
            EXPECT_EQ(OKCancelDialog::mDial() != nullptr, ambient != 2);
        }
    delete OKCancelDialog::mDial();
    Gamma().mAmbientLight = 0;
}

// The stored "LastCalibrated": no key and an empty value show "Uncalibrated", an empty one allows only a full
// calibration; a value that is no date shows "Unknown" and is left as it is.
TEST_F(RecalibrationSettings, LastCalibrationDecidesTheDateAndTheActions) {
    // The page shows the date in the system locale's short format, so the expected text is built
    // the same way and holds in any region. The time of day is dropped.
    const QString today = QLocale::system().toString(QDate(2026, 3, 4), QLocale::ShortFormat);
    // A stored value of nullopt means that the key is not written at all, which differs from
    // writing an empty string: the first allows all actions, the second just the full calibration.
    struct Case {
        std::optional<QString> stored;
        QString shown;
        bool allActions;
    };
    const std::vector<Case> cases{
        {std::nullopt, "Uncalibrated", true},
        {QStringLiteral("2026-03-04 10:11:12"), today, true},
        {QStringLiteral("last spring"), Tolva3_10_Strings::IDS_Unknown(), true},
        {QStringLiteral(""), "Uncalibrated", false},
    };
    SetMode(2);
    TGT_RecalibrationSettings page{PageContext{&DisplaySession::Program()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Fresh displays for each case keep the date stored by one from reaching the next. The
        // page is shared, so it has to read the new current display when it is activated.
        StartDisplays(1);
        if (c.stored)
            SetRecord(QStringLiteral("LastCalibrated"), *c.stored);
        page.OnSetActive();
        EXPECT_EQ(page.LastCalibrationDateLabel->text(), QStringLiteral("Last Calibration Date: ") + c.shown);
        EXPECT_EQ(page.m_CalButton[0]->isEnabled(), c.allActions);
        EXPECT_EQ(page.m_CalButton[1]->isEnabled(), c.allActions);
        // Pressing row 1 selects it when its action is allowed. With an empty date the press has
        // no effect and the full calibration, action 2, is the one that is on.
        page.m_CalRect_MouseDown(1);
        EXPECT_TRUE(page.m_CalButton[c.allActions ? 1 : 2]->isChecked());
        // Leaving the page is what puts the chosen action into the page state, so this call must
        // come before the check of mCalibrationAction.
        ASSERT_TRUE(page.OnKillActive());
        EXPECT_EQ(RS::mCalibrationAction, c.allActions ? 1 : 2);
        // The fallback "none" matches the one in Record, so the case without a key also proves
        // that the page did not write one.
        EXPECT_EQ(Record(QStringLiteral("LastCalibrated")), c.stored.value_or(QStringLiteral("none")));
        // Puts the shared page back on action 0. Otherwise row 1 would still be on in the next
        // case and the press would prove nothing.
        page.m_CalButton_Action(0);
    }
}

// Next from the repeat-calibration page and from the advanced page it opens, by program mode and action: the page
// that follows, the track, the full-calibration flag and the stored calibration mode.
TEST_F(RecalibrationSettings, RoutesByModeAndAction) {
    // The first three fields drive the wizard and the last four are expectations. A via of
    // "advanced" stops on the advanced page, while "advanced-next" presses Next there. In full and
    // stored are the values expected in gVediRezibration and under "CalibrationMode".
    struct Case {
        int64_t mode;
        const char* via; // "" Next, "advanced", "change", "basic" (advanced, then Basic Settings)
        int64_t action;
        int64_t page;
        int64_t track;
        bool full;
        const char* stored;
    };
    const int64_t controls = ws::CAL_PlaceSensor; // this display has no controls pages and no room-light step
    // Next stores the mode of the action: 0 gives "Wendl", 1 "Verilo" and 2 "VediREZ". Action 1
    // also changes to the check track. The "advanced" and "basic" rows expect "none", because
    // opening the advanced page or coming back from it does not store a mode.
    const std::vector<Case> cases{
        {2, "", 0, controls, eTrack::Normal, false, "Wendl"},
        {2, "", 1, ws::CAL_PlaceSensor, eTrack::CalibrationCheck, false, "Verilo"},
        {2, "", 2, controls, eTrack::Normal, true, "VediREZ"},
        {2, "advanced", 2, ws::TGT_AdvancedCalibrationSettings5, eTrack::Normal, false, "none"},
        {2, "advanced-next", 0, controls, eTrack::Normal, false, "Wendl"},
        {2, "advanced-next", 1, ws::CAL_PlaceSensor, eTrack::CalibrationCheck, false, "Verilo"},
        {2, "basic", 1, ws::TGT_RecalibrationSettings, eTrack::Normal, false, "none"},
        {1, "", 1, ws::CAL_PlaceSensor, eTrack::CalibrationCheck, false, "Verilo"},
        {1, "", 2, controls, eTrack::Normal, true, "VediREZ"},
        {1, "change", 0, ws::TGT_CalibrationSettings, eTrack::Normal, false, "Wendl"},
        {0, "", 0, ws::TGT_MonitorType, eTrack::Normal, false, "Wendl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " via '" << c.via << "' action " << c.action);
        StartDisplays(1);
        SetMode(c.mode);
        SetRecord(QStringLiteral("FirstCal"), QStringLiteral("0"));
        SetRecord(QStringLiteral("LastCalibrated"), QStringLiteral("2026-03-04 10:11:12"));
        // Writing "none" first gives the rows that expect no stored mode a known value to find
        // untouched.
        SetRecord(QStringLiteral("CalibrationMode"), QStringLiteral("none"));
        // Page state lives outside the pages, so the action chosen in one row would otherwise
        // still be there in the next.
        PageState::Reset();
        // The flag starts as the opposite of what the row expects, so a route that forgets to set
        // it fails. For action 2 by Next it starts false and must end true.
        Globals::gVediRezibration = !c.full;
        QWidget host;
        WizardSheet* sheet = OpenSheet(host, &Pages::RegisterTargetPages);
        ASSERT_TRUE(sheet->CurrentPage()->WP_Go(ws::TGT_RecalibrationSettings));
        // The cast gives null when another page is current, and the assertion then stops the test
        // before the pointer is used.
        auto* page = qobject_cast<TGT_RecalibrationSettings*>(sheet->CurrentPage());
        ASSERT_NE(page, nullptr);
        // A real click goes through the button's signal, so the connection to the page is tested
        // along with the handler.
        page->m_CalButton[size_t(c.action)]->click();
        // Comparing a const char* with == would compare addresses, so the name is copied into a
        // string first.
        const std::string via = c.via;
        if (via == "change") {
            page->ChangeSettingsButton->click();
        } else if (via.starts_with("advanced") || via == "basic") {
            page->ActionButton->click();
            auto* advanced = qobject_cast<TGT_AdvancedCalibrationSettings5*>(sheet->CurrentPage());
            ASSERT_NE(advanced, nullptr);
            if (via == "basic")
                advanced->ActionButton->click();
            else if (via == "advanced-next")
                advanced->WP_Next();
        } else {
            page->WP_Next();
        }
        EXPECT_EQ(sheet->CurrentId(), c.page);
        EXPECT_EQ(WizardSheet::mTrack, c.track);
        // The flag is checked just for rows in modes 1 and 2 that leave by Next on the normal
        // track. In the others its final value is not part of the expectation: the "advanced" row,
        // for instance, is still choosing settings.
        if (c.page != ws::TGT_AdvancedCalibrationSettings5 && c.page != ws::TGT_RecalibrationSettings &&
            c.track == eTrack::Normal && c.mode != 0 && via != "change") {
            EXPECT_EQ(Globals::gVediRezibration, c.full);
        }
        EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), QString::fromLatin1(c.stored));
        // The pointer taken before the advanced page opened is used again here, so the sheet has
        // to keep the page alive during the detour, with its chosen action.
        if (via == "basic") {
            // Back on the page the user came from, with the return stack as before the advanced page.
            EXPECT_TRUE(page->m_CalButton[size_t(c.action)]->isChecked());
        }
        // OpenSheet registers the page makers again in each row, so those of this row are dropped
        // first.
        WizardSheet::ResetPageMakers();
    }
}

// The question is put when a button is pressed, before the page is left. Declining it sets handled
// to true for actions 0 and 2, while action 1 passes with handled still false and no box.
TEST_F(RecalibrationSettings, BetterGrayBalanceIsAskedOnlyForACalibration) {
    SetMode(2);
    Gamma().mGrayBalanced = 2;
    TGT_RecalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    AnswerBoxes(2);
    for (int64_t action : {0, 1, 2}) {
        SCOPED_TRACE(action);
        page.m_CalButton_Action(action);
        // The log gathers texts across rounds, so it is emptied here for the count below to cover
        // one press.
        mMessages.clear();
        bool handled = false;
        page.OnButtonClick(handled, 0);
        EXPECT_EQ(handled, action != 1);
        EXPECT_EQ(mMessages.size(), action != 1 ? 1 : 0);
    }
}

// No action on: a beep, the page stays and nothing is stored. A declined move to another display: the page stays,
// the previous display is current again, and neither record gets a calibration mode.
TEST_F(RecalibrationSettings, LeavingWithoutAnActionOrWithTheMoveDeclinedStoresNothing) {
    StartDisplays(2);
    SetMode(2);
    int beeps = 0;
    for (int64_t i = 0; i < 2; ++i)
        KnownDisplay(i);
    QWidget host;
    WizardSheet* sheet = OpenSheet(host, &Pages::RegisterTargetPages);
    // The counter is a local of this test, so the beep service must not be called after the test
    // body has ended.
    WizardServices::Current().beep = [&beeps] { ++beeps; };
    ASSERT_TRUE(sheet->CurrentPage()->WP_Go(ws::TGT_RecalibrationSettings));
    auto* page = qobject_cast<TGT_RecalibrationSettings*>(sheet->CurrentPage());
    ASSERT_NE(page, nullptr);
    // The form hides the display selector; with two displays to choose from, activation has to
    // show it.
    EXPECT_FALSE(page->m_selectMonitorControl->isHidden());

    // No row has index -1, so all three actions are switched off and Next has nothing to carry
    // out.
    page->UnselectRects(-1);
    page->WP_Next();
    EXPECT_EQ(sheet->CurrentId(), ws::TGT_RecalibrationSettings);
    EXPECT_EQ(beeps, 1);
    // After the refused Next the user is still on the page, so its menus must still be there.
    EXPECT_FALSE(page->m_ListGamma->isHidden());

    // gGamma changes during the test, so both displays are held separately. The copies keep them
    // alive and let the checks below name them whichever is current.
    const std::shared_ptr<Lutrix> first = Globals::gGamma;
    const std::shared_ptr<Lutrix> second = Globals::gGammaTracker->GetGammaObject(1);
    page->m_CalButton_Action(2);
    // Choosing a display makes it current at once, before Next is pressed. That is why a declined
    // move has to restore the first one.
    page->m_selectMonitorControl->m_Monitor->setCurrentIndex(1);
    ASSERT_EQ(Globals::gGamma, second);
    AnswerBoxes(2);
    page->WP_Next();
    EXPECT_EQ(sheet->CurrentId(), ws::TGT_RecalibrationSettings);
    EXPECT_EQ(Globals::gGamma, first);
    // The second display was current when Next was pressed, so the mode may be stored only after
    // the move has been accepted; stored earlier, it would be found here.
    for (const Lutrix* display : {first.get(), second.get()})
        EXPECT_EQ(DisplayInfo::GetValue(display, QStringLiteral("CalibrationMode"), QStringLiteral("none")),
                  QStringLiteral("none"));

    // The decline made the first display current again, so the second has to be chosen anew.
    page->m_selectMonitorControl->m_Monitor->setCurrentIndex(1);
    AnswerBoxes(1);
    page->WP_Next();
    // The page that follows depends on the display, so the test asks just that this one was left.
    EXPECT_NE(sheet->CurrentId(), ws::TGT_RecalibrationSettings);
    EXPECT_EQ(Globals::gGamma, second);
    // Action 2 was chosen before the declined move and not again since, so "VediREZ" also shows
    // that the choice survived the refusal. The first display must still have no mode.
    EXPECT_EQ(DisplayInfo::GetValue(second.get(), QStringLiteral("CalibrationMode"), QString()),
              QStringLiteral("VediREZ"));
    EXPECT_EQ(DisplayInfo::GetValue(first.get(), QStringLiteral("CalibrationMode"), QStringLiteral("none")),
              QStringLiteral("none"));
}

// A saved tuning belongs to the target it was made for: a change of the target asks first. No keeps the tuning and
// puts the menu back; Yes removes the tuning from the display's profile (its other tags stay) and applies the choice.
TEST_F(RecalibrationSettings, ATargetChangeAsksBeforeItDropsTheSavedTuning) {
    SetMode(2);
    Gamma().SetTargetGammaExt(2.2);
    const QString folder = colormgmt::ProfileFolder(colormgmt::Domain::User);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Tuned.icc");
    // A tuning record: its type, four zero bytes, the document and a closing NUL.
    const QByteArray record = QByteArray("text\0\0\0\0<VireoTune/>", 20) + '\0';
    // The record's text is given a length of 20, that is 4 + 4 + 12 bytes, because a plain C
    // string would end at the first zero after "text". The "desc" tag is there to show later that
    // removing the tuning leaves other tags alone.
    ASSERT_TRUE(
        icctest::WriteFile(path, icctest::BuildProfile({{"desc", QByteArray("desc: tuned")}, {"QV01", record}})));
    // The page finds the tuning through the profile assigned to the display, so the assignment has
    // to come before OnSetActive.
    ASSERT_TRUE(Scrinet::SetProfile(Gamma().GetMonitorHandle(), path));
    TGT_RecalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    // isVisibleTo asks whether the text would be seen if the page were shown, which works although
    // this page never is.
    EXPECT_TRUE(page.VireoTuneText->isVisibleTo(&page));
    // findText returns -1 for a missing entry, and choosing -1 would clear the menu instead of
    // changing the target.
    const int steeper = page.m_ListGamma->findText(QStringLiteral("Gamma 2.4"));
    ASSERT_GE(steeper, 0);

    AnswerBoxes(2);
    mMessages.clear();
    page.m_ListGamma->setCurrentIndex(steeper);
    // Putting the menu back is itself a change of its index. Exactly one message shows that it
    // does not ask a second time.
    EXPECT_EQ(mMessages, QStringList{Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings10()});
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 2.2);
    EXPECT_EQ(page.m_ListGamma->currentText(), QStringLiteral("Gamma 2.2 - Recommended"));
    EXPECT_TRUE(icctest::RawTagsOfFile(path).contains(QStringLiteral("QV01")));

    AnswerBoxes(1);
    mMessages.clear();
    page.m_ListGamma->setCurrentIndex(steeper);
    EXPECT_EQ(mMessages.size(), 1);
    // After Yes the choice takes effect, the notice goes and the file loses its tuning tag, all
    // within the one menu change.
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 2.4);
    EXPECT_FALSE(page.VireoTuneText->isVisibleTo(&page));
    const auto tags = icctest::RawTagsOfFile(path);
    EXPECT_FALSE(tags.contains(QStringLiteral("QV01")));
    // The remaining tag has to come through the rewriting of the file byte for byte.
    EXPECT_EQ(tags.at(QStringLiteral("desc")), QByteArray("desc: tuned"));

    // Untuned now: the next choice is applied without a question.
    mMessages.clear();
    page.m_ListWhitePoint->setCurrentIndex(page.m_ListWhitePoint->findText(QStringLiteral("5000K")));
    EXPECT_TRUE(mMessages.isEmpty());
    EXPECT_EQ(Gamma().GetTargetKelvin(), 5000);
}

// Longer translations widen the buttons of both pages: Russian and four more the advanced-settings buttons; the
// change-settings button keeps its width.
TEST_F(RecalibrationSettings, LongerLanguagesWidenTheButtons) {
    SetMode(2);
    struct Case {
        const char* language;
        const char* code;
        int advanced, basic;
    };
    // Both pages are built once and activated again for each language, so widths must shrink as
    // well as grow: going from "it" to "ja" takes the buttons from 260 back to 169 and 150.
    TGT_RecalibrationSettings repeat{PageContext{&DisplaySession::Program()}};
    TGT_AdvancedCalibrationSettings5 advanced{PageContext{&DisplaySession::Program()}};
    for (const Case& c : std::vector<Case>{
             {"ru", "RUS", 260, 260}, {"it", "ita", 260, 260}, {"ja", "JPN", 169, 150}, {"en", "ENU", 169, 150}}) {
        SCOPED_TRACE(c.language);
        // The language has to be set before the pages are activated, since the widths are worked
        // out there.
        SpeakLanguage(c.language, c.code);
        repeat.OnSetActive();
        advanced.OnSetActive();
        EXPECT_EQ(repeat.ActionButton->width(), c.advanced);
        EXPECT_EQ(repeat.ChangeSettingsButton->width(), 200);
        EXPECT_EQ(advanced.ActionButton->width(), c.basic);
        // The left edge stays at 170 in every language, so a wider button grows to the right.
        EXPECT_EQ(advanced.ActionButton->x(), 170);
    }
}

} // namespace
