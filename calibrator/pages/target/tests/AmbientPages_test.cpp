/*
 * Tests the room-light measurement and the analysis page that presents it, against a simulated
 * sensor. SetRoom sets the light, Perform takes a reading, LevelOf sorts it into a level, and
 * level and recommendations are published in static members of the measurement page. The analysis
 * page reads them in OnSetActive and, if the user accepts, makes them the display's target in
 * OnButtonClick. A measurement therefore has to come before the entry that is to show it.
 */
#include "calibrator/pages/target/TGT_AmbientAnalysis.h"
#include "calibrator/pages/target/TGT_AmbientMeasurement.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/controls/StaticTextEX.h"
#include "common/prefs/Hxu_Prefs.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>
#include <QRadioButton>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The published results are static and outlive the pages, so they are reset both before and after
// each test. Otherwise a test that expects no measurement would depend on the one run before it.
class AmbientPages : public TargetPagesFixture {
protected:
    void SetUp() override {
        TargetPagesFixture::SetUp();
        TGT_AmbientMeasurement::ResetResults();
    }
    void TearDown() override {
        TGT_AmbientMeasurement::ResetResults();
        TargetPagesFixture::TearDown();
    }
    // The room's light as the sensor reads it (Y = lux / pi), and a fault at the next ambient reading.
    static void SetRoom(double y, std::optional<simulation::InstrumentFault::Kind> fault = std::nullopt) {
        // The current world is copied, changed and set again as a whole, which keeps its other
        // settings. Old faults are cleared on each call, so SetRoom without a fault also ends an
        // earlier one. A y of 20 becomes about 62.8 lux.
        simulation::World world = simulation::World::Current();
        world.room.lux = y * std::numbers::pi;
        world.instrument.faults.clear();
        if (fault)
            world.instrument.faults.push_back({1, *fault, 4321});
        simulation::World::SetCurrent(world);
    }
    static QString UtilityLevel() { return Globals::gHxu_Prefs->GetValue(QStringLiteral("AmbientLevel")); }
};

TEST_F(AmbientPages, LevelsSortTheReadingAsTheTableSays) {
    // Each bound is the highest value of its level: 3 is still level 0, 3.0001 is level 1 and 66
    // is level 4. Readings below zero count as level 0 and those beyond 9999 stay in the last
    // level. NaN and both infinities give -1, the mark of an invalid reading.
    const std::vector<int64_t> bounds{3, 13, 30, 65, 9999};
    struct Case {
        double y;
        int64_t level;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : std::vector<Case>{{-5, 0},
                                           {0, 0},
                                           {3, 0},
                                           {3.0001, 1},
                                           {13, 1},
                                           {30, 2},
                                           {65, 3},
                                           {66, 4},
                                           {9999, 4},
                                           {20000, 4},
                                           {nan, -1},
                                           {inf, -1},
                                           {-inf, -1}}) {
        EXPECT_EQ(TGT_AmbientMeasurement::LevelOf(c.y, bounds), c.level) << c.y;
    }
    const QStringList names{"Very Low", "Moderately Low", "Medium", "High", "Very High", "Str5555", "Str5555"};
    // The last round passes -1 instead of 6, so the fallback text is checked on both sides of the
    // table: for 5, just past the last level, and for -1, the invalid level.
    for (int64_t i = 0; i < 7; ++i)
        EXPECT_EQ(TGT_AmbientMeasurement::GetStr5555(i == 6 ? -1 : i), names.at(i));
}

TEST_F(AmbientPages, MeasurementPublishesTheLevelAndItsRecommendations) {
    TGT_AmbientMeasurement page{PageContext{&DisplaySession::Program()}};
    struct Case {
        double y;
        int64_t level;
        int64_t white, luminance;
    };
    // Each reading lies inside a level: 2.5 is not above 3 and gives level 0, 20 lies between 13
    // and 30 and gives level 2. Levels 3 and 4 share one recommendation, 6500 and 200.
    for (const Case& c : std::vector<Case>{
             {2.5, 0, 5000, 90}, {10, 1, 5800, 120}, {20, 2, 6500, 180}, {50, 3, 6500, 200}, {500, 4, 6500, 200}}) {
        SCOPED_TRACE(c.y);
        SetRoom(c.y);
        // Perform returns 1 when the reading was taken and 2 when it failed. The results after it
        // mean something only for 1, so the test stops otherwise.
        ASSERT_EQ(page.Perform(), 1);
        EXPECT_EQ(TGT_AmbientMeasurement::gAmbientIndex, c.level);
        EXPECT_EQ(TGT_AmbientMeasurement::gAmbientText, TGT_AmbientMeasurement::GetStr5555(c.level));
        EXPECT_EQ(TGT_AmbientMeasurement::gWhitePointRecommendation, c.white);
        EXPECT_EQ(TGT_AmbientMeasurement::gWhiteLevelRecommendation, c.luminance);
        XYZColor stored;
        Globals::gGamma->GetAmbientLight(stored);
        // The light went through a multiplication by pi on its way into the simulation, so the
        // stored value is compared with a tolerance.
        EXPECT_NEAR(stored.Y, c.y, 1e-6);
    }
    EXPECT_EQ(TGT_AmbientMeasurement::gSelf, &page);
}

