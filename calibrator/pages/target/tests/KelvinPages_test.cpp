/*
 * Checks the preset and slider forms against their designed layout, and the white-point
 * temperature that the instructions ask for. The forms are compared as constructed, before any
 * activation. The number is tested twice: first straight through the static InstructedKelvin with
 * a coded target and a white, then through the slider page, whose text takes it from the target in
 * Globals::gGamma when OnSetActive runs. A target therefore has to be set before the page is
 * activated.
 */
#include "calibrator/pages/target/CLR_KelvinPreset.h"
#include "calibrator/pages/target/CLR_KelvinSlider.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>

namespace {

using KelvinPages = TargetPagesFixture;

TEST_F(KelvinPages, PresetFormAsDesigned) {
    CLR_KelvinPreset page{PageContext{&DisplaySession::Program()}};
    EXPECT_EQ(page.size(), QSize(999, 677));
    ExpectLayout(&page, {{"ScreenTitle", {174, 81, 798, 28}, "Adjust Color Temperature Preset"},
                         {"Canvas2", {171, 169, 450, 450}},
                         {"m_Instructions", {185, 183, 418, 421}},
                         {"Line1", {171, 169, 2, 450}},
                         {"StaticText2", {182, 135, 790, 24}, "On your display adjust to the desired white point "},
                         {"Canvas3", {654, 170, 288, 288}}});
}

TEST_F(KelvinPages, SliderFormAsDesigned) {
    CLR_KelvinSlider page{PageContext{&DisplaySession::Program()}};
    ExpectLayout(&page, {{"ScreenTitle", {174, 81, 798, 28}, "Adjust Color Temperature Slider"},
                         {"Rectangle1", {171, 169, 450, 450}},
                         {"m_Instructions", {185, 185, 429, 422}},
                         {"Line1", {171, 169, 2, 450}},
                         {"StaticText2", {182, 135, 790, 24}},
                         {"Canvas1", {654, 170, 288, 288}}});
}

// The number the instructions ask for, by the target's white-point coding.
TEST_F(KelvinPages, InstructionsNameTheTargetTemperatureInKelvin) {
    struct Case {
        int64_t kelvin;
        XYZColor white;
        int64_t shown;
    };
    // A positive code is already in kelvin and comes back unchanged, while -1 gives 6500. With 0
    // the temperature comes from the white: 0.3127, 0.3290 and 0.3583 add up to 1, so the first
    // two are its x and y as they stand.
    const std::vector<Case> cases{
        {-1, {}, 6500},
        {5800, {}, 5800},
        {0, {0.3127, 0.3290, 0.3583}, 6501}, // D65's chromaticity: its correlated temperature
        {-65, {}, 6499},                     // a daylight target: the temperature of its white, not "65"
        {-50, {}, 4993},
        {-93, {}, 9317},
        {-30, {0.3127, 0.3290, 0.3583}, 6501}, // outside the daylight series: the white the target holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kelvin);
        EXPECT_EQ(CLR_KelvinPage::InstructedKelvin(c.kelvin, c.white), c.shown);
    }

    // One page serves both targets, so the second activation has to replace 5800K with 6500K.
    CLR_KelvinSlider page{PageContext{&DisplaySession::Program()}};
    Globals::gGamma->SetTargetWhitePoint(int64_t{5800});
    page.OnSetActive();
    EXPECT_TRUE(page.m_Instructions->text().endsWith(QStringLiteral("desired White Point of 5800K.")));
    Globals::gGamma->SetTargetWhitePoint(int64_t{-1});
    page.OnSetActive();
    EXPECT_TRUE(page.m_Instructions->text().endsWith(QStringLiteral("desired White Point of 6500K.")));
    EXPECT_TRUE(page.m_Instructions->text().startsWith(QStringLiteral("This display has a slider")));
}

} // namespace
