// The display-matching track: its shared checks on the chosen displays, the choice page, the common target of the
// settings page with the rules of its luminance field, and the forms of the track's three pages.
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/matching/CAL_MeasureBrightness.h"
#include "calibrator/pages/matching/MatchingTrack.h"
#include "calibrator/pages/matching/TGT_Consona.h"
#include "calibrator/pages/matching/TGT_ConsonaSettings.h"
#include "calibrator/pages/matching/UsableMaximum.h"
#include "calibrator/pages/target/TGT_AmbientMeasurement.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesFixture.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageContext.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

namespace ws = Enums::eWS;
namespace state = PageState::TGT_Consona;

class MatchingTrack : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        Pages::RegisterMatchingPages();
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mErrors << dialog.msg->text();
            dialog.PB_OK_Action();
        });
        TGT_AmbientMeasurement::ResetResults();
    }
    void TearDown() override {
        DisplayErrorDial::SetShowHook({});
        TGT_AmbientMeasurement::ResetResults();
        WizardSheet::ResetPageMakers();
        PagesFixture::TearDown();
    }
    // That many displays, named "Screen 1", "Screen 2"... in their records, each with a measured maximum when given.
    void Displays(int count, const std::vector<double>& maxima = {}) {
        StartDisplays(count);
        for (int i = 0; i < count; ++i) {
            Lutrix* display = Display(i).get();
            DisplayInfo::SetValue(display, QStringLiteral("DisplayNameUser"), QStringLiteral("Screen %1").arg(i + 1));
            if (size_t(i) < maxima.size())
                display->SetCorrectedWhite({0.95 * maxima[size_t(i)], maxima[size_t(i)], 1.09 * maxima[size_t(i)]});
        }
    }
    static std::shared_ptr<Lutrix> Display(int64_t index) { return Globals::gGammaTracker->GetGammaObject(index); }
    static void MakeCurrent(int64_t index) {
        Globals::gGammaTracker->SetCurrentGammaObject(index);
        Globals::gGamma = Globals::gGammaTracker->GetCurrentGammaObject();
    }
    bool NextEnabled() const { return mWindow->NextButton()->isEnabled(); }

    QStringList mErrors;
};

// The check the route asks and the reset of the choice page look at the chosen displays of the list only, take
// exactly -1 for the marker and hand the current display back.
TEST_F(MatchingTrack, NecessityAndResetTouchTheChosenListedDisplaysOnly) {
    struct Case {
        const char* what;
        std::vector<bool> chosen;
        std::vector<double> y; // corrected white Y of displays 0..2
        bool necessary;
    };
    const Case cases[] = {
        {"none chosen", {}, {-1, -1, -1}, false},
        {"0 and 2 chosen, 2 unmeasured", {true, false, true}, {120, -1, -1}, true},
        {"only exactly -1 is the marker", {true, true, true}, {-0.999, 0, 80}, false},
        {"a ticked row past the list", {false, false, false, true, true, true}, {50, 60, 70}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Displays(3);
        for (int i = 0; i < 3; ++i)
            Display(i)->SetCorrectedWhite({11.0 + i, c.y[size_t(i)], 13.0 + i});
        state::mMatchMonitor = c.chosen;
        MakeCurrent(1);
        const std::shared_ptr<Lutrix> current = Globals::gGamma;
        EXPECT_EQ(Utils::isBrightnessMeasurementNecessary(PageContext{&DisplaySession::Program()}), c.necessary);
        EXPECT_EQ(Globals::gGamma, current);
        EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaIndex(), 1);

        Utils::ResetCorrectedBrightness(PageContext{&DisplaySession::Program()});
        EXPECT_EQ(Globals::gGamma, current);
        for (int i = 0; i < 3; ++i) {
            XYZColor white;
            Display(i)->GetCorrectedWhite(white);
            EXPECT_EQ(white.X, 11.0 + i);
            EXPECT_EQ(white.Z, 13.0 + i);
            EXPECT_EQ(white.Y, state::IsChosen(i) ? -1.0 : c.y[size_t(i)]) << "display " << i;
        }
        const bool listedChosen = state::IsChosen(0) || state::IsChosen(1) || state::IsChosen(2);
        EXPECT_EQ(Utils::isBrightnessMeasurementNecessary(PageContext{&DisplaySession::Program()}), listedChosen)
            << "after the reset";
    }
}