// A failed reading, or one that is not a number, fails the measurement and changes nothing: the page stays.
TEST_F(AmbientPages, FailedOrInvalidReadingsChangeNothing) {
    TGT_AmbientMeasurement page{PageContext{&DisplaySession::Program()}};
    // A good reading of 20 comes first and leaves level 2 with a luminance of 180. The failing
    // readings use 500, which would give level 4 and 200, so a result that slipped through would
    // be seen.
    SetRoom(20);
    ASSERT_EQ(page.Perform(), 1);
    for (const auto fault : {simulation::InstrumentFault::Kind::Fail, simulation::InstrumentFault::Kind::NaN}) {
        SCOPED_TRACE(static_cast<int>(fault));
        SetRoom(500, fault);
        EXPECT_EQ(page.Perform(), 2);
        // The fault applies to one reading and Perform has just used it. It is set again for the
        // reading that OnKillActive takes itself when the page is left.
        SetRoom(500, fault);
        EXPECT_FALSE(page.OnKillActive());
        EXPECT_EQ(TGT_AmbientMeasurement::gAmbientIndex, 2);
        EXPECT_EQ(TGT_AmbientMeasurement::gWhiteLevelRecommendation, 180);
        XYZColor stored;
        Globals::gGamma->GetAmbientLight(stored);
        EXPECT_NEAR(stored.Y, 20, 1e-6);
    }
    // Without a fault the same light is accepted: OnKillActive returns true, so the page may be
    // left, and the level moves from 2 to 4.
    SetRoom(500);
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(TGT_AmbientMeasurement::gAmbientIndex, 4);
}

TEST_F(AmbientPages, MeasurementFormAsDesigned) {
    // The form is compared as the constructor leaves it, without entering the page or taking a
    // reading.
    TGT_AmbientMeasurement page{PageContext{&DisplaySession::Program()}};
    EXPECT_EQ(page.size(), QSize(999, 677));
    ExpectLayout(
        &page,
        {{"Rectangle2", {620, 169, 346, 450}},
         {"StaticText3", {670, 515, 287, 77}, "Once you click the Next button a room light measurement will be taken."},
         {"StaticText2",
          {762, 234, 195, 133},
          "Make sure you have no intense light falling directly on your display screen."},
         {"Canvas1", {670, 217, 81, 84}},
         {"Rectangle1", {171, 169, 450, 450}},
         {"Canvas3", {240, 219, 334, 350}},
         {"Line1", {171, 169, 2, 450}},
         {"ScreenTitle", {174, 81, 799, 28}, "Measuring Room Light"},
         {"m_Instructions", {182, 135, 791, 22}, "Place the Vireo on the desk as shown below"}});
}

TEST_F(AmbientPages, AnalysisFormAsDesigned) {
    // The texts with #1 are patterns that OnSetActive fills in: "#1 cd/m^2" becomes "180 cd/m^2"
    // after a reading of 20. The page is not entered here, so the patterns themselves are
    // expected.
    TGT_AmbientAnalysis page{PageContext{&DisplaySession::Program()}};
    ExpectLayout(&page, {{"Rectangle2", {620, 169, 346, 450}},
                         {"StaticTextEX2", {688, 540, 273, 20}, "Accept recommended settings"},
                         {"StaticTextEX1", {688, 508, 273, 20}, "Keep the settings you selected"},
                         {"StaticText5", {648, 358, 317, 20}, "Recommended Target Settings:"},
                         {"StaticText6", {648, 393, 172, 21}, "Brightness"},
                         {"StaticText7", {648, 414, 172, 21}, "White Point"},
                         {"StaticTextBrightness", {849, 393, 116, 21}, "#1 cd/m^2"},
                         {"StaticTextWhitePoint", {849, 414, 116, 21}, "#1"},
                         {"StaticText1", {651, 188, 122, 20}, "Room light is"},
                         {"StaticTextAmbientLevel", {774, 188, 169, 39}, "#1."},
                         {"StaticTextComment", {651, 224, 315, 122}, "This level is #1"},
                         {"Rectangle1", {171, 169, 450, 450}},
                         {"Canvas2", {240, 219, 334, 350}},
                         {"Line1", {171, 169, 2, 450}},
                         {"StaticText2", {171, 81, 799, 28}, "Room Light Analysis"},
                         {"m_Instructions1", {188, 135, 791, 22}, "View the results of your room light reading"}});
    // mapTo gives the button's position in the page's coordinates, whatever widget it sits in, so
    // it can be compared with the rest of the form.
    EXPECT_EQ(QRect(page.m_ChangeSettings[0]->mapTo(&page, QPoint()), page.m_ChangeSettings[0]->size()),
              QRect(664, 508, 18, 20));
    EXPECT_EQ(QRect(page.m_ChangeSettings[1]->mapTo(&page, QPoint()), page.m_ChangeSettings[1]->size()),
              QRect(664, 540, 18, 20));
    EXPECT_FALSE(page.m_ChangeSettings[0]->isChecked());
    EXPECT_TRUE(page.m_ChangeSettings[1]->isChecked());
    // The label and its radio button are separate controls. The label names the button group and
    // the index in it, here 1, the accepting choice that is also checked at the start.
    EXPECT_EQ(page.StaticTextEX2->LinkCtl, QStringLiteral("m_ChangeSettings"));
    EXPECT_EQ(page.StaticTextEX2->LinkCtlIndex, 1);
}

