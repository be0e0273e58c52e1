// The advanced calibration settings: its form, the room-light and gray-balance lists by program mode and display
// kind, the target summary and target files, the callout, and leaving it forward with a display choice pending.
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/target/TGT_AdvancedCalibrationSettings5.h"
#include "calibrator/pages/target/TGT_RecalibrationSettings.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"

#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

namespace ws = Enums::eWS;

// Fixture for the advanced page. Gamma() looks up the current display at each call, so it follows
// a change of Globals::gGamma; a test that needs one particular display must hold its own pointer.
class AdvancedSettings : public TargetPagesFixture {
protected:
    Lutrix& Gamma() { return *Globals::gGamma; }
    // Replies to each box as it is shown: the message is recorded first, then 1 runs the OK action
    // and any other number the Cancel action. The answer is captured by value, so another reply
    // needs another call.
    void AnswerBoxes(int64_t answer) {
        OKCancelDialog::SetShowHook([this, answer](OKCancelDialog& box) {
            mMessages << box.m_Message->text();
            answer == 1 ? box.m_OK_Action() : box.m_Cancel_Action();
        });
    }
    void TearDown() override {
        // A room-light hint still waiting to come up goes with the test.
        delete OKCancelDialog::mDial();
        // Page makers and services are reached through their classes, not through an object of the
        // test, so they would carry over into the next test. They are reset before the base
        // fixture takes down its own part.
        WizardSheet::ResetPageMakers();
        WizardServices::Reset();
        TargetPagesFixture::TearDown();
    }
};

// The two modes are set to 2 before the page exists, and the form then selects row 0 in both
// lists. In a two-row room-light list row 0 stands for 1, so a change handler that ran during
// construction could overwrite the 2 checked at the end.
TEST_F(AdvancedSettings, FormAsDesignedAndBuiltWithoutRunningAHandler) {
    Gamma().mAmbientLight = 2;
    Gamma().mGrayBalanced = 2;
    TGT_AdvancedCalibrationSettings5 page{PageContext{&DisplaySession::Program()}};
    ExpectLayout(&page,
                 {{"ScreenTitle", -1, {174, 81, 798, 28}, true, "Advanced Calibration Settings", 20},
                  {"Canvas3", -1, {171, 170, 802, 450}, true},
                  {"Rectangle5", -1, {172, 170, 800, 150}, true, {}, 0, QColor(0x3B, 0x3B, 0x3B)},
                  {"m_Label2", -1, {480, 214, 129, 72}, true, "Gamma\nWhite Point\nBrightness", 16},
                  {"StaticText9", -1, {210, 205, 235, 24}, true, "Choose Custom Target:", 16},
                  {"m_List", -1, {210, 231, 235, 20}, true},
                  {"StaticText10", -1, {481, 187, 467, 24}, true, "Current Target Settings:", 16},
                  {"m_Str1", -1, {621, 214, 152, 72}, true, "2.2\n6500 K\n120", 16},
                  {"Rectangle1", -1, {172, 319, 800, 150}, true},
                  {"StaticText2", -1, {210, 346, 728, 24}, true, "Room Light", 16},
                  {"m_List1", -1, {210, 372, 235, 20}, true},
                  {"StaticText13",
                   -1,
                   {481, 374, 467, 48},
                   true,
                   "Assists in choosing appropriate screen brightness and room lighting",
                   14,
                   QColor(0xBC, 0xBC, 0xBC)},
                  {"RLSCalloutText",
                   -1,
                   {210, 421, 235, 36},
                   false,
                   "Click for Room Light Switching",
                   14,
                   QColor(0x00, 0xFF, 0x00)},
                  {"Rectangle2", -1, {172, 469, 800, 150}, true},
                  {"m_List2", -1, {210, 526, 235, 20}, true},
                  {"StaticText3", -1, {481, 529, 467, 24}, true, "Neutralizes screens at the video card level.", 14},
                  {"StaticText14", -1, {210, 500, 728, 24}, true, "Gray Balance Calibration", 16},
                  {"StaticText16", -1, {481, 550, 467, 24}, true, "Not recommended for DLP projector calibration", 14},
                  {"ActionButton", -1, {228, 627, 150, 22}, false, "Basic Settings"},
                  {"StaticText8", -1, {182, 135, 790, 24}, true, "Choose advanced calibration options", 16}});
    // Before OnSetActive the controls hold the form's own contents. The target list is empty, the
    // gray-balance list has the row "Iterative" that entry replaces, and the summary reads "6500
    // K" with a space, where WhitePointLine would write "6500K".
    EXPECT_EQ(page.m_List->count(), 0);
    EXPECT_EQ(Rows(page.m_List1), QStringList({"On - Recommended", "Off"}));
    EXPECT_EQ(page.m_List1->currentIndex(), 0);
    EXPECT_EQ(Rows(page.m_List2), QStringList({"On - Recommended", "Off", "Iterative"}));
    EXPECT_EQ(page.m_List2->currentIndex(), 0);
    EXPECT_TRUE(page.m_Str1->font().bold());
    EXPECT_FALSE(page.ActionButton->isDefault());
    EXPECT_EQ(Gamma().mAmbientLight, 2);
    EXPECT_EQ(Gamma().mGrayBalanced, 2);
}

