#pragma once

// The simulated world, hooks and window driver shared by the tests of the measuring runs: the built-in panel without
// instrument noise, instant readings, a clock that moves on by itself, answered dialogs, and a sensor that can be
// told to fail.
#include "bench/CalibrationCheck.h"
#include "calibrator/core/DeviceSupport.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/CoreLuminance.h"
#include "calibrator/measure/tests/ProgramContext.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/measure/windows/MeasureDialog.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/colour/ColorSpaces.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace measuretest {

inline void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "calibrator_measure_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// A sensor that works until its n-th XYZ reading (counted from 1), or its first reading while the run is on a given
// step, which fails with a code or reports success with a reading that cannot be light.
class FlakySensor : public CTamsin {
public:
    static constexpr int64_t kFailCode = 4242;
    int64_t failAt = 0;      // 0: never
    int64_t failInTask = -1; // -1: never
    const CoreSample* run = nullptr;
    bool impossible = false; // success with a negative reading instead of the failure code
    int64_t reads = 0;
    int64_t failedInTask = -1; // the step of the failed reading, -1 while none failed

    int64_t ReadXYZ(int64_t duration, XYZColor& xyz, int64_t display, int64_t darkCounts) override {
        if (ShouldFail())
            return Fail(xyz);
        return CTamsin::ReadXYZ(duration, xyz, display, darkCounts);
    }
    int64_t ReadXYZ(XYZColor& xyz, int64_t display, int64_t darkCounts) override {
        if (ShouldFail())
            return Fail(xyz);
        return CTamsin::ReadXYZ(xyz, display, darkCounts);
    }

private:
    bool ShouldFail() {
        ++reads;
        if (failedInTask != -1)
            return false;
        return reads == failAt || (run && failInTask != -1 && run->mTask == failInTask);
    }
    int64_t Fail(XYZColor& xyz) {
        failedInTask = run ? run->mTask : 0;
        xyz = impossible ? XYZColor{0.0, -0.5, 0.0} : XYZColor{};
        return impossible ? 0 : kFailCode;
    }
};

struct Lut {
    std::vector<uint32_t> r, g, b;
    int64_t n = 0;
    bool operator==(const Lut& o) const { return n == o.n && r == o.r && g == o.g && b == o.b; }
};