TEST_F(AmbientPages, AnalysisShowsTheMeasurementAndAppliesAnAcceptedRecommendation) {
    TGT_AmbientMeasurement measurement{PageContext{&DisplaySession::Program()}};
    TGT_AmbientAnalysis page{PageContext{&DisplaySession::Program()}};
    Lutrix& gamma = *Globals::gGamma;
    gamma.mAmbientLight = 1;

    // Before any measurement: level 0 and no recommendation, which is never made the target.
    page.OnSetActive();
    EXPECT_EQ(page.StaticTextAmbientLevel->text(), QStringLiteral("Very Low."));
    EXPECT_EQ(page.StaticTextBrightness->text(), QStringLiteral("0 cd/m^2"));
    // "Accept" is checked from the start, so this click would apply the recommendation if there
    // were one. The target is set to 5800 and 140 to show that recommendations of 0 are not
    // written over it.
    gamma.SetTargetWhitePoint(int64_t{5800});
    gamma.SetUserWhiteLuminance(140);
    bool handled = false;
    page.OnButtonClick(handled, 0);
    EXPECT_FALSE(handled);
    EXPECT_EQ(gamma.GetTargetKelvin(), 5800);
    EXPECT_DOUBLE_EQ(gamma.GetTargetWhiteLuminance(), 140.0);

    SetRoom(20);
    ASSERT_EQ(measurement.Perform(), 1);
    // The page reads the published results on entry, so it has to be entered again after the
    // measurement.
    page.OnSetActive();
    EXPECT_EQ(page.StaticTextAmbientLevel->text(), QStringLiteral("Medium."));
    EXPECT_EQ(page.StaticTextComment->text(),
              QStringLiteral("This level is appropriate for typical photo editing. Calibrate the Display to a "
                             "Brightness of 175-200 cd/m^2. Only LCD monitors (including laptops) can be used in "
                             "this situation."));
    EXPECT_EQ(page.StaticTextBrightness->text(), QStringLiteral("180 cd/m^2"));
    EXPECT_EQ(page.StaticTextWhitePoint->text(), QStringLiteral("6500"));

    // Keep: the target stays, the utility still learns the level.
    Globals::gHxu_Prefs->SetValue(QStringLiteral("AmbientLevel"), QStringLiteral("unset"), true);
    // Checking "Keep" unchecks "Accept". The preference was set to "unset" just before, so finding
    // 20.00 proves that this click wrote it; the value is the reading with two decimals, not the
    // level number 2.
    page.m_ChangeSettings[0]->setChecked(true);
    page.OnButtonClick(handled, 0);
    EXPECT_FALSE(handled);
    EXPECT_EQ(gamma.GetTargetKelvin(), 5800);
    EXPECT_EQ(UtilityLevel(), QStringLiteral("20.00"));

    // Accept: the recommendation becomes the target.
    gamma.SetUserBlackLuminance(0.4);
    gamma.SetTargetName(QStringLiteral("Office"));
    page.m_ChangeSettings[1]->setChecked(true);
    page.OnButtonClick(handled, 0);
    EXPECT_FALSE(handled);
    EXPECT_EQ(gamma.GetTargetKelvin(), 6500);
    EXPECT_EQ(gamma.mLuminanceMode, 1);
    EXPECT_DOUBLE_EQ(gamma.GetTargetWhiteLuminance(), 180.0);
    EXPECT_DOUBLE_EQ(gamma.GetTargetBlackLuminance(), -1.0);
    EXPECT_EQ(gamma.GetTargetName(), QStringLiteral("Untitled.tgt"));
    // The button has been clicked three times by now, but only the accepted recommendation changed
    // the target and asked for a refresh.
    EXPECT_EQ(mToolRefreshes, 1);

    // Neither choice: the page stays. A projector never tells the utility.
    page.m_ChangeSettings[1]->setAutoExclusive(false);
    page.m_ChangeSettings[1]->setChecked(false);
    gamma.SetMonitorType(lutrix::MonitorType::Projector);
    Globals::gHxu_Prefs->SetValue(QStringLiteral("AmbientLevel"), QStringLiteral("unset"), true);
    page.OnButtonClick(handled, 0);
    EXPECT_TRUE(handled);
    EXPECT_EQ(UtilityLevel(), QStringLiteral("unset"));
    // handled is still true from the click before and has to be cleared. A click with index 1
    // leaves it false, so the missing choice holds back only index 0.
    handled = false;
    page.OnButtonClick(handled, 1);
    EXPECT_FALSE(handled);
}

} // namespace
