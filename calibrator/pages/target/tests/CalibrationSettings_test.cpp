/*
 * Drives the calibration settings page against the shared state in Globals::gGamma and compares
 * its widgets with that state. The page takes its layout from the program mode and language when
 * it is built and fills its menus from the display's values on OnSetActive, so a test sets mode,
 * language and display values first and builds the page after. A user's choice in a target menu
 * goes straight back to the display, while the room-light row is stored on OnButtonClick. Dialogs
 * are answered by show hooks, and the texts of message boxes collect in mMessages. Tests that open
 * a WizardSheet register page makers and reset them, with the services, at the end.
 */
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/pages/target/TGT_ExpertCalibrationSettings.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"
#include "common/controls/HelpRectangle.h"
#include "common/icc/tests/IccTestSupport.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tools/CustomLuminanceDialog.h"
#include "calibrator/wizard/LeastPage.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace {

class CalibrationSettings : public TargetPagesFixture {
protected:
    // Looks the global up on each call, so after a change of display it gives the one now current,
    // while a reference kept from before still names the earlier one. A display must be set by
    // then, as the pointer is dereferenced here.
    Lutrix& Gamma() { return *Globals::gGamma; }
    // The calibration settings entered on a page panel of the target pages (nullptr when the panel refuses).
    static TGT_CalibrationSettings* EnterOnSheet(WizardSheet* sheet) {
        // The move is asked of whichever page is current, and that page may refuse it.
        if (!sheet->CurrentPage()->WP_Go(Enums::eWS::TGT_CalibrationSettings))
            return nullptr;
        // CurrentPage() has to be read again after the move, because it now gives another page.
        // The cast yields nullptr if the sheet ended up on a page of a different class.
        return qobject_cast<TGT_CalibrationSettings*>(sheet->CurrentPage());
    }
    // The answer the message boxes give (1 OK, 2 Cancel).
    void AnswerBoxes(int64_t answer) {
        // The hook takes the answer by value and stays in force until another one is set, so one
        // call serves several boxes. Any answer other than 1 counts as Cancel. Texts are appended
        // and never cleared here: a test that counts messages either clears mMessages first or
        // counts from its start.
        OKCancelDialog::SetShowHook([this, answer](OKCancelDialog& box) {
            mMessages << box.m_Message->text();
            answer == 1 ? box.m_OK_Action() : box.m_Cancel_Action();
        });
    }
};

TEST_F(CalibrationSettings, FormAsDesignedWithTheRoomLightBox) {
    // The mode has to be set before the page is built: the room-light box is already placed or
    // dropped by the constructor, without any OnSetActive.
    SetMode(1);
    TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
    EXPECT_EQ(page.size(), QSize(999, 677));
    ExpectLayout(
        &page,
        {{"ScreenTitle", {174, 81, 798, 28}, "Calibration Settings"},
         {"ActionButton", {228, 630, 175, 22}, "Advanced Settings"},
         {"StaticText8", {182, 135, 790, 24}, "Choose your target values"},
         {"Line1", {621, 169, 1, 450}},
         {"AmbientLightHelpLabel",
          {647, 565, 316, 42},
          "Assists in choosing appropriate screen brightness and room lighting"},
         {"RectangleAmbientLight", {171, 552, 450, 66}},
         {"StaticTexAmbientlight", {201, 573, 128, 24}, "Room Light"},
         {"m_ListAmbientLight", {334, 573, 248, 20}},
         {"QuestionHelpLink", {590, 571, 24, 24}},
         {"RectangleLuminance", {171, 488, 450, 66}},
         {"StaticTextLuminance", {201, 510, 128, 24}, "Brightness"},
         {"m_ListLuminance", {334, 510, 248, 20}},
         {"RectangleWhitePoint", {171, 423, 450, 66}},
         {"StaticTextWhitePoint", {201, 446, 128, 24}, "White Point"},
         {"m_ListWhitePoint", {334, 446, 248, 20}},
         {"RectangleGamma", {171, 360, 450, 66}},
         {"StaticTextGamma", {201, 384, 128, 24}, "Gamma"},
         {"m_ListGamma", {334, 384, 248, 20}},
         {"RectangleText", {171, 169, 450, 192}},
         {"StaticText2", {192, 204, 421, 24}, "Full Calibration of Your Display"},
         {"StaticText7", {201, 233, 384, 86}, "The recommended Target Settings are preferred for your display type \n"},
         {"m_selectMonitorRect", {645, 189, 300, 75}},
         {"StaticText11", {661, 194, 267, 40}, "Choose the display to calibrate\n"},
         {"m_selectMonitorControl", {661, 239, 267, 20}},
         {"MonitorIcon", {710, 268, 174, 144}},
         {"LastCalibrationDateLabel", {660, 417, 300, 20}},
         {"ProfileNameLabel", {660, 446, 300, 40}},
         {"m_DisplayTech", {625, 495, 352, 20}, "Gamut/Backlight"}});
    // The page is never shown, so isVisible() would be false for all its children. isVisibleTo()
    // tells instead whether the child would appear once the page did.
    EXPECT_FALSE(page.AmbientLightHelpLabel->isVisibleTo(&page));
    EXPECT_FALSE(page.m_selectMonitorControl->isVisibleTo(&page));
}

