// The before/after page on a display whose profile this system made from a bent calibration: its form, the tuning
// sliders with the model behind them, the arrow keys, saving, resetting and the unsaved-changes question, and the
// stepping through the matching images.
#include "calibrator/pages/overview/CAL_BeforeAfter.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"
#include "calibrator/pages/tests/OwnProfile.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/BrindleStrings2.h"
#include "calibrator/texts/ProofStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/tuning/VireoTune.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/BSSliderControl.h"
#include "common/controls/HelpPushButton.h"
#include "common/icc/ICCSupport.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/Clock.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

const QColor kNearWhite{0xFF, 0xFE, 0xFE};
const QColor kWhite{0xFF, 0xFF, 0xFF};

// A tuning model whose profile writes fail as a full disk would make them fail.
class FailingWrites : public VireoTune {
public:
    // Only the profile write is replaced; the rest of the model works as in VireoTune, so sliders
    // still load tuned tables on the display. The text "disk full" is what the save test later
    // looks for in the box the page shows.
    TuneStatus UpdateMonitorProfileVCGT(Lutrix&) const override {
        return TuneStatus::Failure(TuneStatus::Code::ProfileWriteFailed, QStringLiteral("disk full"));
    }
};

// Each test starts from a display whose assigned profile was written by WriteOwnProfile and from a
// page already initialised on it. The tests compare three things that have to agree: the slider
// positions, the page's mAdjustment vector and the table read back with CurrentLUT. Boxes the page
// shows are collected in mBoxes, and mBoxAnswer decides how a question is answered.
class BeforeAfter : public DisplayPagesFixture {
protected:
    // The order matters: the profile has to be assigned before its path can be read, and mUntuned
    // is taken before the page exists, so nothing the page loads can get into that reference. The
    // boxes are cleared last, so a test sees only those it caused itself.
    void SetUp() override {
        DisplayPagesFixture::SetUp();
        SetMode(2);
        App::FoldersInit();
        // A calibration of this system's own, with a bent table, as the display's profile.
        WriteOwnProfile(Globals::gGamma, QStringLiteral("Bent"));
        // A fatal assertion inside a helper only returns from that helper, so SetUp has to ask for
        // it and stop here itself.
        ASSERT_FALSE(HasFatalFailure());
        mProfilePath = colormgmt::AssignedProfilePath(Globals::gGamma->GetMonitorHandle());
        ASSERT_FALSE(mProfilePath.isEmpty());
        mUntuned = ProfileLUT();
        mPage = std::make_unique<CAL_BeforeAfter>(PageContext{&DisplaySession::Program()});
        mPage->show();
        // The tests rely on widgets being visible, on immediate repaints and on pointer positions,
        // all of which need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mPage.get()));
        mPage->Init(Globals::gGamma);
        mBoxes.clear();
    }
    // The page goes first, while the display and session state it uses still exist. The tuner
    // maker and the track are static and would outlive the test, so they are put back here even
    // when an assertion ended the test before its own cleanup.
    void TearDown() override {
        mPage.reset();
        CAL_BeforeAfter::SetTunerMaker({});
        WizardSheet::mTrack = eTrack::Normal;
        DisplayPagesFixture::TearDown();
    }

    // The LUT the display shows once it is loaded from its profile (the display's LUT is left so).
    static std::vector<uint32_t> ProfileLUT() {
        // A result of 0 means success. This is an EXPECT because the ASSERT macros return without
        // a value and cannot be used in a function that returns one.
        EXPECT_EQ(LoadLUTFromProfile(Globals::gGamma), 0);
        return CurrentLUT();
    }
    static bool Tuned() { return VireoTune::Active(*Globals::gGamma); }
    // Index 0 is brightness, 1 is gamma, and 2 and 3 are the x and y sliders of the white point.
    // Saved positions and kNeutralSliders use the same order.
    BSSliderControl* Slider(size_t i) const { return mPage->m_Slider[i]; }
    // Goes through the button's click, so the page's own handling of the tab change runs too.
    void ShowTuneTab() { mPage->VireoTuneButton->click(); }
    // Leaves the page as the wizard does and returns the boxes it showed.
    QStringList Leave() {
        // Earlier boxes are dropped first, so the returned list holds just what leaving caused.
        // That list stays in mBoxes afterwards, and a test that goes on to count boxes has to
        // allow for it.
        mBoxes.clear();
        mPage->OnKillActive();
        return mBoxes;
    }
    // The channel's last entry in a LUT of three channels.
    static uint32_t Top(const std::vector<uint32_t>& lut, int channel) {
        // The channels lie one after the other. With 768 entries each has 256, so channel 0 ends
        // at 256 * 1 - 1 = 255, channel 1 at 511 and channel 2 at 767.
        return lut[(lut.size() / 3) * size_t(channel + 1) - 1];
    }

    std::unique_ptr<CAL_BeforeAfter> mPage;
    QString mProfilePath;
    std::vector<uint32_t> mUntuned;
};

