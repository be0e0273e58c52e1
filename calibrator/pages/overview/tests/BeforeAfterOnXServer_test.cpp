// The before/after page's tuning on a private X server outside simulation mode: the sliders load the tuned table
// into the output's gamma ramp, which reads back through XRandR as the model built it, and Reset loads the profile's
// untuned table again. Without Xvfb, or when it cannot start, the tests skip. Listing the tests starts no server.
#include "calibrator/core/DeviceSupport.h"
#include "calibrator/pages/overview/CAL_BeforeAfter.h"
#include "calibrator/pages/tests/OwnProfile.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "calibrator/tuning/VireoTune.h"
#include "common/controls/BSSliderControl.h"
#include "common/controls/HelpPushButton.h"
#include "common/dialogs/OKCancelDialog.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/FontResolution.h"
#include "platform/framework/MessageBox.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/XvfbProcess.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

QString gXServerError;
bool gXServerRunning = false;

// The output's gamma ramp as the X server holds it (16-bit entries), red, green and blue one after the other.
std::vector<uint16_t> XRandRRamp(uint32_t output) {
    std::vector<uint16_t> ramp;
    Display* x = XOpenDisplay(nullptr);
    if (!x)
        return ramp;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(x, DefaultRootWindow(x));
    if (XRROutputInfo* info = resources ? XRRGetOutputInfo(x, resources, RROutput(output)) : nullptr) {
        if (XRRCrtcGamma* gamma = info->crtc ? XRRGetCrtcGamma(x, info->crtc) : nullptr) {
            for (const unsigned short* channel : {gamma->red, gamma->green, gamma->blue})
                ramp.insert(ramp.end(), channel, channel + gamma->size);
            XRRFreeGamma(gamma);
        }
        XRRFreeOutputInfo(info);
    }
    if (resources)
        XRRFreeScreenResources(resources);
    XCloseDisplay(x);
    return ramp;
}

class BeforeAfterOnXServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gXServerRunning)
            GTEST_SKIP() << gXServerError.toStdString();
        ASSERT_TRUE(mHome.IsValid());
        display::DisplayServices::SetBackend(nullptr);
        framework::SetMessageBoxHook([this](const QString& text) { mBoxes.append(text); });
        OKCancelDialog::SetShowHook([this](OKCancelDialog& box) {
            mBoxes.append(box.m_Message->text());
            box.m_OK->click();
        });
        Globals::LoadPreferences();
        ASSERT_TRUE(Globals::Constructor());
        ASSERT_TRUE(Globals::gGamma);
    }
    void TearDown() override {
        if (!gXServerRunning)
            return;
        OKCancelDialog::SetShowHook({});
        SimulatedProgram::ReleaseProgramGlobals();
        framework::SetMessageBoxHook({});
        display::DisplayServices::SetBackend(nullptr);
    }

    testsupport::PrivateHome mHome;
    QStringList mBoxes;
};

TEST_F(BeforeAfterOnXServer, SlidersLoadTheTunedTableIntoTheGammaRampAndResetRestoresIt) {
    // A calibration of this system's own, with a bent table, as the output's profile.
    Lutrix& display = *Globals::gGamma;
    const uint32_t output = display.GetMonitorHandle();
    WriteOwnProfile(Globals::gGamma, QStringLiteral("On X"));
    ASSERT_FALSE(HasFatalFailure());
    const int64_t n = display::DisplayServices::GammaTableCapacity(output);
    ASSERT_EQ(LoadLUTFromProfile(Globals::gGamma), 0);
    const std::vector<uint16_t> untuned = XRandRRamp(output);
    ASSERT_EQ(untuned.size(), size_t(3 * n));

    CAL_BeforeAfter page{PageContext{&DisplaySession::Program()}};
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.Init(Globals::gGamma);
    page.VireoTuneButton->click();
    ASSERT_TRUE(page.mTuner->IsInitialised());

    // The table the model builds for a slider setting, from its stored curves, as 16-bit ramp entries.
    const VireoTune& model = *page.mTuner;
    const auto expected = [&](const std::vector<double>& adjustment) {
        std::vector<double> ramp;
        for (size_t ch = 0; ch < 3; ++ch) {
            const Spline& curve = *model.mLutSpline[ch];
            for (int64_t i = 0; i < model.mEntryCount; ++i) {
                const double x = double(i) / double(model.mEntryCount - 1);
                const double entry = std::clamp(std::round(curve.GetYValX(x) * adjustment[0] * adjustment[2 + ch]), 0.0,
                                                double(model.mTableScale));
                ramp.push_back(entry / double(model.mTableScale) * 65535.0);
            }
        }
        return ramp;
    };
    const auto expectRamp = [&](const std::vector<double>& adjustment, const char* what) {
        SCOPED_TRACE(what);
        const std::vector<uint16_t> ramp = XRandRRamp(output);
        const std::vector<double> wanted = expected(adjustment);
        ASSERT_EQ(ramp.size(), wanted.size());
        for (size_t i = 0; i < ramp.size(); ++i)
            ASSERT_NEAR(double(ramp[i]), wanted[i], 1.0) << "entry " << i;
    };
    // Neutral values: the calibration as the profile holds it, not the straight lines between its points.
    EXPECT_EQ(XRandRRamp(output), untuned);
    // Brightness and the white point scale every point but the first; the gamma offset bends the inner points.
    page.m_Slider[0]->setValue(60);
    expectRamp({0.6, 0, 1, 1, 1}, "brightness 60");
    page.m_Slider[2]->setValue(80);
    const auto gains = CAL_BeforeAfter::WhitePointGains(80, 50);
    ASSERT_TRUE(gains);
    expectRamp({0.6, 0, (*gains)[0], (*gains)[1], (*gains)[2]}, "brightness 60, towards red");
    const std::vector<uint16_t> beforeGamma = XRandRRamp(output);
    page.m_Slider[1]->setValue(30);
    const std::vector<uint16_t> bent = XRandRRamp(output);
    EXPECT_NE(bent, beforeGamma);
    EXPECT_EQ(bent[size_t(n) - 1], beforeGamma[size_t(n) - 1]) << "the top stays";
    EXPECT_EQ(bent[0], beforeGamma[0]) << "the bottom stays";

    // Saved, then reset: the profile's untuned table is in the ramp again.
    page.m_VireoTuneSave->click();
    ASSERT_TRUE(VireoTune::Active(display)) << mBoxes.join(QLatin1Char('|')).toStdString();
    page.m_VireoTuneReset->click();
    EXPECT_EQ(XRandRRamp(output), untuned);
    EXPECT_FALSE(VireoTune::Active(display));
}

} // namespace

int main(int argc, char** argv) {
    testsupport::XvfbProcess server;
    gXServerRunning = server.StartForTestProgram(argc, argv, QStringLiteral("1600x1000x24"), gXServerError);
    qunsetenv("TAMSIN_SIMULATION");
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
