/*
 * Tests the display-type and the identify-controls page without the wizard window: each test
 * builds a page on the program's display session, activates it with OnSetActive, and mostly leaves
 * it through OnKillActive or OnButtonClick. A click is imitated by emitting MouseDown from a row's
 * rectangle. Its effect is then followed from the page's controls to the display object in
 * Globals::gGamma and on to the saved record. Message boxes are collected in mBoxes and answered
 * with mBoxAnswer. The display object and the preferences are shared state, so the tests set the
 * values they depend on before building a page.
 */
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/display/TGT_IdentifyControls.h"
#include "calibrator/pages/display/TGT_MonitorType.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"
#include "common/controls/HelpRectangle.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
// Fill of a row's rectangle while it is not chosen; the next constant is the fill after a press on
// it.
const QColor kNotChosen(0x4D, 0x4D, 0x4D);
const QColor kChosen(0x5B, 0x5B, 0x5B);

using DisplayPages = DisplayPagesFixture;

TEST_F(DisplayPages, DisplayTypePageShowsThreeStackedChoicesOnArrival) {
    // With no type stored, the page has nothing to tick on arrival, which the loop at the end of
    // this test checks.
    Globals::gGamma->SetMonitorType(lutrix::MonitorType::None);
    TGT_MonitorType page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    // Each entry gives a control's name, its index in an array or -1 for a single control, its
    // geometry and whether it is visible, then text, size and colour where it has them. The three
    // visible rows are 150 high and touch: 169 + 150 = 319 and 319 + 150 = 469. The CRT row is
    // hidden, so its overlap with them does not show.
    ExpectLayout(&page, {
                            {"ScreenTitle", -1, {174, 81, 798, 28}, true, "Display Type", 20, kWhite},
                            {"BeforeYouBegin",
                             -1,
                             {182, 135, 790, 24},
                             true,
                             "Choose the type of display you are calibrating",
                             16,
                             kWhite},
                            {"m_monitorTypeRect", 0, {171, 169, 800, 150}, true},
                            {"m_MonitorType", 0, {211, 236, 16, 16}, true},
                            {"LCDIcon", -1, {281, 202, 100, 83}, true},
                            {"LCDMonitorTypeText", -1, {416, 232, 213, 23}, true, "Desktop", 16, kWhite},
                            {"m_monitorTypeRect", 1, {171, 281, 800, 113}, false},
                            {"m_MonitorType", 1, {211, 325, 16, 16}, false},
                            {"CRTIcon", -1, {281, 294, 100, 83}, false},
                            {"CRTMonitorTypeText", -1, {416, 325, 213, 25}, false, "CRT", 16, kWhite},
                            {"m_monitorTypeRect", 2, {171, 319, 800, 150}, true},
                            {"m_MonitorType", 2, {211, 386, 16, 16}, true},
                            {"LaptopIcon", -1, {281, 352, 100, 83}, true},
                            {"LapTopText", -1, {416, 383, 213, 22}, true, "Laptop", 16, kWhite},
                            {"m_monitorTypeRect", 3, {171, 469, 800, 150}, true},
                            {"m_MonitorType", 3, {211, 536, 16, 16}, true},
                            {"ProjectorIcon", -1, {275, 502, 100, 83}, true},
                            {"ProjectorText", -1, {416, 531, 213, 25}, true, "Projector", 16, kWhite},
                            {"Line1", -1, {620, 169, 2, 450}, false},
                            {"m_SelectDisplayRect", -1, {655, 189, 300, 75}, false},
                            {"m_selectMonitorControl", -1, {671, 239, 267, 20}, false},
                            {"StaticText1",
                             -1,
                             {671, 194, 267, 40},
                             false,
                             Tolva3_10_Strings::IDS_TEXT_SELECT_MONITOR(),
                             16,
                             QColor(0x9A, 0x9A, 0x9A)},
                        });
    EXPECT_EQ(page.LCDIcon->PictureName(), QStringLiteral("LCD_Small"));
    // Covers all four rows, the hidden CRT one included: a tick there would be a choice nobody
    // could see.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(page.m_monitorTypeRect[i]->FillColor(), kNotChosen) << i;
        EXPECT_FALSE(page.m_MonitorType[i]->isChecked()) << i;
    }
}