// The choice page offers one row per display, keeps the ticks between visits, enables Next while a shown row is
// ticked, empties the other displays' field at each change of the match type, and leaving it stores the choice
// and marks the chosen displays unmeasured. Back ends the track.
TEST_F(MatchingTrack, ChoicePageStoresTheChosenDisplaysAndTheOtherComputersLuminance) {
    Displays(3, {200, 150, 180});
    Open();
    Go(ws::TGT_Consona);
    auto* page = qobject_cast<TGT_Consona*>(Sheet()->CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(WizardSheet::mTrack, eTrack::Matching);
    EXPECT_EQ(state::mProofImage, 21);
    for (int i = 0; i < TGT_Consona::kRows; ++i) {
        EXPECT_EQ(page->Selected[size_t(i)]->isVisibleTo(page), i < 3) << i;
        EXPECT_EQ(page->Name[size_t(i)]->text(), i < 3 ? QStringLiteral("Screen %1").arg(i + 1) : QString()) << i;
    }
    EXPECT_TRUE(NextEnabled());
    // A click on a name flips its box; no box ticked disables Next.
    for (int i : {0, 1, 2})
        QTest::mouseClick(page->Name[size_t(i)], Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_FALSE(page->Selected[0]->isChecked());
    EXPECT_FALSE(NextEnabled());
    page->Selected[2]->click();
    EXPECT_TRUE(NextEnabled());
    page->Selected[0]->click();

    // The second match type shows the field; switching away and back empties it.
    EXPECT_FALSE(page->RectangleLowestBrightness->isVisibleTo(page));
    QTest::mouseClick(page->Title111, Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_TRUE(page->MatchType[1]->isChecked());
    EXPECT_FALSE(page->MatchType[0]->isChecked());
    EXPECT_EQ(state::mMatchType, 2);
    EXPECT_TRUE(page->RectangleLowestBrightness->isVisibleTo(page));
    // Nothing typed is dropped: a text that is not a number the field takes is refused in words and keeps the page
    // (dropping the letter would make 85.57 of it, the leading digits 85).
    QTest::keyClicks(page->m_LuminanceTargetValue, QStringLiteral("85.5x7"));
    EXPECT_EQ(page->m_LuminanceTargetValue->text(), QStringLiteral("85.5x7"));
    mErrors.clear();
    EXPECT_FALSE(page->OnKillActive());
    ASSERT_EQ(mErrors.size(), 1);
    EXPECT_TRUE(mErrors[0].contains(QStringLiteral("\"85.5x7\""))) << mErrors[0].toStdString();
    // Under the lowest luminance a target holds, the settings page could take no common luminance: refused here.
    page->m_LuminanceTargetValue->setText(QStringLiteral("1.9"));
    mErrors.clear();
    EXPECT_FALSE(page->OnKillActive());
    EXPECT_EQ(mErrors, QStringList{Matching::LuminanceRefused()});
    page->MatchType[0]->click();
    page->MatchType[1]->click();
    EXPECT_EQ(page->m_LuminanceTargetValue->text(), QString());
    QTest::keyClicks(page->m_LuminanceTargetValue, QStringLiteral("85.5"));

    mBoxes.clear();
    MakeCurrent(1);
    ASSERT_TRUE(page->OnKillActive());
    EXPECT_EQ(state::mOtherLuminance, 85);
    // The hidden rows keep their ticks; they stand for no display, and every reader stops at the list's end.
    EXPECT_EQ(state::mMatchMonitor, std::vector<bool>({true, false, true, true, true, true}));
    EXPECT_EQ(Display(0)->GetCorrectedWhiteLuminance(), -1.0);
    EXPECT_EQ(Display(1)->GetCorrectedWhiteLuminance(), 150.0);
    EXPECT_EQ(Display(2)->GetCorrectedWhiteLuminance(), -1.0);
    EXPECT_EQ(Globals::gGamma, Display(1));
    // The box comes a moment after the page has left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mBoxes.isEmpty(); }, 60000));
    EXPECT_EQ(mBoxes, QStringList({"First we will measure the maximum brightness that each monitor is capable of "
                                   "producing."}));

    // Again: the first match type with the field hidden, the ticks as left.
    page->OnSetActive();
    EXPECT_TRUE(page->MatchType[0]->isChecked());
    EXPECT_FALSE(page->RectangleLowestBrightness->isVisibleTo(page));
    EXPECT_FALSE(page->Selected[1]->isChecked());
    page->Selected[0]->click();
    page->Selected[2]->click();
    EXPECT_FALSE(NextEnabled());
    ASSERT_TRUE(Sheet()->Back());
    EXPECT_EQ(WizardSheet::mTrack, eTrack::Normal);
    EXPECT_TRUE(NextEnabled());
}

// The other computers' lowest luminance: empty or 0 is none; a number under a target's lowest white luminance or a
// text the field does not take is refused.
TEST(MatchingTrackRules, OtherComputersLuminanceRefusal) {
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"", false},  {"0", false},    {"0.9", false},   {"1", true},   {"1.9", true},
                 {"2", false}, {"85.5", false}, {"999.9", false}, {"15x", true}, {"1505", true}};
    for (const auto& c : cases)
        EXPECT_EQ(!Matching::OtherLuminanceRefusal(QLatin1String(c.typed)).isEmpty(), c.refused) << c.typed;
}

// With more than six displays the track offers the first six and says so; no reader goes past them.
TEST_F(MatchingTrack, SevenDisplaysOfferTheFirstSix) {
    Displays(7);
    for (int i = 0; i < 7; ++i)
        Display(i)->SetCorrectedWhite({1, 100.0 + i, 1});
    Open();
    mBoxes.clear();
    Go(ws::TGT_Consona);
    auto* page = qobject_cast<TGT_Consona*>(Sheet()->CurrentPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mBoxes.isEmpty(); }, 60000));
    EXPECT_EQ(mBoxes, QStringList({Matching::FirstDisplaysOnly()}));
    EXPECT_EQ(page->Name[5]->text(), QStringLiteral("Screen 6"));
    ASSERT_TRUE(page->OnKillActive());
    EXPECT_EQ(state::mMatchMonitor.size(), 6u);
    EXPECT_EQ(Display(6)->GetCorrectedWhiteLuminance(), 106.0);
    Display(5)->SetCorrectedWhite({1, 95, 1});
    for (int i = 0; i < 5; ++i)
        Display(i)->SetCorrectedWhite({1, 100.0 + i, 1});
    EXPECT_FALSE(Utils::isBrightnessMeasurementNecessary(PageContext{&DisplaySession::Program()}));

    // Six chosen displays and the other computers' row make seven rows, all inside the list.
    state::mOtherLuminance = 90;
    TGT_ConsonaSettings settings{PageContext{&DisplaySession::Program()}};
    settings.OnSetActive();
    EXPECT_EQ(settings.Name[6]->text(), QStringLiteral("Other Displays:"));
    EXPECT_EQ(settings.Brightness[6]->text(), QStringLiteral("90 candelas"));
    EXPECT_LE(PageControls::OnPage(settings.Name[6], &settings).bottom(),
              PageControls::OnPage(settings.Rectangle1, &settings).bottom());
    EXPECT_EQ(settings.m_LuminanceTargetValue->text(), QStringLiteral("90"));
}