// Without room-light handling its box goes and the three target boxes share its height.
TEST_F(CalibrationSettings, ModesWithoutTheRoomLightBoxShareItsHeight) {
    for (int64_t mode : {0, 2}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
        EXPECT_TRUE(page.RectangleAmbientLight->isHidden());
        // The three boxes fill the column with small overlaps: Gamma runs from 360 to 448, White
        // Point from 445 to 533, Brightness from 532 to 621, where the room-light box used to end
        // at 618. Each menu moves with its box, and each label now sits two pixels above its menu,
        // for example 392 against 394 for Gamma.
        ExpectLayout(&page, {{"RectangleGamma", {171, 360, 450, 88}},
                             {"RectangleWhitePoint", {171, 445, 450, 88}},
                             {"RectangleLuminance", {171, 532, 450, 89}},
                             {"m_ListGamma", {334, 394, 248, 20}},
                             {"m_ListWhitePoint", {334, 479, 248, 20}},
                             {"m_ListLuminance", {334, 566, 248, 20}},
                             {"StaticTextGamma", {201, 392, 128, 24}},
                             {"StaticTextWhitePoint", {201, 477, 128, 24}},
                             {"StaticTextLuminance", {201, 564, 128, 24}}});
    }
}

// Longer translations: German and Russian narrow the menus and shrink the labels; those and three more widen the
// button.
TEST_F(CalibrationSettings, LongerLanguagesMakeRoom) {
    SetMode(2);
    // Narrower menus and a wider button are separate effects: French gets the wide button with
    // menus of normal width, German gets both, and Japanese keeps the measures of English.
    struct Case {
        const char* language;
        const char* code;
        bool narrower;
        int buttonWidth;
    };
    for (const Case& c : std::vector<Case>{{"de", "DEU", true, 260},
                                           {"fr", "FRA", false, 260},
                                           {"ja", "JPN", false, 175},
                                           {"en", "ENU", false, 175}}) {
        SCOPED_TRACE(c.language);
        SpeakLanguage(c.language, c.code);
        TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        // The right edge of the menu stays put: 334 + 248 and 359 + 223 both give 582. The 25
        // pixels the menu loses go to the label on its left, which grows from 128 to 153.
        EXPECT_EQ(PageRect(&page, QStringLiteral("m_ListGamma")),
                  c.narrower ? QRect(359, 394, 223, 20) : QRect(334, 394, 248, 20));
        EXPECT_EQ(PageRect(&page, QStringLiteral("StaticTexAmbientlight")).width(), c.narrower ? 153 : 128);
        EXPECT_EQ(page.StaticTextGamma->font().pointSize(), c.narrower ? 14 : 16);
        EXPECT_EQ(page.ActionButton->width(), c.buttonWidth);
        // The button keeps its left edge whatever its width, so a longer caption makes it grow to
        // the right, up to 430 at a width of 260.
        EXPECT_EQ(page.ActionButton->x(), 170);
    }
}