// The first paint grows the target-menu label to a text longer than its line (a translation), upward, and only once.
TEST_F(AdvancedSettings, FirstPaintFitsTheTargetMenuLabelOnce) {
    TGT_AdvancedCalibrationSettings5 page{PageContext{&DisplaySession::Program()}};
    // The long text has to be in place before the first paint, since that is when the label is
    // measured. Its laid-out rectangle is kept to compare with afterwards.
    page.StaticText9->setText(QStringLiteral("Choose a custom target file from the target folder:"));
    const QRect laidOut = page.StaticText9->geometry(), menu = page.m_List->geometry();
    EXPECT_FALSE(page.fExpansionDone);
    // grab() renders the page into a pixmap, which makes it paint although no window is shown.
    page.grab();
    EXPECT_TRUE(page.fExpansionDone);
    const QRect fitted = page.StaticText9->geometry();
    EXPECT_GT(fitted.height(), laidOut.height());
    // A greater height with the same bottom edge means that the top edge moved up, away from the
    // menu below the label.
    EXPECT_EQ(fitted.bottom(), laidOut.bottom());
    EXPECT_EQ(page.m_List->geometry(), menu) << "the menu below stays";
    // With fExpansionDone set, a second paint must leave the label exactly where the first one put
    // it.
    page.grab();
    EXPECT_EQ(page.StaticText9->geometry(), fitted);
}

// Each entry rebuilds both lists from the display; the refill writes nothing, except that a mode the room-light
// list cannot show becomes the Off it shows.
TEST_F(AdvancedSettings, ListsFollowModeAndDisplayKindAndTheRefillWritesNothing) {
    // ambient and gray are what the display holds before the page is entered. ambientAfter is what
    // the room-light mode must be afterwards; the gray-balance mode has no such field because it
    // must come back unchanged in each case.
    struct Case {
        int64_t mode, kind, ambient, gray;
        QStringList roomRows;
        int roomRow;
        bool roomEnabled;
        QStringList grayRows;
        int grayRow;
        int64_t ambientAfter;
    };
    const QStringList automatic{"Room Light Switching - Automatic"};
    // A three-row room-light list selects row 2 - mode, so 2 is Automatic, 1 is On and 0 is Off.
    // Program mode 0 has no Automatic row and selects 1 - mode; a stored 2 has no row there, so
    // Off is selected and 0 is written. Gray balance selects row 2 - mode as well: 1 gives row 1,
    // while 7 fits no row, gives -1 and stays stored as 7. The display kind decides which row is
    // marked as recommended, and kind -1 marks none.
    const std::vector<Case> cases{
        {2,
         0,
         2,
         1,
         automatic + QStringList{"On - Recommended", "Off"},
         0,
         true,
         {"Better", "Faster - Recommended", "Off"},
         1,
         2},
        {1,
         1,
         1,
         0,
         automatic + QStringList{"On - Recommended", "Off"},
         1,
         true,
         {"Better", "Faster", "Off - Recommended"},
         2,
         1},
        {2,
         2,
         0,
         2,
         automatic + QStringList{"On", "Off - Recommended"},
         2,
         false,
         {"Better", "Faster", "Off - Recommended"},
         0,
         0},
        {1,
         3,
         0,
         1,
         automatic + QStringList{"On", "Off - Recommended"},
         2,
         true,
         {"Better", "Faster - Recommended", "Off"},
         1,
         0},
        {0, 0, 1, 2, {"On - Recommended", "Off"}, 0, true, {"Better", "Faster - Recommended", "Off"}, 0, 1},
        {0, 0, 2, 0, {"On - Recommended", "Off"}, 1, true, {"Better", "Faster - Recommended", "Off"}, 2, 0},
        {2, -1, 1, 7, automatic + QStringList{"On", "Off"}, 1, true, {"Better", "Faster", "Off"}, -1, 1},
    };
    TGT_AdvancedCalibrationSettings5 page{PageContext{&DisplaySession::Program()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << c.kind << " ambient " << c.ambient);
        // Program mode, display kind and both stored modes must be set before OnSetActive, which
        // builds the lists from them.
        SetMode(c.mode);
        Gamma().SetMonitorType(lutrix::MonitorTypeOf(c.kind));
        Gamma().mAmbientLight = c.ambient;
        Gamma().mGrayBalanced = c.gray;
        page.OnSetActive();
        EXPECT_EQ(Rows(page.m_List1), c.roomRows);
        EXPECT_EQ(page.m_List1->currentIndex(), c.roomRow);
        EXPECT_EQ(page.m_List1->isEnabled(), c.roomEnabled);
        EXPECT_EQ(Rows(page.m_List2), c.grayRows);
        EXPECT_EQ(page.m_List2->currentIndex(), c.grayRow);
        EXPECT_EQ(Gamma().mAmbientLight, c.ambientAfter);
        EXPECT_EQ(Gamma().mGrayBalanced, c.gray);
        // isHidden() tells whether the button itself was hidden. isVisible() would be false here
        // in any case, because the page is not shown. Entry also moves the button from x 228,
        // where the form has it, to 170.
        EXPECT_FALSE(page.ActionButton->isHidden());
        EXPECT_EQ(page.ActionButton->pos(), QPoint(170, 627));
        // Leaving the page closes the round, so that the next case is a fresh entry on the same
        // page object.
        page.OnKillActive();
    }
}