// The settings page lists each chosen display with the whole candelas of its maximum and the other displays' row,
// and proposes the lowest of them (a measured maximum less its margin, the typed row as typed), or the room-light
// recommendation when that is lower.
TEST_F(MatchingTrack, SettingsPageProposesTheLowestMaximumOrTheRecommendation) {
    struct Case {
        const char* what;
        std::vector<bool> chosen;
        int64_t others;
        int64_t recommendation;
        QStringList rows; // name and value of each row in use
        QString proposal;
    };
    const Case cases[] = {
        {"recommendation above",
         {true, true, false},
         0,
         200,
         {"Screen 1:", "243 candelas", "Screen 2:", "180 candelas"},
         "178"},
        {"recommendation below",
         {true, true, false},
         0,
         120,
         {"Screen 1:", "243 candelas", "Screen 2:", "180 candelas"},
         "120"},
        {"no room-light measurement",
         {true, true, false},
         0,
         0,
         {"Screen 1:", "243 candelas", "Screen 2:", "180 candelas"},
         "178"},
        {"other displays lowest",
         {true, false, true},
         150,
         0,
         {"Screen 1:", "243 candelas", "Screen 3:", "310 candelas", "Other Displays:", "150 candelas"},
         "150"},
        {"other displays just above a measured one",
         {false, true, false},
         179,
         0,
         {"Screen 2:", "180 candelas", "Other Displays:", "179 candelas"},
         "178"},
        {"none listed", {}, 0, 200, {}, "200"},
        {"none listed, no recommendation", {}, 0, 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Displays(3, {243.7, 180.2, 310.9});
        state::mMatchMonitor = c.chosen;
        state::mOtherLuminance = c.others;
        TGT_AmbientMeasurement::gWhiteLevelRecommendation = c.recommendation;
        TGT_ConsonaSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        QStringList rows;
        for (int r = 0; r < TGT_ConsonaSettings::kRows; ++r)
            if (!page.Name[size_t(r)]->text().isEmpty())
                rows << page.Name[size_t(r)]->text() << page.Brightness[size_t(r)]->text();
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(page.m_LuminanceTargetValue->text(), c.proposal);
        if (rows.size() >= 4) {
            EXPECT_EQ(PageControls::OnPage(page.Name[1], &page).top(), 238);
        }
    }
}

// The common luminance field: a number is capped to the lowest maximum (less its margin) and cut to whole candelas;
// what gives no luminance of at least 1 cd/m2 is refused with a message, keeps the page and changes no display.
TEST_F(MatchingTrack, CommonLuminanceFieldRules) {
    struct Case {
        const char* typed;
        std::optional<int64_t> set;
        bool named = false;     // refused as no number the field takes, the text named in the words
        bool unreached = false; // refused as above every display's maximum, that maximum named
    };
    // Measured 243.7 and 180.2 (the lowest usable 178); a target's white luminance is at least 2 cd/m2.
    const Case cases[] = {{"150.5", 150},
                          {"150,5", 150},
                          {"240", 178},
                          {"243", 178},
                          {"180", 178},
                          {"178", 178},
                          {"2", 2},
                          {"1.9", {}},
                          {"1", {}},
                          {"0.9", {}},
                          {"0", {}},
                          {"0.0", {}},
                          {"", {}},
                          {".", {}, true},
                          {"abc", {}, true},
                          {"15x", {}, true},
                          {" 95", 95},
                          {"1.5.0", {}, true},
                          {"1505", {}, true},
                          {"243.1", {}, false, true},
                          {"999", {}, false, true},
                          {"999.9", {}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Displays(3, {243.7, 180.2, 310.9});
        state::mMatchMonitor = {true, true, false};
        MakeCurrent(0);
        Globals::gGamma->SetTargetGamma(2.4);
        Globals::gGamma->SetCurveName(QStringLiteral("MyCurve.crv"));
        Globals::gGamma->SetTargetWhitePoint(int64_t(5800));
        for (int i = 1; i < 3; ++i)
            Display(i)->SetTargetGamma(1.8);
        TGT_ConsonaSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        mErrors.clear();
        page.m_LuminanceTargetValue->setText(QLatin1String(c.typed));
        EXPECT_EQ(page.OnKillActive(), c.set.has_value());
        if (c.set) {
            EXPECT_EQ(mErrors, QStringList());
        } else if (c.unreached) {
            const QString typed = QLocale().toString(QString::fromLatin1(c.typed).toDouble());
            EXPECT_EQ(mErrors, QStringList({QStringLiteral("No display reaches %1 candelas: the brightest one measured "
                                                           "gives 243 candelas. Please enter a target brightness of 2 "
                                                           "to 243 candelas.")
                                                .arg(typed)}));
        } else if (!c.named) {
            EXPECT_EQ(mErrors,
                      QStringList({QStringLiteral("Please enter a target brightness of at least 2 candelas.")}));
        } else {
            ASSERT_EQ(mErrors.size(), 1);
            EXPECT_TRUE(mErrors[0].startsWith(QStringLiteral("\"%1\"").arg(QLatin1String(c.typed))))
                << mErrors[0].toStdString();
            EXPECT_TRUE(mErrors[0].endsWith(Matching::LuminanceRefused())) << mErrors[0].toStdString();
        }
        EXPECT_EQ(page.m_ListGamma->isHidden(), c.set.has_value());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const bool copied = c.set && i < 2;
            EXPECT_EQ(Display(i)->GetTargetGamma(), i == 0 ? 2.4 : copied ? 2.4 : 1.8);
            if (!copied)
                continue;
            EXPECT_EQ(Display(i)->GetTargetWhiteLuminance(), double(*c.set));
            EXPECT_EQ(Display(i)->mLuminanceMode, 1);
            EXPECT_EQ(Display(i)->GetTargetKelvin(), 5800);
            EXPECT_EQ(Display(i)->GetCurveName(), QStringLiteral("MyCurve"));
            EXPECT_EQ(Display(i)->GetTargetName(), QStringLiteral("Untitled.tgt"));
        }
    }
}

// The common target gives each chosen display the gray balance its display type gives it on the main road, in the
// program mode; a gray balance the display already has stays, a display whose type was never chosen gets a flat
// panel's, and an unchosen display is not touched.
TEST_F(MatchingTrack, CommonTargetGivesEachDisplayTheGrayBalanceOfItsType) {
    using lutrix::GrayBalance;
    using lutrix::MonitorType;
    struct Case {
        MonitorType type;
        GrayBalance held;
        int64_t mode;
        GrayBalance matched;
    };
    const Case cases[] = {
        {MonitorType::LCD, GrayBalance::Off, 2, GrayBalance::Balanced},
        {MonitorType::LCD, GrayBalance::Off, 0, GrayBalance::Balanced},
        {MonitorType::Laptop, GrayBalance::Off, 1, GrayBalance::Balanced},
        {MonitorType::CRT, GrayBalance::Off, 2, GrayBalance::Off},
        {MonitorType::Projector, GrayBalance::Off, 2, GrayBalance::Off},
        {MonitorType::None, GrayBalance::Off, 2, GrayBalance::Balanced},
        {MonitorType::None, GrayBalance::Off, 0, GrayBalance::Balanced},
        {MonitorType::None, GrayBalance::Iterative, 2, GrayBalance::Iterative},
        {MonitorType::LCD, GrayBalance::Iterative, 2, GrayBalance::Iterative},
        {MonitorType::CRT, GrayBalance::Balanced, 2, GrayBalance::Balanced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << lutrix::Number(c.type) << ", held " << lutrix::Number(c.held)
                                        << ", mode " << c.mode);
        Displays(3, {243.7, 180.2, 310.9});
        PagesWorld::SetMode(c.mode);
        state::mMatchMonitor = {true, false, true};
        for (int i = 0; i < 3; ++i)
            Display(i)->SetMonitorType(MonitorType::LCD);
        Display(2)->SetMonitorType(c.type);
        Display(2)->mGrayBalanced = lutrix::Number(c.held);
        MakeCurrent(0);
        TGT_ConsonaSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        ASSERT_TRUE(page.OnKillActive());
        EXPECT_EQ(Display(0)->mGrayBalanced, lutrix::Number(GrayBalance::Balanced));
        EXPECT_EQ(Display(1)->mGrayBalanced, lutrix::Number(GrayBalance::Off)) << "an unchosen display";
        EXPECT_EQ(Display(2)->mGrayBalanced, lutrix::Number(c.matched));
    }
}

TEST_F(MatchingTrack, FormsAsDesigned) {
    Displays(1);
    const QColor white(0xFF, 0xFE, 0xFE);
    {
        TGT_Consona page{PageContext{&DisplaySession::Program()}};
        ExpectLayout(
            &page,
            {{"ScreenTitle", -1, {174, 81, 796, 28}, "Consona\u2122", 20, white},
             {"Rect", {172, 169, 800, 450}},
             {"RectangleMessages", {172, 279, 726, 190}},
             {"Title1", -1, {196, 279, 680, 24}, "Select Displays For Matching", 16},
             {"Name", 0, {226, 308, 650, 24}},
             {"Name", 3, {225, 383, 651, 24}},
             {"Name", 5, {226, 433, 650, 24}},
             {"Selected", 0, {196, 304, 18, 25}},
             {"Selected", 5, {196, 429, 18, 25}},
             {"RectangleLowestBrightness", {236, 471, 723, 50}},
             {"m_LuminanceTargetValue", {820, 485, 86, 22}},
             {"QuestionHelpLink", {916, 484, 24, 24}},
             {"StaticText1", -1, {257, 483, 546, 25}, "Enter the Lowest Brightness Value of all other displays", 16},
             {"Title11", -1, {226, 190, 650, 24}, "Match displays attached to just this computer", 16},
             {"Title111", -1, {226, 218, 650, 24}, "Match displays attached to this computer and other computers", 16},
             {"Line1", {174, 263, 795, 2}},
             {"HalcyraIcon", {691, 705, 195, 121}}});
        EXPECT_TRUE(page.MatchType[0]->isChecked());
        for (QCheckBox* box : page.Selected)
            EXPECT_TRUE(box->isChecked());
    }
    {
        CAL_MeasureBrightness page{PageContext{&DisplaySession::Program()}};
        ExpectLayout(
            &page,
            {{"ScreenTitle", -1, {174, 81, 798, 28}, "Measure Brightness", 20, white},
             {"BeforeYouBegin", -1, {182, 135, 790, 24}, "Place the Vireo on the display as shown", 16},
             {"Rectangle1", {171, 169, 500, 450}},
             {"Canvas2", {171, 169, 500, 450}},
             {"Message", -1, {227, 360, 388, 50}, "Place Vireo here", 16},
             {"MeasureButton", {172, 632, 191, 22}, "Measure"},
             {"Rectangle2", {672, 169, 300, 450}},
             {"Message1", -1, {684, 193, 276, 93}, "Set the Brightness Control to Maximum and then click Measure", 14},
             {"Message2", -1, {684, 365, 276, 24}, "Selected Display:", 14},
             {"RectangleMessages", {672, 401, 299, 218}},
             {"DisplayMessage", 0, {683, 401, 276, 24}},
             {"DisplayMessage", 5, {683, 526, 276, 24}}});
    }
    {
        TGT_ConsonaSettings page{PageContext{&DisplaySession::Program()}};
        ExpectLayout(&page, {{"ScreenTitle", -1, {174, 81, 797, 28}, "Consona - Settings", 20},
                             {"StaticText2", {182, 135, 810, 38}},
                             {"Rect", {171, 169, 450, 450}},
                             {"Title1", -1, {195, 178, 404, 24}, "Displays Selected for Matching", 16},
                             {"Rectangle1", {171, 207, 450, 159}},
                             {"Name", 0, {195, 214, 213, 24}},
                             {"Name", 5, {195, 338, 213, 24}},
                             {"Brightness", 0, {443, 214, 156, 24}},
                             {"Rectangle2", {171, 363, 450, 148}},
                             {"m_LuminanceTargetValue", {481, 409, 81, 22}},
                             {"StaticText1", {195, 404, 274, 90}},
                             {"StaticText3", -1, {195, 373, 404, 22}, "Target Brightness", 16},
                             {"RectangleGamma", {171, 506, 450, 58}},
                             {"StaticTextGamma", -1, {192, 523, 110, 24}, "Gamma", 16},
                             {"m_ListGamma", {314, 526, 248, 20}},
                             {"RectangleWhitePoint", {171, 561, 450, 58}},
                             {"StaticTextWhitePoint", -1, {192, 578, 110, 24}, "White Point", 16},
                             {"m_ListWhitePoint", {314, 581, 248, 20}},
                             {"HalcyraIcon", {691, 188, 195, 122}},
                             {"Line1", {620, 169, 2, 450}}});
    }
}

} // namespace