TEST_F(DisplayPages, DisplayTypeChoiceIsStoredWithItsDefaultsAndTheRecordSaved) {
    // Three numberings meet here: the row on the page, the number of the stored monitor type and
    // the display object's mDisplayType.
    struct Case {
        int chosenIndex;
        int64_t storedType;
        int64_t displayType;
    };
    // Row 2, the laptop, is stored as type 3 with display type 2, while row 3, the projector, is
    // stored as type 2 with display type 3. Row 1 is left out because the page hides it.
    const Case cases[] = {{0, 0, 1}, {2, 3, 2}, {3, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosenIndex);
        // Clearing the type makes every case a change of type. Confirming a type already stored
        // would keep the settings, as the second loop shows.
        Globals::gGamma->SetMonitorType(lutrix::MonitorType::None);
        // This flag and the preference below start at the opposite of the expected result, so the
        // checks after leaving prove that the page reset them.
        Globals::gGamma->mHasKelvinPresets = 1;
        Globals::gNewPrefs->SetValue(QStringLiteral("suctionCup"), true);
        TGT_MonitorType page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        emit page.m_monitorTypeRect[size_t(c.chosenIndex)]->MouseDown(5, 5);
        EXPECT_EQ(page.m_monitorTypeRect[size_t(c.chosenIndex)]->FillColor(), kChosen);
        EXPECT_TRUE(page.m_MonitorType[size_t(c.chosenIndex)]->isChecked());
        // Leaving the page is what stores the choice, so the display object and the record are
        // examined only after this call.
        ASSERT_TRUE(page.OnKillActive());
        EXPECT_EQ(lutrix::Number(Globals::gGamma->GetMonitorType()), c.storedType);
        EXPECT_EQ(Globals::gGamma->mDisplayType, c.displayType);
        EXPECT_EQ(Globals::gGamma->mHasKelvinPresets, 0) << "the defaults of a new type";
        EXPECT_FALSE(Globals::gNewPrefs->GetValueBoolean(QStringLiteral("suctionCup")));
        EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), QStringLiteral("VediREZ"));
        EXPECT_TRUE(RecordFile().contains("VediREZ"));
    }

    // Confirming the stored type keeps the display's settings, except in program mode 0.
    for (int64_t mode : {2, 0}) {
        // Both passes rely on the projector stored by the last case above, so the order of those
        // cases matters. In mode 2 the presets flag stays 1, in mode 0 the same confirmation
        // resets it to 0.
        SetMode(mode);
        Globals::gGamma->mHasKelvinPresets = 1;
        TGT_MonitorType page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        EXPECT_TRUE(page.m_MonitorType[3]->isChecked()) << "the stored projector";
        ASSERT_TRUE(page.OnKillActive());
        EXPECT_EQ(Globals::gGamma->mHasKelvinPresets, mode == 0 ? 0 : 1) << mode;
    }
}

TEST_F(DisplayPages, DisplayTypePageRefusesNextWithoutAChoiceAndAsksAMomentLater) {
    Globals::gGamma->SetMonitorType(lutrix::MonitorType::None);
    TGT_MonitorType page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    // A refusal must leave no trace: the stored type is still none, number -1, and the record has
    // no calibration mode.
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(lutrix::Number(Globals::gGamma->GetMonitorType()), -1);
    EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), QStringLiteral("<none>"));
    // The dialog object already carries its text and has no Cancel button at this point, although
    // the box has not come up yet.
    ASSERT_NE(OKCancelDialog::mDial(), nullptr);
    EXPECT_EQ(OKCancelDialog::mDial()->mStr, Tolva3_10_WizardStringsCHANGED::IDS_TGT_MakeModel4());
    EXPECT_FALSE(OKCancelDialog::mDial()->mShowCancel);
    EXPECT_TRUE(mBoxes.isEmpty()) << "the box comes up after the page refused";
    // Waiting runs the event loop, which the delayed box needs in order to appear. The minute is
    // only an upper limit; the wait ends as soon as a box is recorded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mBoxes.isEmpty(); }, 60000));
    EXPECT_EQ(mBoxes, QStringList{Tolva3_10_WizardStringsCHANGED::IDS_TGT_MakeModel4()});
}