TEST_F(CalibrationSettings, RoomLightRowsFollowModeAndDisplayKind) {
    // The stored value is 2 for automatic, 1 for on and 0 for off, whereas the rows run the other
    // way. With three rows the index is 2 minus the stored value, so 0 selects row 2. Mode 0 has
    // no automatic row: on is row 0, off is row 1, and a stored 2 falls to off.
    struct Case {
        int64_t mode, kind, stored;
        QStringList rows;
        int selected;
        bool enabled;
    };
    // The display kind decides which row carries "Recommended": On for kinds 0 and 1, Off for
    // kinds 2 and 3, and neither for -1. The mode decides the number of rows and whether the menu
    // can be used; in mode 2 it is filled but disabled.
    const std::vector<Case> cases{
        {1, 0, 2, {"Room Light Switching - Automatic", "On - Recommended", "Off"}, 0, true},
        {1, 3, 1, {"Room Light Switching - Automatic", "On", "Off - Recommended"}, 1, true},
        {2, 2, 0, {"Room Light Switching - Automatic", "On", "Off - Recommended"}, 2, false},
        {0, 1, 1, {"On - Recommended", "Off"}, 0, true},
        {0, 0, 2, {"On - Recommended", "Off"}, 1, true},
        {1, -1, 0, {"Room Light Switching - Automatic", "On", "Off"}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << c.kind);
        SetMode(c.mode);
        // Kind and stored value go in before the page is built and activated, since rows and
        // selection are worked out from them.
        Gamma().SetMonitorType(lutrix::MonitorTypeOf(c.kind));
        Gamma().mAmbientLight = c.stored;
        TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        EXPECT_EQ(Rows(page.m_ListAmbientLight), c.rows);
        EXPECT_EQ(page.m_ListAmbientLight->currentIndex(), c.selected);
        EXPECT_EQ(page.m_ListAmbientLight->isEnabled(), c.enabled);
        EXPECT_EQ(page.ActionButton->isHidden(), c.mode != 2);
        // Next stores the row: in program mode 0 a stored automatic mode becomes off.
        bool handled = false;
        // The handled flag left at false means that the page has no objection and the wizard may
        // go on.
        page.OnButtonClick(handled, 0);
        EXPECT_FALSE(handled);
        // Only the fifth case changes the state: with mode 0 and a stored 2, the page shows Off
        // and writes 0. In the others the value must come back exactly as it was, also where the
        // menu is disabled.
        EXPECT_EQ(Gamma().mAmbientLight, c.mode == 0 && c.stored == 2 ? 0 : c.stored);
    }
}

TEST_F(CalibrationSettings, TargetMenusApplyTheUsersChoiceOnly) {
    SetMode(2);
    // Both start values are the recommended ones, so the first checks also show that merely
    // activating the page leaves the target alone.
    Gamma().SetTargetGammaExt(2.2);
    Gamma().SetTargetWhitePoint(int64_t{6500});
    TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    EXPECT_EQ(page.m_ListGamma->currentText(), QStringLiteral("Gamma 2.2 - Recommended"));
    EXPECT_EQ(page.m_ListWhitePoint->currentText(), QStringLiteral("6500K - Recommended"));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 2.2);

    page.m_ListGamma->setCurrentIndex(4); // the user picks Gamma 1.8
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 1.8);
    // A call to setCurrentIndex reaches a row even when its item is disabled, so this path needs
    // its own handling although a user can't click the row. Index 6 resolves to row 5, and both
    // the target and the menu must end up there.
    page.m_ListWhitePoint->setCurrentIndex(6); // the separator: the row above, 9300K, is taken
    EXPECT_EQ(Gamma().GetTargetKelvin(), 9300);
    EXPECT_EQ(page.m_ListWhitePoint->currentText(), QStringLiteral("9300K"));
    // While this flag is set, the page must treat a change of row as its own doing and not as a
    // choice. Otherwise filling or resetting a menu would overwrite the display's target.
    page.m_supressHit = true;
    page.m_ListLuminance->setCurrentIndex(1);
    EXPECT_NE(Gamma().GetTargetWhiteLuminance(), 90.0);
    page.m_supressHit = false;
    // A different row is needed here: a combo box sends no index change when its current row is
    // set again, so choosing row 1 a second time would prove nothing.
    page.m_ListLuminance->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), 80.0);
}

