/*
 * Checks the starting values a display type and program mode give to the shared Lutrix object in
 * Globals::gGamma. Each test primes that object with other values, sets the monitor type, calls
 * Apply and reads the members back, so a match comes from Apply and not from the previous round.
 * Known types are compared with a table row; unknown ones must leave part of the object alone and
 * report one message, which the fixture collects in mMessages.
 */
#include "calibrator/pages/display/DisplayTypeDefaults.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"

#include "calibrator/state/Globals.h"
#include "plugins/lutrix/Lutrix.h"

namespace {

using DisplayTypeDefaultsTest = DisplayPagesFixture;

// Rows are filled by position, so the field order here must match the columns of kRows. Swapping
// two int64_t fields would still compile and compare the wrong members.
struct Expected {
    int64_t type, mode;
    int64_t contrast, brightness, backlight, displayType, technology, backlightTechnology, grayBalanced, kelvin;
    double black;
    int64_t ambient;
    double white;
    int64_t luminanceMode;
    const char* name;
};

// The table of display types and program modes; mode 7 is out of range and counts as the largest mode.
const Expected kRows[] = {
    {0, 0, 0, 0, 1, 1, 2, 1, 1, 6500, -1, 0, -1, 0, "2.2-6500"},
    {0, 1, 0, 0, 1, 1, 2, 1, 1, 6500, -1, 1, 120, 1, "2.2-6500 120 - default"},
    {0, 2, 0, 0, 1, 1, 2, 1, 1, 6500, -1, 1, 120, 1, "2.2-6500 120 - default"},
    {1, 0, 1, 1, 0, 1, 1, 0, 0, 5800, -1, 0, -1, 0, "2.2-6500"},
    {1, 1, 1, 1, 0, 1, 1, 0, 0, 5800, 0.3, 1, 90, 1, "2.2-6500 - CRT default"},
    {1, 2, 1, 1, 0, 1, 1, 0, 0, 5800, 0.3, 1, 90, 1, "2.2-5800 90 - CRT default"},
    {1, 7, 1, 1, 0, 1, 1, 0, 0, 5800, 0.3, 1, 90, 1, "2.2-5800 90 - CRT default"},
    {3, 0, 0, 0, 1, 2, 2, 1, 1, 6500, -1, 0, -1, 0, "2.2-6500"},
    {3, 2, 0, 0, 1, 2, 2, 1, 1, 6500, -1, 0, -1, 0, "2.2-6500"},
    {2, 0, 0, 0, 0, 3, 0, 0, 0, -1, -1, 0, -1, 0, "2.2"},
    {2, 1, 0, 0, 0, 3, 0, 0, 0, -1, -1, 0, -1, 0, "2.2"},
};

TEST_F(DisplayTypeDefaultsTest, EachTypeAndModeWritesItsRowAndClearsTheColourControls) {
    for (const Expected& e : kRows) {
        SCOPED_TRACE("type " + std::to_string(e.type) + " mode " + std::to_string(e.mode));
        // For returns an optional. It must hold a row here, because the next check dereferences
        // it.
        const std::optional<DisplayTypeDefaults::Defaults> row =
            DisplayTypeDefaults::For(lutrix::MonitorTypeOf(e.type), e.mode);
        ASSERT_TRUE(row.has_value());
        EXPECT_TRUE(row->Validate());

        Lutrix& d = *Globals::gGamma;
        // One object serves all rows. Setting the flags to 1 and gamma to 1.8 first means a later
        // 0 or 2.2 was written in this round.
        d.mHasKelvinPresets = d.mHasKelvinSlider = d.mHasRGBSliders = d.mHasContrast = d.mHasBrightness = 1;
        d.SetTargetGamma(1.8);
        // Apply gets no type argument, so the type has to be on the object before the call.
        d.SetMonitorType(lutrix::MonitorTypeOf(e.type));
        DisplayTypeDefaults::Apply(d, e.mode);
        EXPECT_EQ(d.mHasContrast, e.contrast);
        EXPECT_EQ(d.mHasBrightness, e.brightness);
        EXPECT_EQ(d.mHasBacklight, e.backlight);
        EXPECT_EQ(d.mHasKelvinPresets, 0);
        EXPECT_EQ(d.mHasKelvinSlider, 0);
        EXPECT_EQ(d.mHasRGBSliders, 0);
        EXPECT_EQ(d.mDisplayType, e.displayType);
        EXPECT_EQ(d.mDisplayTechnology, e.technology);
        EXPECT_EQ(d.mBacklightTechnology, e.backlightTechnology);
        EXPECT_EQ(d.mGrayBalanced, e.grayBalanced);
        EXPECT_EQ(d.GetTargetGamma(), 2.2);
        EXPECT_EQ(d.GetTargetKelvin(), e.kelvin);
        EXPECT_DOUBLE_EQ(d.GetTargetBlackLuminance(), e.black);
        EXPECT_EQ(d.mAmbientLight, e.ambient);
        EXPECT_DOUBLE_EQ(d.GetTargetWhiteLuminance(), e.white);
        EXPECT_EQ(d.mLuminanceMode, e.luminanceMode);
        EXPECT_EQ(d.GetTargetName(), QString::fromLatin1(e.name));
    }
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(DisplayTypeDefaultsTest, AnUnknownTypeIsReportedAndGetsOnlyClearedFlagsAndGamma) {
    // The table covers types 0 to 3; -1 and 4 lie just outside at either end.
    for (int64_t type : {int64_t(-1), int64_t(4)}) {
        // Cleared per type, so the check below counts one message for this round's For and Apply
        // together.
        mMessages.clear();
        EXPECT_FALSE(DisplayTypeDefaults::For(lutrix::MonitorTypeOf(type), 2).has_value());
        Lutrix& d = *Globals::gGamma;
        d.mHasBacklight = d.mHasKelvinPresets = d.mDisplayTechnology = 1;
        d.mDisplayType = 2;
        d.SetTargetWhitePoint(int64_t(5000));
        d.SetTargetName(QStringLiteral("mine"));
        d.SetMonitorType(lutrix::MonitorTypeOf(type));
        DisplayTypeDefaults::Apply(d, 2);
        EXPECT_EQ(mMessages, QStringList{QStringLiteral("TGT_MonitorType.OnKillActive")});
        EXPECT_EQ(d.mHasBacklight, 0);
        EXPECT_EQ(d.mHasKelvinPresets, 0);
        EXPECT_EQ(d.mDisplayTechnology, 0);
        EXPECT_EQ(d.mDisplayType, 2) << "left as it was";
        EXPECT_EQ(d.GetTargetGamma(), 2.2);
        EXPECT_EQ(d.GetTargetKelvin(), 5000);
        EXPECT_EQ(d.GetTargetName(), QStringLiteral("mine"));
    }
}

} // namespace