TEST_F(DisplayPages, ControlsPageShowsBrightnessPresetsAndRGBForADesktop) {
    // The RGB row depends on this preference, so it has to be set before the page becomes active.
    Globals::gNewPrefs->SetValue(QStringLiteral("showRGBSliders"), true);
    Globals::gGamma->SetMonitorType(lutrix::MonitorType::LCD);
    TGT_IdentifyControls page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    // The visible rows start at 169, 258 and 347, a step of 89 for a height of 90, so neighbours
    // share one pixel line. The hidden contrast row occupies the same place as brightness, and the
    // Kelvin slider row is hidden too.
    ExpectLayout(&page, {
                            {"ScreenTitle", -1, {174, 81, 799, 28}, true, "Identify Controls", 20, kWhite},
                            {"ScreenSubTitle",
                             -1,
                             {182, 135, 791, 24},
                             true,
                             "Indicate which controls your desktop display offers",
                             16,
                             kWhite},
                            {"m_controlTypeRect", 0, {171, 169, 450, 90}, false},
                            {"ContrastIcon", -1, {171, 174, 140, 88}, false},
                            {"TextContrast", -1, {366, 205, 259, 45}, false, "Contrast", 14, kWhite},
                            {"m_controlTypeRect", 1, {171, 169, 450, 90}, true},
                            {"m_ControlType", 1, {336, 204, 18, 18}, true},
                            {"BrightnessIcon", -1, {171, 170, 140, 88}, true},
                            {"TextBrightness", -1, {366, 204, 259, 45}, true, "Brightness", 14, kWhite},
                            {"m_controlTypeRect", 2, {171, 258, 450, 90}, true},
                            {"m_ControlType", 2, {336, 294, 18, 18}, true},
                            {"KelvinPresetsIcon", -1, {171, 259, 140, 88}, true},
                            {"TextPresets", -1, {366, 294, 259, 45}, true, "Kelvin Presets", 14, kWhite},
                            {"m_controlTypeRect", 3, {175, 705, 450, 90}, false},
                            {"m_ControlType", 3, {340, 741, 18, 18}, false},
                            {"TextSlider", -1, {370, 741, 259, 45}, false, "Kelvin Slider", 14, kWhite},
                            {"m_controlTypeRect", 4, {171, 347, 450, 90}, true},
                            {"m_ControlType", 4, {336, 384, 18, 18}, true},
                            {"RGBSlidersIcon", -1, {171, 348, 140, 88}, true},
                            {"TextSliders", -1, {366, 384, 259, 45}, true, "RGB Sliders", 14, kWhite},
                            {"ControlsIcon", -1, {655, 170, 288, 288}, true},
                            {"Line1", -1, {620, 169, 2, 450}, true},
                        });
    EXPECT_EQ(page.ControlsIcon->PictureName(), QStringLiteral("LCD_Controls"));
    // Being hidden is not enough for the Kelvin slider's box; it must also be disabled.
    EXPECT_FALSE(page.m_ControlType[3]->isEnabled());
}