// The brightness menu's "Other...": the luminance typed key by key is the one taken, decimals included, within the
// bounds the expert console's field keeps; any other is refused in words with the target and the menu as they
// were. A text the field's form does not take (a third decimal, a lone mark) stays as typed, and the words name it.
TEST_F(CalibrationSettings, OtherLuminanceTakesTypedDecimalsOrRefusesThemInWords) {
    SetMode(2);
    // Both bounds belong to the range: 2.0 and 4096 are taken, 1.9 and 4096.5 are not. The value
    // 150.555 lies inside the range and is refused for its form alone, while 0.01 has a proper
    // form and fails on the range.
    const struct {
        const char* typed;
        const char* field;
        bool accepted;
        bool named = false; // the refusal names the text
    } cases[] = {
        {"150.5", "150.5", true},
        {"2.0", "2.0", true},
        {"4096", "4096", true},
        {"1.9", "1.9", false},
        {"0.01", "0.01", false},
        {"4096.5", "4096.5", false},
        {"150.555", "150.555", false, true},
        {".", ".", false, true},
        {"4095.99", "4095.99", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from 120, which none of the typed texts gives, so a refused entry that
        // slipped through would show in the target.
        Gamma().SetUserWhiteLuminance(120.0);
        Gamma().mLuminanceMode = 1;
        TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        const QString before = page.m_ListLuminance->currentText();
        // Stops the test if the menu doesn't show the start value, because the later comparison
        // with this text would then mean little.
        ASSERT_TRUE(before.startsWith(QStringLiteral("120"))) << before.toStdString();
        mMessages.clear();
        bool shown = false;
        // The hook runs inside the setCurrentIndex call below and captures locals by reference. It
        // therefore has to be removed before they go out of scope, which happens right after that
        // call.
        CustomLuminanceDialog::SetShowHook([&](CustomLuminanceDialog& d) {
            shown = true;
            d.show();
            // Selecting the text makes the first key replace what the dialog filled in; otherwise
            // the keys would be added to it.
            d.m_Value->selectAll();
            QTest::keyClicks(d.m_Value, QString::fromLatin1(c.typed));
            EXPECT_EQ(d.m_Value->text(), QString::fromLatin1(c.field));
            // Saves a picture of the dialog on request only: GRAB_LUMINANCE gives the file to
            // write and GRAB_LUMINANCE_CASE the typed text to catch, 150.5 if not set.
            if (qEnvironmentVariableIsSet("GRAB_LUMINANCE") &&
                QLatin1String(c.typed) == qEnvironmentVariable("GRAB_LUMINANCE_CASE", QStringLiteral("150.5")))
                d.grab().save(qEnvironmentVariable("GRAB_LUMINANCE"));
            // The console reads the same text the same way.
            const std::optional<double> console =
                TGT_ExpertCalibrationSettings::ConsoleLuminance(d.m_Value->text(), true, false);
            EXPECT_EQ(console.has_value(), c.accepted);
            d.PB_OK1->click();
            // OK closes the dialog only for a value it takes. After a refusal it stays open with
            // the text still in it, so the hook has to cancel it further down to let the menu's
            // handler finish.
            EXPECT_EQ(d.isVisible(), !c.accepted);
            if (console) {
                EXPECT_DOUBLE_EQ(d.GetValue(), *console);
            }
            if (d.isVisible())
                d.PB_Cancel1->click();
        });
        // Choosing this row opens the dialog, and the call returns after the hook has dealt with
        // it; that is why the flag can be checked straight away.
        page.m_ListLuminance->setCurrentIndex(page.m_ListLuminance->findText(QStringLiteral("Other...")));
        CustomLuminanceDialog::SetShowHook({});
        EXPECT_TRUE(shown);
        // For a lone "." the conversion fails and gives 0, which does no harm, because refused
        // cases are compared with 120 and not with this number.
        const double taken = QLocale().toDouble(QString::fromLatin1(c.field));
        EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), c.accepted ? taken : 120.0);
        const QString range = QStringLiteral("Please enter a value between 2.0 and 4096.0.");
        const QString words = QLatin1Char('"') + QLatin1String(c.field) +
                              QStringLiteral("\" is not a number this field takes: up to 4 digits, then the decimal "
                                             "mark \".\" and up to 2 digits after it. ");
        // An accepted value brings no message. A refusal brings exactly one: for 1.9 the range
        // sentence alone, for 150.555 first the sentence quoting the text and then the range.
        EXPECT_EQ(mMessages, c.accepted ? QStringList() : QStringList{c.named ? words + range : range});
        if (!c.accepted) {
            // After a refusal the menu must not stay on "Other...", as it would then no longer
            // show the target in force.
            EXPECT_EQ(page.m_ListLuminance->currentText(), before);
        }
    }
}

