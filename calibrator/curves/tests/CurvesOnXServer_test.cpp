#include "calibrator/curves/Curves.h"
#include "calibrator/curves/CurvesEdit.h"
#include "calibrator/curves/CurvesNew.h"

#include "bench/curves/CalibratedDisplay.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/testsupport/PrivateHome.h"
#include "plugins/lutrix/Lutrix.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

extern QString gXServerError;
extern bool gXServerRunning;

namespace {

// A panel of sRGB primaries, gamma 2.4 and 120 cd/m² white over a black of 0.2 cd/m², as a sensor would read it.
XYZColor Reading(int red, int green, int blue) {
    const auto lin = [](int v) { return std::pow(v / 255.0, 2.4); };
    const double r = lin(red), g = lin(green), b = lin(blue);
    XYZColor c;
    c.X = 1.2 * (41.24 * r + 35.76 * g + 18.05 * b) + 0.19;
    c.Y = 1.2 * (21.26 * r + 71.52 * g + 7.22 * b) + 0.2;
    c.Z = 1.2 * (1.93 * r + 11.92 * g + 95.05 * b) + 0.22;
    return c;
}

// The ramp of the current display's output as the X server holds it, red, green and blue one after the other.
std::vector<float> Ramp() {
    const uint32_t id = Globals::gGamma->GetMonitorHandle();
    const uint32_t n = display::DisplayServices::GammaTableCapacity(id);
    std::vector<float> r(n), g(n), b(n);
    uint32_t filled = 0;
    EXPECT_EQ(display::DisplayServices::GetTransferByTable(id, n, r.data(), g.data(), b.data(), filled), 0);
    r.insert(r.end(), g.begin(), g.end());
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

// The program's global objects as start-up makes them on a real X server without simulation mode: the displays
// come from XRandR. The display is calibrated in the test from readings of a modelled panel.
class CurvesOnXServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gXServerRunning)
            GTEST_SKIP() << gXServerError.toStdString();
        ASSERT_TRUE(mHome.IsValid());
        display::DisplayServices::SetBackend(nullptr);
        framework::SetMessageBoxHook([this](const QString& text) { mMessages.append(text); });
        Globals::LoadPreferences();
        ASSERT_TRUE(Globals::Constructor());
        const uint32_t id = Globals::gGamma->GetMonitorHandle();
        if (display::DisplayServices::GammaTableCapacity(id) == 0)
            GTEST_SKIP() << "the server's output has no gamma ramp";
        ASSERT_EQ(calibrateddisplay::Calibrate(Reading), 0);
    }
    void TearDown() override {
        if (!gXServerRunning)
            return;
        for (QPointer<QWidget>* window : {&Globals::gCurves, &Globals::gCurvesEdit}) {
            delete window->data();
            *window = nullptr;
        }
        SimulatedProgram::ReleaseProgramGlobals();
        framework::SetMessageBoxHook({});
        display::DisplayServices::SetBackend(nullptr);
    }

    testsupport::PrivateHome mHome;
    QStringList mMessages;
};

// Every curve window opens on the X server; an editor click changes the output's gamma ramp, Reset gives it back,
// and the new-curve dialog leaves it alone.
TEST_F(CurvesOnXServer, TheWindowsOpenAndTheEditorMovesTheOutputsGammaRamp) {
    const std::vector<float> calibrated = Ramp();
    const size_t n = calibrated.size() / 3;
    ASSERT_GT(n, 2u);
    EXPECT_LT(calibrated[n / 2], 0.99f) << "the correction is on the output";

    Curves viewer(DisplaySession::Program());
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    auto* editor = new CurvesEdit(Globals::gGamma);
    Globals::gCurvesEdit = editor;
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    QTest::mouseClick(editor->mUp[4], Qt::LeftButton);
    const std::vector<float> clicked = Ramp();
    ASSERT_EQ(clicked.size(), calibrated.size());
    for (size_t c = 0; c < 3; ++c)
        EXPECT_GT(clicked[c * n + n / 2], calibrated[c * n + n / 2]) << "channel " << c;
    for (float v : clicked)
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    editor->m_Reset->click();
    const std::vector<float> reset = Ramp();
    for (size_t i = 0; i < reset.size(); ++i)
        ASSERT_NEAR(reset[i], calibrated[i], 2.0 / 65535) << i; // the server keeps 16 bits per entry
    editor->close();

    CurvesNew dialog(Globals::gGamma);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.mUp[4], Qt::LeftButton);
    EXPECT_EQ(Ramp(), reset);
    dialog.m_Cancel1->click();
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 2.2);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join('|').toStdString();
}

} // namespace