// Checks the opposite direction to the refill test: a row chosen in a list is stored in the
// display. Each case names its list through a function and its field through a pointer to member,
// so one loop serves both lists.
TEST_F(AdvancedSettings, TheUsersRowsWriteTheDisplaysModes) {
    struct Case {
        int64_t mode;
        QComboBox* (*list)(TGT_AdvancedCalibrationSettings5&);
        int row;
        int64_t Lutrix::*field;
        int64_t stored;
    };
    // These lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Case.
    const auto room = [](TGT_AdvancedCalibrationSettings5& p) -> QComboBox* { return p.m_List1; };
    const auto gray = [](TGT_AdvancedCalibrationSettings5& p) -> QComboBox* { return p.m_List2; };
    // The stored value is the reverse of the row: 2 - row in a three-row list, 1 - row in the
    // two-row list of program mode 0. Row 0 therefore stores 2 in mode 2 but 1 in mode 0.
    const std::vector<Case> cases{
        {2, room, 0, &Lutrix::mAmbientLight, 2}, {2, room, 1, &Lutrix::mAmbientLight, 1},
        {2, room, 2, &Lutrix::mAmbientLight, 0}, {0, room, 0, &Lutrix::mAmbientLight, 1},
        {0, room, 1, &Lutrix::mAmbientLight, 0}, {2, gray, 0, &Lutrix::mGrayBalanced, 2},
        {2, gray, 1, &Lutrix::mGrayBalanced, 1}, {2, gray, 2, &Lutrix::mGrayBalanced, 0},
    };
    TGT_AdvancedCalibrationSettings5 page{PageContext{&DisplaySession::Program()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.row);
        SetMode(c.mode);
        // Both modes start at 1, which selects row 1 in a three-row list and row 0 in a two-row
        // one.
        Gamma().mAmbientLight = 1;
        Gamma().mGrayBalanced = 1;
        page.OnSetActive();
        QComboBox* list = c.list(page);
        // A combo box signals a change only when its index really changes, so a row that is
        // already current is left first. With row 1 of three current and wanted, the list goes to
        // row 2 and then back to 1. For another row this call already makes the change and the
        // next one does nothing.
        list->setCurrentIndex(c.row == list->currentIndex() ? (c.row + 1) % list->count() : c.row);
        list->setCurrentIndex(c.row);
        EXPECT_EQ(Gamma().*c.field, c.stored);
    }
    // A hidden list is the page's own change, never the user's.
    page.m_List2->hide();
    // The last case stored 0. Row 0 would store 2 if it counted as the user's choice, so a
    // remaining 0 shows that nothing was written.
    page.m_List2->setCurrentIndex(0);
    EXPECT_EQ(Gamma().mGrayBalanced, 0);
}