TEST_F(CalibrationSettings, IterativeGrayBalanceQuestionCanKeepThePage) {
    SetMode(1);
    // Together with mode 1 this value makes the page ask before it is left.
    Gamma().mGrayBalanced = 2;
    TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    AnswerBoxes(2);
    bool handled = false;
    page.OnButtonClick(handled, 0);
    // Cancel sets the flag, which tells the wizard that the click is dealt with, so the page
    // stays.
    EXPECT_TRUE(handled);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.front().startsWith(QStringLiteral("Better Gray Balance is selected.")));
    AnswerBoxes(1);
    handled = false;
    page.OnButtonClick(handled, 0);
    EXPECT_FALSE(handled);
    // Left through Advanced Settings nothing is asked.
    PageState::TGT_CalibrationSettings::mAdvanced = true;
    // The boxes are still answered with OK and their texts recorded, so the list has to be emptied
    // for its emptiness afterwards to prove that no question came.
    mMessages.clear();
    page.OnButtonClick(handled, 0);
    EXPECT_TRUE(mMessages.isEmpty());
}

// A declined move to the chosen display keeps the page and makes the previous display current again.
TEST_F(CalibrationSettings, DeclinedDisplayMoveKeepsThePage) {
    StartDisplays(2);
    SetMode(1);
    // Names both displays, so the rows of the menu can be told apart and compared as text.
    for (int64_t i = 0; i < 2; ++i)
        DisplayInfo::SetValue(Globals::gGammaTracker->GetGammaObject(i).get(), QStringLiteral("DisplayNameUser"),
                              QStringLiteral("Desk %1").arg(i + 1));
    // Only the first display gets a date, which is why the second row alone carries
    // "Uncalibrated".
    DisplayInfo::SetValue(Globals::gGammaTracker->GetGammaObject(0).get(), QStringLiteral("LastCalibrated"),
                          QStringLiteral("2026-03-04 10:11:12"));
    TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    EXPECT_FALSE(page.m_selectMonitorControl->isHidden());
    EXPECT_EQ(Rows(page.m_selectMonitorControl->m_Monitor), QStringList({"Desk 1", "Desk 2 - Uncalibrated"}));
    EXPECT_TRUE(page.LastCalibrationDateLabel->text().startsWith(QStringLiteral("Last Calibration Date: ")));

    // Keeps the first display itself and not just its index, since choosing a row replaces
    // Globals::gGamma at once, before the user has confirmed anything on leaving.
    const std::shared_ptr<Lutrix> first = Globals::gGamma;
    page.m_selectMonitorControl->m_Monitor->setCurrentIndex(1);
    EXPECT_NE(Globals::gGamma, first);
    EXPECT_TRUE(page.IsMonitorChanged());
    AnswerBoxes(2);
    // Declining must undo the whole switch: the global display and the menu's row both go back. If
    // just one did, the page would show one display while its settings went to the other.
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(Globals::gGamma, first);
    EXPECT_EQ(page.m_selectMonitorControl->m_Monitor->currentIndex(), 0);
    EXPECT_FALSE(page.m_ListGamma->isHidden());

    // The page stays and is entered again, as the page panel does.
    page.OnSetActive();
    page.m_selectMonitorControl->m_Monitor->setCurrentIndex(1);
    AnswerBoxes(1);
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(Globals::gGamma, Globals::gGammaTracker->GetGammaObject(1));
    // One question for each attempt to leave; the list isn't cleared in between.
    EXPECT_EQ(mMessages.size(), 2);
}

TEST_F(CalibrationSettings, AdvancedSettingsLeadsToTheAdvancedPage) {
    SetMode(2);
    QWidget host;
    WizardSheet* sheet = OpenSheet(host, &Pages::RegisterTargetPages);
    TGT_CalibrationSettings* page = EnterOnSheet(sheet);
    ASSERT_NE(page, nullptr);
    // The click has two effects to check: the sheet moves on, and the shared mAdvanced flag is
    // set, which keeps the gray balance question from being asked on the way out.
    page->ActionButton->click();
    EXPECT_EQ(sheet->CurrentId(), Enums::eWS::TGT_AdvancedCalibrationSettings5);
    EXPECT_TRUE(PageState::TGT_CalibrationSettings::mAdvanced);
    // Page makers belong to the WizardSheet class and not to this sheet, so without the reset they
    // would carry over into later tests.
    WizardSheet::ResetPageMakers();
    WizardServices::Reset();
}