TEST_F(BeforeAfter, TheFormHoldsEveryControlInItsPlace) {
    namespace W = Tolva3_10_WizardStrings;
    namespace S = Tolva3_10_Strings;
    namespace C = Tolva3_10_WizardStringsCHANGED;
    // A row gives the member's name, its index for an array member or -1, its rectangle, whether
    // it is visible, its text, font size and colour. Rectangles are in page coordinates even for
    // controls inside the tab panel. The heights of Message1 and Message11 are taken from the page
    // itself because they follow the text; the next test checks them.
    ExpectLayout(mPage.get(),
                 {
                     {"BeforeYouBegin", -1, {182, 135, 792, 24}, S::IDS_Preview_Display(), 16, kNearWhite},
                     {"VireoProofTitle", -1, {174, 81, 800, 28}, S::IDS_VireoProof_Calibrated_View(), 20, kNearWhite},
                     {"BeforeAfterCanvas", -1, {174, 170, 574, 450}},
                     {"FullScreenButton", -1, {174, 636, 130, 22}, true, C::kIDS_SoftProof_FullScreen()},
                     {"ProofModeLabel", -1, {317, 637, 114, 20}, true, C::kIDS_SoftProof_Image(), 13, kNearWhite},
                     {"ProofModePopup", -1, {438, 640, 141, 20}, true},
                     {"OpenCustomButton", -1, {590, 636, 156, 22}, true, C::kIDS_Open_Custom()},
                     {"VireoProofButton", -1, {756, 170, 109, 22}, true, ProofStrings::kVireoProofTitle()},
                     {"VireoTuneButton", -1, {864, 170, 109, 22}, true, S::IDS_VireoTune()},
                     {"m_TabPanel", -1, {756, 191, 216, 429}, true},
                     {"MagnifierButton", -1, {130, 500, 32, 32}, false},
                     {"HandButton", -1, {130, 535, 32, 32}, false},
                     {"FullScreenB", -1, {130, 588, 32, 32}, false},
                     {"DarkModeLabel", -1, {20, 169, 107, 20}, false, C::kIDS_SoftProof_DarkMode(), 13, kNearWhite},
                     {"DarkModeBox", -1, {135, 169, 16, 20}, false},
                     // The proof tab.
                     {"Message1",
                      -1,
                      {767, 340, 195, mPage->Message1->height()},
                      true,
                      S::IDS_Looking_At_Calibrated_View(),
                      14,
                      kWhite},
                     {"Message11",
                      -1,
                      {767, 452, 195, mPage->Message11->height()},
                      true,
                      S::IDS_Switch_UnCalibrated(),
                      14,
                      kWhite},
                     {"ActionButtonSwitch", -1, {788, 568, 150, 22}, true, W::IDS_CAL_BeforeAfter_Switch()},
                     // The tune tab, hidden behind the proof tab.
                     {"WhitePointSliders", -1, {760, 203, 207, 117}, false},
                     {"StaticText12", -1, {775, 203, 178, 24}, false, S::IDS_WhitePoint(), 16, kNearWhite},
                     {"GroupBox3", -1, {764, 224, 200, 96}, false},
                     {"m_Slider", 2, {789, 237, 150, 16}, false},
                     {"StaticText4", -1, {775, 249, 80, 24}, false, S::IDS_Blue(), 14, kNearWhite},
                     {"StaticText5", -1, {873, 249, 80, 24}, false, S::IDS_Red(), 14, kNearWhite},
                     {"m_Slider", 3, {789, 279, 150, 16}, false},
                     {"StaticText6", -1, {775, 291, 80, 24}, false, S::IDS_Purple(), 14, kNearWhite},
                     {"StaticText7", -1, {873, 291, 80, 24}, false, S::IDS_Green(), 14, kNearWhite},
                     {"GammaSlider", -1, {760, 326, 207, 74}, false},
                     {"StaticText2", -1, {775, 324, 178, 24}, false, S::IDS_Gamma(), 16, kNearWhite},
                     {"GroupBox2", -1, {764, 345, 200, 52}, false},
                     {"m_Slider", 1, {789, 358, 150, 16}, false},
                     {"StaticText8", -1, {775, 370, 80, 24}, false, S::IDS_Lower(), 14, kNearWhite},
                     {"StaticText9", -1, {873, 370, 80, 24}, false, S::IDS_Higher(), 14, kNearWhite},
                     {"BrightnessSlider", -1, {760, 405, 207, 74}, false},
                     {"StaticText3", -1, {775, 403, 178, 24}, false, S::IDS_Brightness(), 16, kNearWhite},
                     {"GroupBox1", -1, {764, 424, 200, 52}, false},
                     {"m_Slider", 0, {789, 437, 150, 16}, false},
                     {"StaticText11", -1, {775, 449, 80, 24}, false, S::IDS_Lower(), 14, kNearWhite},
                     {"StaticText10", -1, {873, 449, 80, 24}, false, S::IDS_Maximum(), 14, kNearWhite},
                     {"m_VireoTuneSave", -1, {788, 497, 150, 22}, false, S::IDS_ProfileSave()},
                     {"m_VireoTuneReset", -1, {788, 533, 150, 22}, false, S::IDS_Reset()},
                     {"m_VireoTuneSwitch", -1, {788, 569, 150, 22}, false, W::IDS_CAL_BeforeAfter_Switch()},
                 });
    // The sliders' ranges and steps, at their neutral positions.
    const int ranges[4][3] = {{50, 100, 100}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}};
    // Brightness differs from the other three: it runs from 50 to 100 and is neutral at its top,
    // so it can only darken. The others run from 0 to 100 around a neutral 50.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slider(i)->minimum(), ranges[i][0]);
        EXPECT_EQ(Slider(i)->maximum(), ranges[i][1]);
        EXPECT_EQ(Slider(i)->value(), ranges[i][2]);
        EXPECT_EQ(Slider(i)->singleStep(), 1);
        EXPECT_EQ(Slider(i)->pageStep(), 20);
        EXPECT_TRUE(Slider(i)->hasTracking());
    }

    // The tune tab button shows the tune tab, heading and title follow; the tab is the one the next page opens on.
    ShowTuneTab();
    EXPECT_EQ(mPage->m_TabPanel->currentIndex(), 1);
    // This state is static and so survives the page; the second page below opens on the tune tab
    // because of it.
    EXPECT_EQ(PageState::CAL_BeforeAfter::mInitialTab, 1);
    EXPECT_TRUE(Slider(1)->isVisible());
    EXPECT_FALSE(mPage->Message1->isVisible());
    EXPECT_TRUE(mPage->VireoTuneButton->isChecked());
    EXPECT_FALSE(mPage->VireoProofButton->isChecked());
    EXPECT_EQ(mPage->BeforeYouBegin->text(), Tolva3_10_WizardStrings::IDS_CAL_BeforeAfter2());
    EXPECT_EQ(mPage->VireoProofTitle->text(), Tolva3_10_Strings::IDS_VireoTune_Calibrated_View());
    CAL_BeforeAfter another{PageContext{&DisplaySession::Program()}};
    another.show();
    another.Init(Globals::gGamma);
    EXPECT_EQ(another.m_TabPanel->currentIndex(), 1);
    // The uncalibrated view turns the tuning controls off.
    mPage->m_VireoTuneSwitch->click();
    EXPECT_EQ(mPage->VireoProofTitle->text(), Tolva3_10_Strings::IDS_VireoTune_UnCalibrated_View());
    // The first and last sliders stand for all four. The casts give the list a single element
    // type, which a braced list in a range-based for needs.
    for (QWidget* control :
         {static_cast<QWidget*>(Slider(0)), static_cast<QWidget*>(Slider(3)),
          static_cast<QWidget*>(mPage->m_VireoTuneSave), static_cast<QWidget*>(mPage->m_VireoTuneReset)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Changing the tab does not change the view: the proof tab comes up with the uncalibrated
    // texts because the switch was made on the tune tab.
    mPage->VireoProofButton->click();
    EXPECT_EQ(mPage->Message1->text(), Tolva3_10_Strings::IDS_Looking_At_UnCalibrated_View());
    EXPECT_EQ(mPage->BeforeYouBegin->text(), Tolva3_10_Strings::IDS_PreviewDisplayUncalibrated());
}

TEST_F(BeforeAfter, TheMessageLabelsFitTheirTextsAtTheNextPaint) {
    const QString longText =
        QStringLiteral("A message long enough to wrap over several lines of the label, ").repeated(3);
    mPage->SetMessageText(longText, longText);
    // Setting the text only marks the labels for fitting. The paint does the measuring, and
    // repaint() paints at once, so no event loop is needed before the flag is read again.
    EXPECT_TRUE(mPage->fUpdateMsgText);
    mPage->repaint();
    EXPECT_FALSE(mPage->fUpdateMsgText);
    const QFontMetrics metrics(mPage->Message11->font());
    // 195 is the labels' width in the layout, and the height of 100000 leaves the wrapped text
    // practically unbounded.
    const int height = metrics.boundingRect(QRect(0, 0, 195, 100000), Qt::TextWordWrap, longText).height();
    // Makes sure the text really wraps to more than three lines; with a short text the height
    // checks below would prove little.
    EXPECT_GT(height, 3 * metrics.height());
    EXPECT_EQ(mPage->Message1->height(), height + 10);
    EXPECT_EQ(mPage->Message11->height(), height + 20);
    // The label's y is relative to the tab panel, whose top is at 191 on the page: 340 - 191 =
    // 149, and 452 - 191 = 261 for the other label. The tops stay where they were, so the labels
    // grow downwards only.
    EXPECT_EQ(mPage->Message1->y(), 340 - 191);
    EXPECT_EQ(mPage->Message11->y(), 452 - 191);
}

TEST_F(BeforeAfter, EachSliderSetsItsAdjustmentAndLoadsTheTunedTable) {
    ShowTuneTab();
    // The limits come from the tuner in use, so the expected gamma values below are computed from
    // them. They have to enclose 1.0, the neutral gamma, or the two halves of the slider would
    // have no common centre.
    const double gammaMin = mPage->mTuner->GetGammaMin(), gammaMax = mPage->mTuner->GetGammaMax();
    ASSERT_LE(gammaMin, 1.0);
    ASSERT_GE(gammaMax, 1.0);
    struct Case {
        size_t slider;
        int value;
        // Element 0 is the brightness factor, element 1 the gamma offset, and elements 2 to 4 are
        // the gains of the three channels. Neutral is {1, 0, 1, 1, 1}.
        std::vector<double> adjustment; // the expected vector
        double tolerance;
    };
    // A tolerance of 0 asks for the exact value, which the neutral centre of the gamma slider must
    // give. The white point rows use 1e-4 because their gains are written with four decimals. In
    // each of those rows the largest gain is 1.0, so a white point shift lowers channels and
    // raises none above its calibrated level.
    const Case cases[] = {
        {0, 50, {0.5, 0, 1, 1, 1}, 0},
        {0, 100, {1, 0, 1, 1, 1}, 0},
        {1, 0, {1, -0.5 * (gammaMin - 0.5), 1, 1, 1}, 1e-12},
        {1, 100, {1, 0.5 * (4.0 - gammaMax), 1, 1, 1}, 1e-12},
        {1, 50, {1, 0, 1, 1, 1}, 0},
        // The white point: x, then y, each from the neutral centre.
        {2, 100, {1, 0, 1.0, 0.8706, 0.8709}, 1e-4},
        {2, 0, {1, 0, 0.8603, 1.0, 0.9997}, 1e-4},
        {3, 100, {1, 0, 0.9173, 1.0, 0.9108}, 1e-4},
        {3, 0, {1, 0, 0.9934, 0.9093, 1.0}, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slider " << c.slider << " at " << c.value);
        // Without this reset the previous row's adjustment would remain in the vector. It also
        // supplies the result for the rows that set a slider to its neutral value: setValue with
        // the value already held signals no change.
        mPage->SlidersReset(true);
        Slider(c.slider)->setValue(c.value);
        for (size_t j = 0; j < 5; ++j)
            EXPECT_NEAR(mPage->mAdjustment[j], c.adjustment[j], c.tolerance) << "element " << j;
    }
    // The gamma range for limits of 0.9 and 1.2.
    EXPECT_NEAR(CAL_BeforeAfter::GammaOffset(0, 0.9, 1.2), -0.2, 1e-12);
    // Each half of the slider has its own scale. The lower one ends at -0.5 * (0.9 - 0.5) = -0.2
    // and the upper one at 0.5 * (4.0 - 1.2) = 1.4, with exactly 0 where they meet at 50.
    EXPECT_NEAR(CAL_BeforeAfter::GammaOffset(100, 0.9, 1.2), 1.4, 1e-12);
    EXPECT_EQ(CAL_BeforeAfter::GammaOffset(50, 0.9, 1.2), 0.0);

    // Half brightness halves every channel's top in the loaded table; a move of the y slider keeps the x shift.
    mPage->SlidersReset(true);
    const std::vector<uint32_t> neutral = CurrentLUT();
    // The factor becomes 50 / 100 = 0.5. The check below allows a difference of 1 because table
    // entries are whole numbers.
    Slider(0)->setValue(50);
    const std::vector<uint32_t> half = CurrentLUT();
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(double(Top(half, channel)), Top(neutral, channel) * 0.5, 1.0) << "channel " << channel;
    mPage->SlidersReset(false);
    // The sliders and the adjustments are neutral again at this point while the display still
    // holds the half-bright table. A caller that passes false has to load a table itself.
    EXPECT_EQ(CurrentLUT(), half) << "a reset without apply loads nothing";
    Slider(2)->setValue(100);
    Slider(3)->setValue(100);
    // The gains for both shifts are worked out together from the x and y positions, so the y
    // slider's handler has to read the x slider as well. The result is optional and is checked
    // before it is used.
    const auto both = CAL_BeforeAfter::WhitePointGains(100, 100);
    ASSERT_TRUE(both);
    for (size_t j = 0; j < 3; ++j)
        EXPECT_NEAR(mPage->mAdjustment[2 + j], (*both)[j], 1e-12);

    // Changes the page makes itself reach no tuning.
    const std::vector<uint32_t> before = CurrentLUT();
    // While this flag is set a slider moves without its handler acting on it: the slider goes to
    // 60, but the brightness factor stays 1.0 instead of becoming 0.6 and the table is not
    // reloaded.
    mPage->mIgnoreSliderChange = true;
    Slider(0)->setValue(60);
    mPage->mIgnoreSliderChange = false;
    EXPECT_EQ(mPage->mAdjustment[0], 1.0);
    EXPECT_EQ(CurrentLUT(), before);
}

TEST_F(BeforeAfter, ArrowKeysNudgeOnlyAVisibleEnabledSliderUnderThePointer) {
    struct Case {
        const char* what;
        bool tuneTab, uncalibrated;
        QPoint pointer; // page coordinates
        Qt::Key key;
        size_t slider;
        int from, to;
    };
    // The first two points are the centres of sliders in the layout. Brightness is at {789, 437,
    // 150, 16}, so its centre is 789 + 75 = 864 and 437 + 8 = 445; gamma starts at y 358, which
    // gives 366. The third point lies over no slider.
    const QPoint overBright{864, 445}, overGamma{864, 366}, nowhere{500, 30};
    const Case cases[] = {
        {"right over the gamma slider", true, false, overGamma, Qt::Key_Right, 1, 50, 51},
        {"left over the gamma slider", true, false, overGamma, Qt::Key_Left, 1, 50, 49},
        {"right over the brightness slider at its top", true, false, overBright, Qt::Key_Right, 0, 100, 100},
        {"left over no slider", true, false, nowhere, Qt::Key_Left, 1, 50, 50},
        {"up over the gamma slider", true, false, overGamma, Qt::Key_Up, 1, 50, 50},
        {"a letter over the gamma slider", true, false, overGamma, Qt::Key_A, 1, 50, 50},
        {"left over the hidden gamma slider of the proof tab", false, false, overGamma, Qt::Key_Left, 1, 50, 50},
        {"left over the disabled gamma slider of the uncalibrated view", true, true, overGamma, Qt::Key_Left, 1, 50,
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No tuning is saved in this test, so each Init brings the sliders back to neutral and
        // every row can start from the positions in its "from" column.
        mPage->Init(Globals::gGamma);
        mPage->DoUpdateProofTuneButtons(c.tuneTab ? 1 : 0, true);
        if (c.uncalibrated)
            mPage->OnSwitchButton();
        // Taken after the tab and view changes, since switching the view loads another table and
        // would otherwise look like an effect of the key.
        const std::vector<uint32_t> before = CurrentLUT();
        ASSERT_EQ(Slider(c.slider)->value(), c.from);
        // The page finds the slider from the pointer's position on the screen, so the page point
        // has to be converted to global coordinates.
        QCursor::setPos(mPage->mapToGlobal(c.pointer));
        // The page takes keys as strings, with arrows as the control characters 28 for left, 29
        // for right and 30 for up. The result is false in every row, including those where the
        // slider moved.
        EXPECT_FALSE(mPage->Event_KeyDown(c.key == Qt::Key_Right  ? QString(QChar(29))
                                          : c.key == Qt::Key_Left ? QString(QChar(28))
                                          : c.key == Qt::Key_Up   ? QString(QChar(30))
                                                                  : QStringLiteral("a")));
        EXPECT_EQ(Slider(c.slider)->value(), c.to);
        // The table has to change exactly when the slider does. Right at brightness 100 stays at
        // the maximum, so nothing may be loaded there.
        EXPECT_EQ(CurrentLUT() != before, c.to != c.from) << "the tuning follows the slider";
        // Puts the calibrated view back, so the row's switch does not carry over into what
        // follows.
        if (c.uncalibrated)
            mPage->OnSwitchButton();
    }
    // A key press in the page's window reaches the page.
    mPage->Init(Globals::gGamma);
    mPage->DoUpdateProofTuneButtons(1, true);
    QCursor::setPos(mPage->mapToGlobal(overGamma));
    // The rows above call the handler directly. This sends a real key event to the window and so
    // covers the way from the window to the page as well.
    QTest::keyClick(mPage->window(), Qt::Key_Right);
    EXPECT_EQ(Slider(1)->value(), 51);
    EXPECT_NE(mPage->mAdjustment[1], 0.0);
}

TEST_F(BeforeAfter, SaveResetAndTheQuestionKeepTheProfileAndTheDisplayInStep) {
    ShowTuneTab();
    // Moved and moved back: nothing to ask.
    Slider(1)->setValue(70);
    // Whether leaving asks depends on where the sliders stand compared with the saved state, not
    // on whether they were moved in between.
    Slider(1)->setValue(50);
    EXPECT_EQ(Leave(), QStringList());

    // Saved: the profile holds the tuning and the tuned table, and leaving asks nothing.
    mPage->Init(Globals::gGamma);
    Slider(0)->setValue(80);
    Slider(1)->setValue(60);
    // Kept before saving, so the profile's table can be compared with what the sliders had put on
    // the display.
    const std::vector<uint32_t> tuned = CurrentLUT();
    mPage->m_VireoTuneSave->click();
    EXPECT_EQ(mBoxes, QStringList({Tolva3_10_Strings::IDS_VireoTuneAdjustmentsSaved()}));
    EXPECT_TRUE(Tuned());
    EXPECT_EQ(Leave(), QStringList());
    // The profile's table is the tuned one, up to the profile's table precision.
    const std::vector<uint32_t> fromProfile = ProfileLUT();
    ASSERT_EQ(fromProfile.size(), tuned.size());
    for (size_t i = 0; i < tuned.size(); ++i)
        ASSERT_NEAR(double(fromProfile[i]), double(tuned[i]), 2.0) << "entry " << i;
    // A new page shows the saved positions.
    mPage->Init(Globals::gGamma);
    EXPECT_EQ(Slider(0)->value(), 80);
    EXPECT_EQ(Slider(1)->value(), 60);

    // Declined: the display shows the saved state again and the sliders stand where it was saved.
    Slider(0)->setValue(55);
    // Proves that the display has left the saved state; otherwise the comparison after declining
    // would pass without anything being restored.
    ASSERT_NE(CurrentLUT(), fromProfile);
    // The answer 2 declines to save. It is set back to 1 right after the question so that later
    // boxes get the usual answer.
    mBoxAnswer = 2;
    EXPECT_EQ(Leave(), QStringList({Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings11()}));
    mBoxAnswer = 1;
    // Equality is exact here, unlike the tolerance of 2 above, because both tables were loaded
    // from the same profile.
    EXPECT_EQ(CurrentLUT(), fromProfile);
    EXPECT_EQ(Slider(0)->value(), 80);
    // Declining settles the difference, so leaving a second time has nothing to ask.
    EXPECT_EQ(Leave(), QStringList());

    // A save that fails says so, shows no success and leaves the positions unsaved.
    CAL_BeforeAfter::SetTunerMaker([] { return std::make_unique<FailingWrites>(); });
    // Each change of the maker is followed by Init before the page is used again, both here and
    // after the maker is cleared below.
    mPage->Init(Globals::gGamma);
    Slider(0)->setValue(70);
    mPage->m_VireoTuneSave->click();
    ASSERT_EQ(mBoxes.size(), 1);
    EXPECT_TRUE(mBoxes[0].contains(QStringLiteral("disk full"))) << mBoxes[0].toStdString();
    EXPECT_FALSE(mBoxes.contains(Tolva3_10_Strings::IDS_VireoTuneAdjustmentsSaved()));
    mBoxAnswer = 2;
    // The failed save must not count as saved: the slider is at 70 and the profile still has 80,
    // so the question comes.
    EXPECT_EQ(Leave(), QStringList({Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings11()}));
    mBoxAnswer = 1;
    CAL_BeforeAfter::SetTunerMaker({});

    // Reset: neutral sliders, no tuning in the profile, the display back on the untuned calibration, no question.
    mPage->Init(Globals::gGamma);
    // The last call of Leave left its question in the list, which would make the check for an
    // empty list fail.
    mBoxes.clear();
    mPage->m_VireoTuneReset->click();
    EXPECT_EQ(mBoxes, QStringList());
    // Reset takes the tuning out of the profile by itself; no save follows it.
    EXPECT_FALSE(Tuned());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Slider(i)->value(), CAL_BeforeAfter::kNeutralSliders[i]);
    EXPECT_EQ(CurrentLUT(), mUntuned);
    EXPECT_EQ(Leave(), QStringList());
    // Resetting an untuned display changes nothing in its profile.
    const QByteArray untunedBytes = [&] {
        QFile file(mProfilePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    mPage->Init(Globals::gGamma);
    mPage->m_VireoTuneReset->click();
    QFile file(mProfilePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), untunedBytes);
    EXPECT_EQ(CurrentLUT(), mUntuned);
}

// What the display holds, read from the display system, is its profile's video-card gamma entry for entry whenever
// the values are neutral: on opening the page with no tuning saved, after the sliders are reset or set back to
// their centres by hand, across the uncalibrated view, after the page is left and with a tuning saved at neutral
// values. A saved tuning that moves a value is shown as saved. Opening and leaving the page keeps the profile's
// tuning record as it was.
TEST_F(BeforeAfter, WithNeutralValuesTheDisplayHoldsItsProfilesVcgtOnThePageAndAfterIt) {
    const uint32_t id = Globals::gGamma->GetMonitorHandle();
    const std::vector<float> calibration = PagesWorld::ProfileVcgtOf(id);
    // With equal sizes the display's table and the profile's can be compared entry for entry
    // without any resampling.
    ASSERT_EQ(calibration.size(), PagesWorld::LUTOf(id).size()) << "a vcgt of the display's own size";
    // A profile without the tag gives an empty record, so a missing record can be compared like
    // any other.
    const auto record = [&] { return colormgmt::ReadRawTagFromFile(mProfilePath, "QV01").value_or(QByteArray()); };
    // Brightness goes to 100, the top of its range, and the other three go to 50.
    const auto centre = [&] {
        for (size_t i = 0; i < 4; ++i)
            Slider(i)->setValue(int(CAL_BeforeAfter::kNeutralSliders[i]));
    };
    // The steps form one sequence on one page and profile, and each starts from the state the
    // previous one left. Their order therefore matters: the last step, for instance, resets the
    // tuning that the step before it saved.
    const struct {
        const char* what;
        std::function<void()> step;
        bool neutral; // the calibration itself is shown
    } steps[] = {
        {"the page opened with no tuning saved", [&] { mPage->Init(Globals::gGamma); }, true},
        {"the sliders moved, then reset",
         [&] {
             ShowTuneTab();
             Slider(0)->setValue(70);
             Slider(2)->setValue(80);
             mPage->m_VireoTuneReset->click();
         },
         true},
        {"the sliders moved, then set back to their centres by hand",
         [&] {
             Slider(1)->setValue(20);
             Slider(2)->setValue(10);
             Slider(3)->setValue(90);
             Slider(0)->setValue(60);
             centre();
         },
         true},
        {"the uncalibrated view and back",
         [&] {
             // The first click puts the linear table on the display, so the second has to load the
             // calibration again for the check to hold.
             mPage->m_VireoTuneSwitch->click();
             mPage->m_VireoTuneSwitch->click();
         },
         true},
        {"the page left", [&] { EXPECT_EQ(Leave(), QStringList()); }, true},
        {"a tuning saved at neutral values, the page opened and left again",
         [&] {
             // The page was left in the step before, so it has to be initialised again before it
             // can save.
             mPage->Init(Globals::gGamma);
             mPage->m_VireoTuneSave->click();
             // Saving at neutral values still writes a tuning: the profile counts as tuned
             // although its table equals the plain calibration.
             ASSERT_TRUE(Tuned());
             const QByteArray saved = record();
             mPage->Init(Globals::gGamma);
             EXPECT_EQ(Leave(), QStringList());
             EXPECT_EQ(record(), saved);
         },
         true},
        {"a tuning that moves values saved, the page opened and left again",
         [&] {
             mPage->Init(Globals::gGamma);
             Slider(0)->setValue(80);
             Slider(1)->setValue(65);
             mPage->m_VireoTuneSave->click();
             const QByteArray saved = record();
             mPage->Init(Globals::gGamma);
             // Shows that the saved tuning was read back, so the unchanged record below comes from
             // a page that had really loaded it.
             EXPECT_EQ(Slider(0)->value(), 80);
             EXPECT_EQ(Leave(), QStringList());
             EXPECT_EQ(record(), saved);
         },
         false},
        {"that tuning reset",
         [&] {
             mPage->Init(Globals::gGamma);
             mPage->m_VireoTuneReset->click();
         },
         true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        // A fatal assertion inside a step only leaves that step's lambda, so the loop has to stop
        // here before it checks a half-finished state.
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<float> held = PagesWorld::LUTOf(id);
        // This holds in every step, tuned or not, because saving a tuning changes the profile's
        // own table as well.
        EXPECT_EQ(held, PagesWorld::ProfileVcgtOf(id));
        // Compares with the calibration read at the start. For the one step that saves moved
        // values the two have to differ, which shows that the tuning reached the display.
        EXPECT_EQ(held == calibration, s.neutral);
    }
}

TEST_F(BeforeAfter, AProfileOfAnotherMakerIsNotWrittenAndTheQuestionComesAgain) {
    // The same profile without this system's mark.
    ICCSupport::ProfileHandle profile;
    ASSERT_EQ(ICCSupport::ICC_OpenMonitorProfile(Globals::gGamma->GetMonitorHandle(), profile), 0);
    ASSERT_EQ(ICCSupport::ICC_DeleteTag(profile, uint32_t(ICCSupport::GetTagSig(QStringLiteral("TCPt")))), 0);
    // The deletion is made on the open profile and is written to the file by this update, so it
    // has to come before the close.
    ASSERT_EQ(ICCSupport::ICC_UpdateProfile(profile), 0);
    ICCSupport::ICC_CloseProfile(profile);
    QFile file(mProfilePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The reference is read after the mark was removed, so any later difference comes from the
    // page.
    const QByteArray bytes = file.readAll();
    file.close();

    // SetUp initialised the page while the mark was still there; this makes it work with the
    // profile as it is now.
    mPage->Init(Globals::gGamma);
    ShowTuneTab();
    Slider(0)->setValue(75);
    mPage->m_VireoTuneSave->click();
    // The refusal arrives in mErrors and not in mBoxes, so the empty mBoxes below shows that no
    // success was reported.
    EXPECT_EQ(mErrors, QStringList({Tolva3_10_Strings::IDS_VireoTuneNotOurProfile()}));
    EXPECT_EQ(mBoxes, QStringList());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    file.close();
    mBoxAnswer = 2;
    // The slider is still at 75 and nothing was saved, so leaving asks even though the save had
    // been tried and refused.
    EXPECT_EQ(Leave(), QStringList({Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings11()}));
}

TEST_F(BeforeAfter, ADisplayWhoseCalibrationCannotBeReadIsNotTuned) {
    // The profile's calibration table cut short: nothing to tune from.
    ICCSupport::ProfileHandle profile;
    ASSERT_EQ(ICCSupport::ICC_OpenMonitorProfile(Globals::gGamma->GetMonitorHandle(), profile), 0);
    const uint32_t vcgt = uint32_t(ICCSupport::GetTagSig(QStringLiteral("vcgt")));
    const std::array<uint8_t, 12> broken{'v', 'c', 'g', 't', 0, 0, 0, 0, 0, 0, 0, 0};
    // Both tags get the same cut-short data, so the page cannot take a calibration from one when
    // the other fails.
    for (const char* tag : {"QV00", "vcgt"})
        ASSERT_EQ(ICCSupport::ICC_SetTagData(profile, uint32_t(ICCSupport::GetTagSig(QLatin1String(tag))),
                                             uint32_t(broken.size()), broken),
                  0);
    ASSERT_TRUE(ICCSupport::ICC_TagExists(profile, vcgt));
    ASSERT_EQ(ICCSupport::ICC_UpdateProfile(profile), 0);
    ICCSupport::ICC_CloseProfile(profile);

    // The test's clock is installed before Init so that the wait before the message can be run by
    // advancing it instead of by real time.
    framework::SetClock(mClock);
    const std::vector<uint32_t> before = CurrentLUT();
    mPage->Init(Globals::gGamma);
    EXPECT_EQ(CurrentLUT(), before) << "nothing loaded";
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(Slider(i)->isEnabled());
    EXPECT_FALSE(mPage->m_VireoTuneSave->isEnabled());
    // The tune tab says why, once.
    ShowTuneTab();
    // Going to the proof tab and back shows the tune tab twice, yet only one box may follow.
    mPage->VireoProofButton->click();
    ShowTuneTab();
    // The message comes with a delay. Advancing the clock makes it due and processing the events
    // delivers it.
    mClock->Advance(300);
    QCoreApplication::processEvents();
    ASSERT_EQ(mBoxes.size(), 1);
    EXPECT_FALSE(mBoxes[0].isEmpty());
    // A key over a slider changes nothing either.
    QCursor::setPos(mPage->mapToGlobal(QPoint(864, 366)));
    // The pointer is over the centre of the gamma slider, where a right arrow would give 51 if the
    // slider were enabled.
    mPage->Event_KeyDown(QString(QChar(29)));
    EXPECT_EQ(Slider(1)->value(), 50);
    EXPECT_EQ(CurrentLUT(), before);
}

TEST_F(BeforeAfter, TheViewSwitchesThereAndBackToTheSameTuning) {
    ShowTuneTab();
    Slider(1)->setValue(35);
    Slider(2)->setValue(70);
    const std::vector<uint32_t> tuned = CurrentLUT();
    const std::vector<double> adjustment = mPage->mAdjustment;
    mPage->m_VireoTuneSwitch->click();
    EXPECT_FALSE(mPage->mAfterCalibration);
    // The uncalibrated view shows neutral positions while the page keeps the tuned ones, 35 and
    // 70, for the way back.
    EXPECT_EQ(Slider(1)->value(), 50);
    const std::vector<uint32_t> linear = CurrentLUT();
    // Each channel counts up from 0 to its last index. With 256 entries per channel, entry 300 is
    // entry 300 - 256 = 44 of the second channel and has to hold 44.
    for (size_t i = 0; i < linear.size(); ++i)
        ASSERT_EQ(linear[i], i % (linear.size() / 3)) << "a linear table, entry " << i;
    mPage->m_VireoTuneSwitch->click();
    EXPECT_TRUE(mPage->mAfterCalibration);
    EXPECT_EQ(Slider(1)->value(), 35);
    EXPECT_EQ(Slider(2)->value(), 70);
    // Exact equality: going there and back must not recompute the adjustments to slightly
    // different values.
    EXPECT_EQ(mPage->mAdjustment, adjustment);
    EXPECT_EQ(CurrentLUT(), tuned);

    // Save in the uncalibrated view (the button is off there, not its handler) goes back to the calibrated view
    // first and saves the tuning shown there.
    mPage->m_VireoTuneSwitch->click();
    EXPECT_FALSE(mPage->m_VireoTuneSave->isEnabled());
    // Called directly because a click on a disabled button does nothing.
    mPage->m_VireoTuneSave_Action();
    EXPECT_TRUE(mPage->mAfterCalibration);
    EXPECT_EQ(mBoxes, QStringList({Tolva3_10_Strings::IDS_VireoTuneAdjustmentsSaved()}));
    // Both variables start at neutral values that differ from the expected result, so a load that
    // filled in nothing would fail the comparison.
    std::vector<int64_t> saved = VireoTune::DefaultSliderValues();
    std::vector<double> values = VireoTune::NeutralAdjustments();
    ASSERT_TRUE(mPage->mTuner->TuneValuesLoad(*Globals::gGamma, saved, values));
    // Sliders 0 and 3 were never moved and are saved at their neutral 100 and 50. Had the
    // positions shown in the uncalibrated view been saved, 35 and 70 would both be 50.
    EXPECT_EQ(saved, (std::vector<int64_t>{100, 35, 70, 50}));
    // Leaving in the uncalibrated view puts the calibrated view back before anything is asked.
    mPage->m_VireoTuneSwitch->click();
    // The save above already holds this tuning, so no question comes once the calibrated view is
    // back.
    EXPECT_EQ(Leave(), QStringList());
    EXPECT_TRUE(mPage->mAfterCalibration);
}

TEST_F(BeforeAfter, NextAndBackStepThroughTheMatchingImages) {
    WizardSheet::mTrack = eTrack::Matching;
    PageState::CAL_BeforeAfter::mInitialTab = 1;
    PageState::TGT_Consona::mProofImage = 21;
    // The page reads the track, the tab and the image index when it becomes active, so all three
    // are set before this call.
    mPage->OnSetActive();
    EXPECT_EQ(mPage->m_TabPanel->currentIndex(), 1);
    EXPECT_FALSE(mPage->VireoProofButton->isVisibleTo(mPage.get()));
    // The tune tab is the current one here, so this button is not merely covered by the other tab
    // but hidden itself.
    EXPECT_FALSE(mPage->m_VireoTuneSwitch->isVisibleTo(mPage.get()));
    EXPECT_FALSE(mPage->OpenCustomButton->isVisibleTo(mPage.get()));
    EXPECT_EQ(mPage->BeforeYouBegin->text(), BrindleStrings2::IDS_CAL_BeforeAfter3());
    struct Step {
        int64_t button;
        bool handled;
        int64_t image, track, shown; // afterwards
    };
    // On the matching track the page steps through images 21 to 24. Next from 24 raises the index
    // to 25, ends the track and shows image 0, but still counts as handled, so the wizard stays on
    // this page.
    const Step steps[] = {
        {Enums::ButtonClickType::Next, true, 22, eTrack::Matching, 22},
        {Enums::ButtonClickType::Next, true, 23, eTrack::Matching, 23},
        {Enums::ButtonClickType::Back, true, 22, eTrack::Matching, 22},
        {Enums::ButtonClickType::Next, true, 23, eTrack::Matching, 23},
        {Enums::ButtonClickType::Next, true, 24, eTrack::Matching, 24},
        {Enums::ButtonClickType::Next, true, 25, eTrack::Normal, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.image);
        bool handled = false;
        // The page sets handled to true when it used the click itself; false leaves the click to
        // the wizard.
        mPage->OnButtonClick(handled, step.button);
        EXPECT_EQ(handled, step.handled);
        EXPECT_EQ(PageState::TGT_Consona::mProofImage, step.image);
        EXPECT_EQ(WizardSheet::mTrack, step.track);
        EXPECT_EQ(mPage->fImageIndex, step.shown);
    }
    // Off the track the tune buttons are back and the proof tab is shown.
    EXPECT_TRUE(mPage->VireoProofButton->isVisibleTo(mPage.get()));
    // The proof tab is in front now, so isVisibleTo would be false for a control on the tune tab.
    // isHidden asks only about the button itself.
    EXPECT_FALSE(mPage->m_VireoTuneSwitch->isHidden());
    EXPECT_EQ(mPage->m_TabPanel->currentIndex(), 0);

    // From 21, Back leaves the page with the index lowered.
    WizardSheet::mTrack = eTrack::Matching;
    PageState::TGT_Consona::mProofImage = 21;
    // The steps above ended the track, so the page has to be activated again to return to
    // matching.
    mPage->OnSetActive();
    bool handled = false;
    mPage->OnButtonClick(handled, Enums::ButtonClickType::Back);
    EXPECT_FALSE(handled);
    EXPECT_EQ(PageState::TGT_Consona::mProofImage, 20);
}

} // namespace