TEST_F(AdvancedSettings, SummaryShowsTheCurrentTarget) {
    struct Case {
        int64_t mode;
        double gamma;
        const char* curve;
        int64_t kelvin;
        int64_t luminanceMode;
        double luminance;
        const char* text;
    };
    // Mode 2 shows the luminance target; modes 1 and 0 leave the third line empty, so their text
    // ends in "\n". A luminance mode of 0 gives "Do Not Adjust" whatever number is stored, and -1
    // gives "to be determined". Kelvin 0 stands for a white point given as XYZ: 95.05 / 303.95 is
    // 0.313 and 100 / 303.95 is 0.329.
    const std::vector<Case> cases{
        {2, 2.2, "", 6500, 1, 120.0, "2.2\n6500K\n120"},
        // a typed decimal shows as typed, not as the nearest whole number
        {2, 2.2, "", 6500, 1, 150.5, "2.2\n6500K\n150.5"},
        {2, 2.2, "", 6500, 1, 150.25, "2.2\n6500K\n150.25"},
        {2, 2.25, "", -50, 1, -1.0, "2.25\nD50\nto be determined"},
        {2, 2.0, "", -1, 0, 120.0, "2.0\nDo Not Adjust\nDo Not Adjust"},
        {2, 0.0, "", 0, 0, 120.0, "Do Not Adjust\nx 0.313 y 0.329\nDo Not Adjust"},
        {1, -1.0, "MyCurve.crv", 5000, 1, 120.0, "MyCurve\n5000K\n"},
        {0, 1.8, "", 6500, 1, 90.0, "1.8\n6500K\n"},
    };
    TGT_AdvancedCalibrationSettings5 page{PageContext{&DisplaySession::Program()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetMode(c.mode);
        // A gamma of -1 takes its line from the curve's name, so the name is needed only in that
        // case.
        if (c.gamma == -1.0)
            Gamma().SetCurveName(QString::fromLatin1(c.curve));
        Gamma().SetTargetGamma(c.gamma);
        // The two overloads store different kinds of white point. The XYZ one leaves a target
        // without a colour temperature, which the summary meets as kelvin 0; the other takes the
        // number with its special values, such as -50 for D50.
        if (c.kelvin == 0)
            Gamma().SetTargetWhitePoint(XYZColor{95.05, 100.0, 108.9});
        else
            Gamma().SetTargetWhitePoint(c.kelvin);
        Gamma().mLuminanceMode = c.luminanceMode;
        Gamma().SetUserWhiteLuminance(c.luminance);
        page.OnSetActive();
        EXPECT_EQ(page.m_Str1->text(), QString::fromLatin1(c.text));
    }
}

// The callout around the room-light list comes once for the life of the preferences, only where switching is
// offered and the list can be used.
TEST_F(AdvancedSettings, CalloutComesOnceWhereSwitchingCanBeChosen) {
    struct Case {
        int64_t mode, kind;
        bool shown;
    };
    // The order of the cases matters. Mode 0 offers no switching and kind 2 has its list disabled,
    // so neither may use up the single showing. The third case shows the callout. The fourth would
    // qualify as well, since mode 1 offers switching, but by then the callout has been seen.
    for (const Case& c : std::vector<Case>{{0, 0, false}, {2, 2, false}, {2, 0, true}, {1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << c.kind);
        SetMode(c.mode);
        Gamma().SetMonitorType(lutrix::MonitorTypeOf(c.kind));
        // A new page is built for each case, so what keeps the callout from coming twice has to
        // lie outside the page object, in the preferences.
        TGT_AdvancedCalibrationSettings5 page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        EXPECT_EQ(page.CalloutShown(), c.shown);
        // isVisibleTo(&page) asks whether the control would show if the page did, which works
        // without opening a window.
        EXPECT_EQ(page.RLSCalloutText->isVisibleTo(&page), c.shown);
        EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("RLSCalloutFrame"))->isVisibleTo(&page), c.shown);
        if (c.shown) {
            // The frame covers x 190 to 465 and y 326 to 410. That takes in the heading at y 346
            // and the list from 372 to 392, and ends above the callout text at 421.
            EXPECT_EQ(page.CalloutRect(), QRect(190, 326, 275, 84));
            page.OnKillActive();
            EXPECT_FALSE(page.RLSCalloutText->isVisibleTo(&page));
        }
    }
    EXPECT_TRUE(Globals::gNewPrefs->GetValueBoolean(QStringLiteral("dontShowAgain_Silent_RLS_CalloutSeen")));
}