class RunFixture : public ::testing::Test {
protected:
    static constexpr double kTargetLuminance = 120.0;
    static constexpr int64_t kTargetKelvin = 6500;

    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(mHome.IsValid());
        qputenv("TAMSIN_SIMULATION", "1");
        simulation::World::SetCurrent(simulation::World::ForTests());
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());

        // Waits cost no time: every look at the clock moves it on by one tick.
        framework::SetClock(std::make_shared<framework::ManualClock>(0.0, 1.0));
        // The window's own timer never fires: the test plays the ticks.
        CoreSampleDialog::SetTimerPeriodForTests(3600 * 1000);
        framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            ++mErrorDialogs;
            mMessages << (dialog.msg ? dialog.msg->text() : QString());
        });
        OKCancelDialog::SetShowHook([](OKCancelDialog& box) { box.m_OK_Action(); });

        Globals::LoadPreferences();
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t(2));
        Globals::gGammaTracker = std::make_shared<LutrixTracker>();
        Globals::gGammaTracker->Initialize(0);
        mSensor = std::make_shared<FlakySensor>();
        Globals::gSensor = mSensor;
    }

    void TearDown() override {
        Globals::gGamma.reset();
        Globals::gGammaTracker.reset();
        Globals::gSensor.reset();
        Globals::gNewPrefs.reset();
        Globals::gHxu_Prefs.reset();
        simulation::SensorPlacement::Clear();
        OKCancelDialog::SetShowHook({});
        DisplayErrorDial::SetShowHook({});
        framework::SetMessageBoxHook({});
        CoreSampleDialog::SetTimerPeriodForTests(0);
        framework::SetClock(nullptr);
    }

    // The display's correction object of the kind the calibration window installs, with the targets.
    void Prepare(bool grayBalanced, bool withLuminance) {
        Globals::gGammaTracker->ReplaceCurrent(grayBalanced ? 2 : 1);
        DisplaySession::Program().Refresh();
        Lutrix& d = *Globals::gGamma;
        d.SetTargetGamma(2.2);
        d.SetTargetWhitePoint(kTargetKelvin);
        d.mHasBrightness = d.mHasContrast = d.mHasBacklight = 1;
        if (withLuminance) {
            d.mLuminanceMode = 1;
            d.SetUserWhiteLuminance(kTargetLuminance);
        }
        simulation::SensorPlacement::Set(d.GetMonitorHandle(), 0.5, 0.5);
    }

    Lut CurrentLUT() const {
        Lut lut;
        DeviceSupport::GetLUT(Globals::gGamma->GetMonitorHandle(), lut.r, lut.g, lut.b, lut.n);
        return lut;
    }

    // Plays the run in a measuring window as its timer and its Continue button would: a tick while the step timer
    // runs, Continue while a phase waits for the user. Returns the window's result.
    // cancelWhen: the user presses Cancel before the first tick or Continue at which it holds; runMode: the run's.
    int64_t Play(std::unique_ptr<CoreSample> run, std::function<bool(const CoreSample&)> cancelWhen = {},
                 int64_t runMode = 0) {
        // Every run starts from the display's own controls, so runs of one recipe take the same readings.
        simulation::World::Current().panels.front().controls.backlight = 100.0;
        MeasureDialog window(std::move(run));
        mSensor->run = window.mSampler.get();
        window.FinishCreateSelf(ProgramWindowContext(), runMode);
        auto* luminance = dynamic_cast<CoreLuminance*>(window.mSampler.get());
        for (int i = 0; i < 5000 && window.mMsg == 0 && !window.Ended(); ++i) {
            if (cancelWhen && cancelWhen(*window.mSampler)) {
                window.m_isCanceling = true;
                window.OnCancel();
                break;
            }
            if (window.TimerRunning()) {
                window.OnTimer();
                continue;
            }
            // A phase waits for the user: in a white phase the user turns the backlight until the white reads close
            // to the target (3 % above it, inside the 4 % the window asks for), then presses Continue.
            if (luminance && luminance->WhiteLum() && Globals::gGamma->GetTargetWhiteLuminance() > 0.0) {
                simulation::PanelControls& controls = simulation::World::Current().panels.front().controls;
                controls.backlight *= 1.03 * Globals::gGamma->GetTargetWhiteLuminance() / White().Y;
            }
            window.OnOK();
        }
        mSensor->run = nullptr;
        return window.mMsg;
    }

    // The display's white as the instrument sees it now.
    XYZColor White() {
        CTamsin meter;
        meter.SetColor(255, 255, 255);
        XYZColor xyz{};
        meter.ReadXYZ(50, xyz, 0, 0);
        return xyz;
    }

    // The calibrated display as the instrument sees it, against the run's targets (gamma 2.2, 6500 K, and the
    // display object's white luminance when it has one).
    calibrationcheck::Figures Check() {
        CTamsin meter;
        double X = 0, Y = 0, Z = 0;
        Kelvin2XYZ(kTargetKelvin, X, Y, Z);
        const double luminance = Globals::gGamma->GetTargetWhiteLuminance();
        return calibrationcheck::Check(
            [&](int level) {
                meter.SetColor(level, level, level);
                XYZColor xyz{};
                meter.ReadXYZ(50, xyz, 0, 0);
                return xyz;
            },
            XYZColor{X, Y, Z}, 2.2, luminance > 0.0 ? luminance : 0.0);
    }

    static Types::xyYColor TargetWhite() {
        double X = 0, Y = 0, Z = 0;
        Kelvin2XYZ(kTargetKelvin, X, Y, Z);
        return ColorSpaces::XYZ2xyY(XYZColor{X, Y, Z});
    }

    bool HistoryWritten() const {
        return QFileInfo::exists(
            DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
    }

    testsupport::PrivateHome mHome;
    std::shared_ptr<FlakySensor> mSensor;
    QStringList mMessages;
    int mErrorDialogs = 0;
};

} // namespace measuretest