// The room-light hint names the advanced settings' "Room Light Switching - Automatic": it comes up only while that
// page exists, and not once switching is chosen for the display; the menu offers automatic switching either way.
TEST_F(CalibrationSettings, RoomLightHintOnlyWhereItsSettingsPageExists) {
    SetMode(2);
    // Message boxes record the text as it is displayed, so the hint is converted the same way
    // before it is looked for in mMessages. The waiting box is compared with the unconverted text
    // instead.
    const QString hint = framework::DisplayedLines(BrindleStrings::kDSARoomLightSwitching());
    const struct {
        bool advancedPage;
        int64_t ambientMode;
        bool hinted;
    } cases[] = {{false, 0, false}, {true, 0, true}, {true, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.advancedPage ? "with the advanced page" : "with its least page")
                                          << ", room-light mode " << c.ambientMode);
        QWidget host;
        WizardSheet* sheet = OpenSheet(host, &Pages::RegisterTargetPages);
        // Has to follow OpenSheet, which is given the registration of the target pages, so that
        // this maker is the one in force. An empty maker stands for a page that doesn't exist;
        // LeastPage is enough for one that does.
        WizardSheet::SetPageMaker(
            Enums::eWS::TGT_AdvancedCalibrationSettings5,
            c.advancedPage ? WizardSheet::PageMaker([](const PageContext& context) { return new LeastPage(context); })
                           : WizardSheet::PageMaker());
        Globals::gGamma->mAmbientLight = c.ambientMode;
        mMessages.clear();
        // With no box waiting this deletes a null pointer, which does nothing. A leftover hint
        // would make a case that expects none fail.
        delete OKCancelDialog::mDial(); // a hint an earlier entry left waiting
        TGT_CalibrationSettings* page = EnterOnSheet(sheet);
        ASSERT_NE(page, nullptr);
        // The hint is a deferred box: prepared at once, shown a moment later.
        const OKCancelDialog* deferred = OKCancelDialog::mDial();
        // Some other box could be waiting, so its text is compared too and not just its presence.
        EXPECT_EQ(deferred && deferred->mStr == BrindleStrings::kDSARoomLightSwitching(), c.hinted);
        if (c.hinted) {
            // Runs the event loop until the hint is recorded. The 60000 ms are an upper limit and
            // not a fixed delay, as the wait ends as soon as the text is there.
            EXPECT_TRUE(QTest::qWaitFor([&] { return mMessages.contains(hint); }, 60000))
                << mMessages.join(" | ").toStdString();
        }
        EXPECT_TRUE(Rows(page->m_ListAmbientLight).contains(Tolva3_10_Strings::IDS_RoomLightSwitching_Automatic()));
        // The selected row follows the stored value in all three cases: 2 selects the automatic
        // row at 0, and 0 selects Off at row 2.
        EXPECT_EQ(page->m_ListAmbientLight->currentIndex(), c.ambientMode == 2 ? 0 : 2);
        WizardSheet::ResetPageMakers();
        WizardServices::Reset();
    }
    // The last case leaves automatic switching set on the global display; this puts it back to
    // off.
    Globals::gGamma->mAmbientLight = 0;
}

// The target menus' "-" rows separate groups of rows: none of them can be chosen.
TEST_F(CalibrationSettings, SeparatorRowsOfTheTargetMenusAreNoChoices) {
    SetMode(2);
    QWidget host;
    WizardSheet* sheet = OpenSheet(host, &Pages::RegisterTargetPages);
    TGT_CalibrationSettings* page = EnterOnSheet(sheet);
    ASSERT_NE(page, nullptr);
    int separators = 0;
    for (const QComboBox* menu :
         {static_cast<QComboBox*>(page->m_ListGamma), static_cast<QComboBox*>(page->m_ListWhitePoint),
          static_cast<QComboBox*>(page->m_ListLuminance)}) {
        for (int row = 0; row < menu->count(); ++row) {
            // The item's flags in the model decide whether a user can pick a row, so they are
            // checked in both directions: separators disabled, all other rows enabled.
            const bool enabled = menu->model()->flags(menu->model()->index(row, 0)) & Qt::ItemIsEnabled;
            EXPECT_EQ(enabled, menu->itemText(row) != QLatin1String("-"))
                << menu->objectName().toStdString() << " " << row;
            separators += menu->itemText(row) == QLatin1String("-");
        }
    }
    // Without this count the test would also pass if the menus held no separators at all.
    EXPECT_GT(separators, 0);
    WizardSheet::ResetPageMakers();
    WizardServices::Reset();
}