// A target file that does not read keeps the current target and says so; one that reads becomes the target.
TEST_F(AdvancedSettings, TargetFilesLoadOrKeepTheCurrentTarget) {
    SetMode(2);
    // The application folder must be set up first, because the path of the Targets folder is taken
    // from it.
    UseAppFolder();
    const QString folder = App::fAppFolder->absoluteFilePath(QStringLiteral("Targets"));
    QDir().mkpath(folder);
    // SaveTargetFile writes the display's present target, so the values meant for Print.tgt are
    // set on the display first. They are replaced by 2.2 and 6500 after saving, which makes a
    // later load recognisable.
    Gamma().SetTargetGammaExt(1.8);
    Gamma().SetTargetWhitePoint(int64_t{5000});
    CLumoraTarget file;
    file.SetFSSpec(folder + QStringLiteral("/Print.tgt"), 1);
    ASSERT_EQ(Gamma().SaveTargetFile(file), 0);
    // This file has the right suffix and is therefore listed, but its content is not a target.
    // Both files must exist before OnSetActive fills the list.
    QFile broken(folder + QStringLiteral("/Broken.tgt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<not a target/>");
    broken.close();
    Gamma().SetTargetGammaExt(2.2);
    Gamma().SetTargetWhitePoint(int64_t{6500});
    Gamma().SetTargetName(QStringLiteral("Desk"));

    TGT_AdvancedCalibrationSettings5 page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    // The files come first, without their suffix, then a separator and the name of the current
    // target, which is the selected row.
    ASSERT_EQ(Rows(page.m_List), QStringList({"Broken", "Print", "-", "Desk"}));
    EXPECT_EQ(page.m_List->currentIndex(), 3);
    const QString before = page.m_Str1->text();
    // Picking the unreadable file must leave gamma and summary alone and put the list back on
    // "Desk", so that it does not name a target that is not in force.
    page.m_List->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 2.2);
    EXPECT_EQ(page.m_Str1->text(), before);
    EXPECT_EQ(page.m_List->currentText(), QStringLiteral("Desk"));
    // This is an assertion that ends the test, because front() on an empty list would be
    // undefined.
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.front().startsWith(Tolva3_10_Strings::IDS_ErrTargetRead()))
        << mMessages.front().toStdString();
    // The readable file replaces gamma and white point and the summary follows at once. Only the
    // first two lines are compared, as the luminance is not what this test sets.
    page.m_List->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 1.8);
    EXPECT_EQ(Gamma().GetTargetKelvin(), 5000);
    EXPECT_TRUE(page.m_Str1->text().startsWith(QStringLiteral("1.8\n5000K")));
}