// A measured maximum is read at a white steered only to within a reading's noise of the target, so it can stand
// about 1 % above the brightest the display shows at the target white. The proposal stays at or below the dimmest
// display's real maximum for such readings, and a display that shows at least 1 cd/m2 still gets a proposal.
TEST_F(MatchingTrack, ProposalNeverAsksADisplayForMoreThanItShows) {
    struct Case {
        const char* what;
        std::vector<double> real; // what each display shows at most at the target white
        std::vector<double> read; // its measured maximum
        QString proposal;
    };
    const Case cases[] = {
        {"the dimmest read 1 % high", {231.8, 301.3}, {234.1, 300.2}, "231"},
        {"the dimmest read low, another high", {231.8, 233.2, 301.3}, {230.9, 235.5, 303.0}, "228"},
        {"a brighter display read low becomes the dimmest", {233.2, 231.8}, {230.1, 234.1}, "227"},
        {"one candela", {1.0}, {1.009}, "1"},
        {"below one candela", {0.8}, {0.8}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int count = int(c.read.size());
        Displays(count, c.read);
        state::mMatchMonitor = std::vector<bool>(size_t(count), true);
        state::mOtherLuminance = 0;
        TGT_ConsonaSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        const QString proposal = page.m_LuminanceTargetValue->text();
        EXPECT_EQ(proposal, c.proposal);
        if (!proposal.isEmpty()) {
            EXPECT_LE(proposal.toDouble(), *std::min_element(c.real.begin(), c.real.end()));
        }
    }
}

// The margin of a measured maximum: 1 % off, never below 1 cd/m2 for a maximum of at least 1, nothing usable from a
// maximum that is not a positive finite number.
TEST(MatchingLuminance, UsableMaximum) {
    struct Case {
        double measured;
        double usable;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {234.0, 231.66}, {100.0, 99.0}, {1.005, 1.0}, {1.0, 1.0},  {0.5, 0.495},
        {0.0, 0.0},      {-5.0, 0.0},   {inf, 0.0},   {-inf, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        EXPECT_NEAR(Matching::UsableMaximum(c.measured), c.usable, 1e-9);
    }
}