TEST_F(DisplayPages, ControlsPageStoresTheBoxesAndWarnsOnlyAboutRGBChosenThere) {
    // type is the stored monitor type number, answer is what the message box returns (1 confirms,
    // 2 cancels), and leaves is the result expected from OnKillActive. rgbAfter is compared only
    // after Back has stored the boxes as well.
    struct Case {
        const char* what;
        int64_t type;
        bool showRGB;
        int64_t rgbBefore;
        bool clickRGB;
        int64_t answer;
        bool warned;
        bool leaves;
        int64_t rgbAfter;
    };
    // The third case has the RGB flag set while its row is hidden: the flag survives and no
    // warning comes, since nothing was chosen on the page. In the first case the cancelled warning
    // keeps the page, yet the flag ends up as 1.
    const Case cases[] = {
        {"desktop ticks RGB, cancels", 0, true, 0, true, 2, true, false, 1},
        {"laptop ticks RGB, confirms", 3, true, 0, true, 1, true, true, 1},
        {"desktop keeps a hidden RGB flag", 0, false, 1, false, 2, false, true, 1},
        {"projector never shows RGB", 2, true, 0, false, 2, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mBoxes.clear();
        mBoxAnswer = c.answer;
        Globals::gNewPrefs->SetValue(QStringLiteral("showRGBSliders"), c.showRGB);
        Lutrix& d = *Globals::gGamma;
        d.SetMonitorType(lutrix::MonitorTypeOf(c.type));
        d.mHasRGBSliders = c.rgbBefore;
        // The page sets this flag to 0 while it is shown and must put the 1 back when it stores,
        // which the checks further down confirm.
        d.mHasKelvinSlider = 1;
        // Both flags start at 0, so whichever is 1 at the end was set by the press on the
        // brightness row.
        d.mHasBacklight = 0;
        d.mHasBrightness = 0;
        TGT_IdentifyControls page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        EXPECT_EQ(d.mHasKelvinSlider, 0) << "while the page is shown";
        // The row needs the preference and a display that is no projector. The fourth case has the
        // preference on and still expects it hidden.
        EXPECT_EQ(page.m_controlTypeRect[TGT_IdentifyControls::kRGB]->isVisibleTo(&page), c.showRGB && c.type != 2);
        if (c.clickRGB)
            emit page.m_controlTypeRect[TGT_IdentifyControls::kRGB]->MouseDown(5, 5);
        emit page.m_controlTypeRect[TGT_IdentifyControls::kBrightness]->MouseDown(5, 5);
        EXPECT_EQ(page.m_controlTypeRect[TGT_IdentifyControls::kBrightness]->FillColor(), kChosen);
        EXPECT_EQ(page.OnKillActive(), c.leaves);
        EXPECT_EQ(mBoxes.size(), c.warned ? 1 : 0);
        // Back stores the boxes the same way and is never held up by the warning.
        bool handled = false;
        // Where a warning is due it comes a second time, so the count goes from 1 to 2. An unset
        // handled flag shows that even the cancelling answer does not hold Back up.
        page.OnButtonClick(handled, Enums::ButtonClickType::Back);
        EXPECT_FALSE(handled);
        EXPECT_EQ(mBoxes.size(), c.warned ? 2 : 0);
        EXPECT_EQ(d.mHasRGBSliders, c.rgbAfter);
        EXPECT_EQ(d.mHasKelvinSlider, 1) << "the hidden slider keeps its flag";
        // The page has one brightness box but two flags behind it. A tick sets mHasBacklight for
        // desktop and laptop, and mHasBrightness for a projector.
        const bool backlight = c.type == 0 || c.type == 3;
        EXPECT_EQ(d.mHasBacklight, backlight ? 1 : 0);
        EXPECT_EQ(d.mHasBrightness, backlight ? 0 : 1);
        EXPECT_EQ(Record(QStringLiteral("HasRGBSliders")), QString::number(c.rgbAfter));
        // The record must hold the restored value, not the 0 the flag had while the page was
        // shown.
        EXPECT_EQ(Record(QStringLiteral("HasKelvinSlider")), QStringLiteral("1"));
        EXPECT_TRUE(RecordFile().contains("HasRGBSliders"));
        // The projector has its own subtitle and picture, so both are checked for that type alone.
        if (c.type == 2) {
            EXPECT_EQ(page.ScreenSubTitle->text(), QStringLiteral("Indicate which controls your projector offers"));
            EXPECT_EQ(page.ControlsIcon->PictureName(), QStringLiteral("Projector_Controls"));
        }
    }
}

} // namespace