// OnButtonClick reports through handled whether the page keeps the click: true means that it
// stays, false that the wizard may go on. The question concerns gray-balance mode 2, the "Better"
// row.
TEST_F(AdvancedSettings, BetterGrayBalanceIsAskedForUnlessSilencedOrLeftForTheBasicPage) {
    SetMode(2);
    Gamma().mGrayBalanced = 2;
    TGT_AdvancedCalibrationSettings5 page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    struct Case {
        int64_t answer;
        bool basic, silenced;
        bool asked, kept;
    };
    // Answer 2 cancels and keeps the page, answer 1 lets it go. The last two cases also carry
    // answer 2, so a question asked there by mistake would show up twice: as a message and as a
    // page that stays.
    for (const Case& c : std::vector<Case>{{2, false, false, true, true},
                                           {1, false, false, true, false},
                                           {2, true, false, false, false},
                                           {2, false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer << " basic " << c.basic << " silenced " << c.silenced);
        AnswerBoxes(c.answer);
        mMessages.clear();
        // mBasic belongs to the page's saved state and not to the page object, so each case sets
        // it explicitly. The preference is likewise written in both directions, or a "True" would
        // last into later cases.
        PageState::TGT_AdvancedCalibrationSettings5::mBasic = c.basic;
        Globals::gNewPrefs->SetValue(QStringLiteral("dontShowAgain_IterativeGray"),
                                     c.silenced ? QStringLiteral("True") : QStringLiteral("False"), true);
        bool handled = false;
        page.OnButtonClick(handled, 0);
        EXPECT_EQ(mMessages.size(), c.asked ? 1 : 0);
        EXPECT_EQ(handled, c.kept);
    }
}

// Another display picked on the repeat-calibration page and "Advanced Settings": the move is asked on this page's
// Next. Declined, the page stays, the previous display is current again, the declined display keeps the modes it
// had, and neither record gets a calibration mode; the next Next stores it for the display being calibrated.
TEST_F(AdvancedSettings, DeclinedMoveOnNextKeepsThePageAndTouchesNeitherDisplay) {
    StartDisplays(2);
    SetMode(2);
    // Both displays get the same kind, the same records and modes of 1, and differ here only in
    // their user names. A difference found later therefore comes from what the pages did.
    for (int64_t i = 0; i < 2; ++i) {
        Lutrix* display = Globals::gGammaTracker->GetGammaObject(i).get();
        display->SetMonitorType(lutrix::MonitorType::LCD);
        for (const auto& [key, value] : {std::pair{"FirstCal", "0"}, std::pair{"SensorMode", "2"},
                                         std::pair{"LastCalibrated", "2026-03-04 10:11:12"}})
            DisplayInfo::SetValue(display, QString::fromLatin1(key), QString::fromLatin1(value));
        DisplayInfo::SetValue(display, QStringLiteral("DisplayNameUser"), QStringLiteral("Desk %1").arg(i + 1));
        display->mAmbientLight = 1;
        display->mGrayBalanced = 1;
    }
    // Globals::gGamma changes during the test, so both displays are held by pointers of their own,
    // and the checks name the display they mean.
    const std::shared_ptr<Lutrix> first = Globals::gGamma;
    const std::shared_ptr<Lutrix> second = Globals::gGammaTracker->GetGammaObject(1);
    QWidget host;
    WizardSheet* sheet = OpenSheet(host, &Pages::RegisterTargetPages);
    ASSERT_TRUE(sheet->CurrentPage()->WP_Go(ws::TGT_RecalibrationSettings));
    auto* repeat = qobject_cast<TGT_RecalibrationSettings*>(sheet->CurrentPage());
    ASSERT_NE(repeat, nullptr);
    // Choosing the second display makes it current at once, before anything has been confirmed.
    // That is the pending choice which the advanced page has to settle.
    repeat->m_selectMonitorControl->m_Monitor->setCurrentIndex(1);
    ASSERT_EQ(Globals::gGamma, second);
    repeat->ActionButton->click();
    ASSERT_EQ(sheet->CurrentId(), ws::TGT_AdvancedCalibrationSettings5);
    auto* page = qobject_cast<TGT_AdvancedCalibrationSettings5*>(sheet->CurrentPage());
    // In mode 2, row 2 of either list stores 0. The page writes to the current display, so it is
    // the second display's modes that change from 1 to 0.
    page->m_List1->setCurrentIndex(2);
    page->m_List2->setCurrentIndex(2);
    EXPECT_EQ(second->mAmbientLight, 0);

    // The messages are cleared so that the count after Next covers that one step. Answer 2
    // declines the move.
    AnswerBoxes(2);
    mMessages.clear();
    page->WP_Next();
    EXPECT_EQ(sheet->CurrentId(), ws::TGT_AdvancedCalibrationSettings5);
    EXPECT_EQ(mMessages.size(), 1) << "the move question";
    // Declining makes the first display current again and takes back both changes on the second,
    // whose modes return from 0 to 1.
    EXPECT_EQ(Globals::gGamma, first);
    EXPECT_EQ(second->mAmbientLight, 1);
    EXPECT_EQ(second->mGrayBalanced, 1);
    // "none" is the default passed in for a missing entry, so reading it back means that no
    // calibration mode was written to either record.
    for (const Lutrix* display : {first.get(), second.get()})
        EXPECT_EQ(DisplayInfo::GetValue(display, QStringLiteral("CalibrationMode"), QStringLiteral("none")),
                  QStringLiteral("none"));

    // With the first display current again, Next leads off the page. The calibration mode is now
    // stored, and in the first display's record alone; the declined one still has no entry.
    AnswerBoxes(1);
    page->WP_Next();
    EXPECT_NE(sheet->CurrentId(), ws::TGT_AdvancedCalibrationSettings5);
    EXPECT_EQ(Globals::gGamma, first);
    EXPECT_EQ(DisplayInfo::GetValue(first.get(), QStringLiteral("CalibrationMode"), QString()),
              QStringLiteral("Wendl"));
    EXPECT_EQ(DisplayInfo::GetValue(second.get(), QStringLiteral("CalibrationMode"), QStringLiteral("none")),
              QStringLiteral("none"));
}

} // namespace