TEST_F(CalibrationSettings, DisplayTechnologyNamesBothClasses) {
    struct Case {
        int64_t gamut, backlight;
        QString text;
    };
    // The text is all or nothing: a value without a name on either side empties it. So 1/4 gives
    // "" and not "Normal Gamut/", although gamut 1 has a name.
    for (const Case& c : std::vector<Case>{{1, 2, "Normal Gamut/White LED"},
                                           {2, 3, "Wide Gamut/RGB LED"},
                                           {0, 2, ""},
                                           {1, -1, ""},
                                           {3, 1, ""},
                                           {1, 4, ""}}) {
        EXPECT_EQ(TGT_CalibrationSettings::DisplayTechText(c.gamut, c.backlight), c.text)
            << c.gamut << "/" << c.backlight;
    }
}

// The display's last calibration and profile: a display never calibrated and without a profile says so, in place of
// today's date and a lone "."; a calibrated one shows its date and its profile's file name.
TEST_F(CalibrationSettings, ADisplayNeverCalibratedSaysSo) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        QString profile; // the file name assigned, "" for none
        QString date, profileLine;
    };
    // Formatted with the default locale, so the expected text follows the locale the test runs in.
    const QString march = QLocale().toString(QDate(2026, 3, 4), QLocale::ShortFormat);
    const Case cases[] = {
        {"never calibrated", std::nullopt, "", "Last Calibration Date: Uncalibrated", "Profile Name: none"},
        {"calibrated", QStringLiteral("2026-03-04 10:11:12"), "Desk.icc", "Last Calibration Date: " + march,
         "Profile Name: Desk.icc"},
        {"a date that is no date", QStringLiteral("last spring"), "", "Last Calibration Date: unknown",
         "Profile Name: none"},
    };
    SetMode(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartDisplays(2);
        Lutrix& display = Gamma();
        // Without a stored date the key is left unset, which must read "Uncalibrated". That
        // differs from a stored text that can't be parsed, such as "last spring", which must read
        // "unknown".
        if (c.stored)
            DisplayInfo::SetValue(&display, QStringLiteral("LastCalibrated"), *c.stored);
        if (!c.profile.isEmpty()) {
            // The profile is written as a real file in the user's profile folder before it is
            // assigned. The page must then show its file name, Desk.icc, and not the description
            // "desk" inside it.
            const QString folder = colormgmt::ProfileFolder(colormgmt::Domain::User);
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString path = folder + QLatin1Char('/') + c.profile;
            ASSERT_TRUE(icctest::WriteFile(path, icctest::BuildProfile({{"desc", QByteArray("desc: desk")}})));
            ASSERT_TRUE(colormgmt::AssignProfile(display.GetMonitorHandle(), path));
        }
        TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        EXPECT_EQ(page.LastCalibrationDateLabel->text(), c.date);
        EXPECT_EQ(page.ProfileNameLabel->text(), c.profileLine);
        // Saves a picture of the page for each case when TAMSIN_GRAB_DIR names a folder; "never
        // calibrated" becomes calibration-settings-never-calibrated.png.
        if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
            page.grab().save(
                QString::fromLocal8Bit(grabs) +
                QStringLiteral("/calibration-settings-%1.png").arg(QString::fromLatin1(c.name).replace(' ', '-')));
        if (!c.profile.isEmpty()) {
            // The assignment is held by colour management under the monitor handle and not by the
            // page, so it is taken back here; the next case expects "none".
            ASSERT_TRUE(colormgmt::ClearAssignment(display.GetMonitorHandle()));
        }
    }
}

TEST_F(CalibrationSettings, TheProfileLineNamesTheFileOrNone) {
    struct Case {
        QString name, extension, line;
    };
    // The dot is added only where it is missing: ".icc" and "icm" both end up with exactly one. An
    // empty extension adds no dot, and with the name empty as well the line says "none".
    for (const Case& c : std::vector<Case>{{"Desk", ".icc", "Profile Name: Desk.icc"},
                                           {"Desk", "icm", "Profile Name: Desk.icm"},
                                           {"Desk", "", "Profile Name: Desk"},
                                           {"", "", "Profile Name: none"}})
        EXPECT_EQ(TGT_VeriloSummary::ProfileNameText(c.name, c.extension), c.line)
            << c.name.toStdString() << c.extension.toStdString();
}

} // namespace
