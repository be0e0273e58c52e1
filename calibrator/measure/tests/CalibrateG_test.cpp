// The gray recipe played end to end in its measuring window on the simulated panel.
#include "bench/CalibrationCheck.h"
#include "calibrator/measure/CalibrateG.h"
#include "calibrator/measure/ReadingsLog.h"
#include "calibrator/measure/TargetReached.h"
#include "calibrator/measure/tests/MeasureFixture.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/measure/windows/MeasureDialog.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/DialogStrings.h"
#include "common/colour/ColorSpaces.h"
#include "common/dialogs/OKCancelDialog.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/ShownTable.h"
#include "plugins/probex/Probex.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace {

class CalibrateGTest : public MeasureFixture {};

// A sensor that reports success with a reading below zero (which no light can give) from its n-th reading on.
class NegativeSensor : public CTamsin {
public:
    explicit NegativeSensor(int from) : mFrom(from) {}
    int64_t ReadXYZ(int64_t duration, XYZColor& xyz, int64_t display, int64_t darkCounts) override {
        if (++mCount >= mFrom) {
            xyz = XYZColor{0.0, -0.001, 0.0};
            return 0;
        }
        return CTamsin::ReadXYZ(duration, xyz, display, darkCounts);
    }

private:
    int mFrom;
    int mCount = 0;
};

int CountLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(file.readAll().count('\n'));
}

TEST_F(CalibrateGTest, StandardRunCompletesAndReachesTheTarget) {
    Globals::gGamma->SetTargetGamma(2.2);
    Globals::gGamma->SetTargetWhitePoint(int64_t{6500});
    // The window covers exactly the measured display's rectangle.
    const QRect bounds = display::DisplayServices::Find(Globals::gGamma->GetMonitorHandle())->bounds;
    bool coversTheDisplay = false;
    int64_t lastProgress = 0;
    const int64_t result = Play(std::make_unique<CalibrateG>(), 0, [&](CoreSampleDialog& dialog) {
        auto& window = static_cast<MeasureDialog&>(dialog);
        coversTheDisplay = coversTheDisplay || window.geometry() == bounds;
        lastProgress = window.mProgress->value();
    });
    ASSERT_EQ(result, 1) << mErrorDialogs.join("\n").toStdString();
    EXPECT_TRUE(mCompletedSeen);
    EXPECT_TRUE(coversTheDisplay);
    EXPECT_EQ(lastProgress, 100);
    EXPECT_TRUE(mErrorDialogs.isEmpty()) << mErrorDialogs.join("\n").toStdString();

    // Verified through the instrument without noise, against the display correction's aims for white and tone.
    XYZColor target;
    Globals::gGamma->GetTargetWhitePoint(target);
    const calibrationcheck::Figures f =
        calibrationcheck::Check([](int level) { return ReadNoiseless(level, level, level); }, target, 2.2, 0.0);
    EXPECT_LE(f.whiteDE00, 0.3);
    EXPECT_LE(f.gammaErr, 0.02);

    // One history record, and the two readings logs: 5 single patches, two gray ramps of 16 (target gamma 2.2
    // gives 8 levels for the check ramp) and a second black; the check ramp's white puts it within the tolerance,
    // so it is not read again.
    EXPECT_EQ(HistoryRecords(), 1);
    EXPECT_EQ(CountLines(ReadingsLog::ReadingsLogPath()), 1 + 5 + 16 + 1 + 8);
    EXPECT_EQ(CountLines(ReadingsLog::UncorrectedDataPath()), 1 + 6 + 16);
}

// A panel whose black emits no light at all, read without noise: every black patch reads exactly zero, which is a
// valid reading; the run completes and records its calibration.
// After a run, the confirmation of its white by a plain reader: a white the check ramp's reading puts within the
// tolerance is not read again; one reading far out tells no miss but is read again, and the readings that follow
// decide, the native white's first (on the linear LUT) where the aim is the native white read once; a reader that
// fails ends the confirmation with its status, and one whose readings never tell is asked kConfirmRounds times at
// most. The display shows its correction again after.
TEST_F(CalibrateGTest, AWhiteInDoubtIsReadAgainBeforeAMissIsTold) {
    enum class Then { OnTarget, FarOut, Fails, Drifts };
    struct Case {
        const char* what;
        int64_t kelvin;
        bool farReading;               // one reading far off the aim added to the run's own
        Then then;                     // what the reader reads through the correction
        int throughCorrection, native; // the reader's calls
        bool missed;
        int64_t status;
    } cases[] = {
        {"within the tolerance", 6500, false, Then::FarOut, 0, 0, false, 0},
        {"one reading far out, then on the target", 6500, true, Then::OnTarget, 1, 0, false, 0},
        {"one reading far out, then far out", 6500, true, Then::FarOut, 1, 0, true, 0},
        {"one reading far out, the reader failing", 6500, true, Then::Fails, 1, 0, false, 7},
        {"readings that never tell", 6500, true, Then::Drifts, targetreached::kConfirmRounds, 0, false, 0},
        {"against the native white read once: that white first", -1, true, Then::FarOut, 1, 1, true, 0},
        {"against the native white read once, the reader failing", -1, true, Then::Fails, 0, 1, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::gGamma->SetTargetWhitePoint(c.kelvin);
        ASSERT_EQ(Play(std::make_unique<CalibrateG>(), 0), 1) << mErrorDialogs.join("\n").toStdString();
        Lutrix& display = *Globals::gGamma;
        ASSERT_FALSE(targetreached::WhiteInDoubt(targetreached::Judge(display)));
        XYZColor white{};
        display.GetCorrectedWhite(white);
        const auto shifted = [&white](double dx) {
            Types::xyYColor p = ColorSpaces::XYZ2xyY(white);
            p.x += dx;
            return ColorSpaces::xyY2XYZ(p);
        };
        const XYZColor far = shifted(0.0065); // about 4 Delta E 2000
        if (c.farReading)
            display.AddCorrectedWhiteReadings(1, &far);
        // The table the display shows on the linear LUT, read once.
        const std::vector<uint32_t> correction = LUT();
        const LutrixCalibration kept = display.Calibration();
        const VideoLUT shown = ShownTable(display.GetMonitorHandle());
        ASSERT_EQ(display.SetLinear(), 0);
        const std::vector<uint32_t> identity = LUT();
        ASSERT_EQ(display.RestoreCorrection(kept, shown), 0);
        ASSERT_EQ(LUT(), correction);
        int calls[2] = {0, 0};
        const auto reader = [&](std::vector<XYZColor>& into) -> int64_t {
            // On the linear LUT the native white reads as the display shows it; through the correction, the drift
            // stays about 1 off.
            const bool native = LUT() == identity;
            ++calls[native ? 1 : 0];
            if (c.then == Then::Fails)
                return 7;
            for (int k = 0; k < targetreached::kConfirmReadings; ++k)
                into.push_back(native                     ? ReadNoiseless(255, 255, 255)
                               : c.then == Then::OnTarget ? white
                               : c.then == Then::FarOut   ? far
                                                          : shifted(k % 2 == 0 ? 0.0 : 0.0032));
            return 0;
        };
        EXPECT_EQ(targetreached::ConfirmWhite(display, reader), c.status);
        EXPECT_EQ(calls[0], c.throughCorrection);
        EXPECT_EQ(calls[1], c.native);
        EXPECT_EQ(targetreached::Judge(display).whiteMissed, c.missed);
        EXPECT_EQ(LUT(), correction) << "the correction is not shown again";
    }
}

TEST_F(CalibrateGTest, BlackOfNoLightIsAValidReading) {
    simulation::World world = simulation::World::ForTests();
    world.panels.front().blackLuminance = 0.0;
    SetWorld(world);
    ASSERT_EQ(ReadNoiseless(0, 0, 0).Y, 0.0);
    const int64_t result = Play(std::make_unique<CalibrateG>(), 0);
    EXPECT_EQ(result, 1) << mErrorDialogs.join("\n").toStdString();
    EXPECT_TRUE(mErrorDialogs.isEmpty()) << mErrorDialogs.join("\n").toStdString();
    EXPECT_EQ(HistoryRecords(), 1);
}

TEST_F(CalibrateGTest, WhitePointRunCompletesWithoutGrayCorrection) {
    const int64_t result = Play(std::make_unique<CalibrateG>(), CalibrateG::kRunModeWhitePointOnly);
    EXPECT_EQ(result, 1) << mErrorDialogs.join("\n").toStdString();
    EXPECT_EQ(HistoryRecords(), 0);
    // It loads no correction, so it has no target to miss and does not read its white again: its readings log holds
    // its 8 lines alone.
    EXPECT_FALSE(targetreached::Judge(*Globals::gGamma).Missed());
    EXPECT_FALSE(targetreached::WhiteInDoubt(targetreached::Judge(*Globals::gGamma)));
    EXPECT_EQ(CountLines(ReadingsLog::ReadingsLogPath()), 8);
}

TEST_F(CalibrateGTest, CancelAfterTheCorrectionLeavesTheDisplayAsItWas) {
    const std::vector<uint32_t> before = LoadBentLUT();
    bool correctionWasLoaded = false;
    const int64_t result = Play(std::make_unique<CalibrateG>(), 0, [&](CoreSampleDialog& window) {
        // Index 17 of the standard list: the black patch read through the new correction.
        if (!window.m_isCanceling && window.mSampler->mNextTask >= 18) {
            correctionWasLoaded = LUT() != before;
            window.m_Cancel->click();
        }
    });
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(correctionWasLoaded);
    EXPECT_EQ(LUT(), before);
    EXPECT_EQ(HistoryRecords(), 0);
}

// While a measuring window exists the application's menu bar is hidden, and the main window from the first tick
// on; both come back however the run ends.
TEST_F(CalibrateGTest, MenuBarAndMainWindowAreHiddenWhileTheRunLasts) {
    QMainWindow main;
    main.setMenuBar(new QMenuBar);
    main.menuBar()->addMenu(QStringLiteral("File"));
    main.show();
    App::mMainAppWindow = &main;
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "completed");
        bool menuHiddenThroughout = true, mainHiddenSeen = false;
        const int64_t result = Play(std::make_unique<CalibrateG>(), 0, [&](CoreSampleDialog& window) {
            menuHiddenThroughout = menuHiddenThroughout && main.menuBar()->isHidden();
            mainHiddenSeen = mainHiddenSeen || main.isHidden();
            if (cancel && window.mSampler->mNextTask >= 10 && !window.m_isCanceling)
                window.m_Cancel->click();
        });
        EXPECT_EQ(result, cancel ? 2 : 1);
        EXPECT_TRUE(menuHiddenThroughout);
        EXPECT_TRUE(mainHiddenSeen);
        EXPECT_FALSE(main.menuBar()->isHidden());
        EXPECT_FALSE(main.isHidden());
    }
    App::mMainAppWindow = nullptr;
}

TEST_F(CalibrateGTest, StepRunAtOnceKeepsItsErrorCode) {
    // A list whose first reading runs from the window's immediate first step, before any timer tick.
    struct FirstReading : CoreSample {
        void InitTaskList(int64_t) override { SetTaskList({19, 29, 33}); }
    };
    simulation::World world = simulation::World::BuiltIn();
    world.instrument.faults.push_back({1, simulation::InstrumentFault::Kind::Fail, 3010});
    SetWorld(world);
    EXPECT_EQ(Play(std::make_unique<FirstReading>(), 0), 3010);
}

TEST_F(CalibrateGTest, StepThatRaisesEndsTheRunAndFreesTheStepGuard) {
    struct Raising : CoreSample {
        void InitTaskList(int64_t) override { SetTaskList({0, 17, 7, 200, 29, 33}); }
        int64_t Dispatch(int64_t& done) override {
            if (mTask == 200)
                throw framework::IOException("broken");
            return CoreSample::Dispatch(done);
        }
    };
    const std::vector<uint32_t> before = LoadBentLUT();
    EXPECT_EQ(Play(std::make_unique<Raising>(), 0), CoreSample::kErrStepFailed);
    EXPECT_EQ(LUT(), before);
    EXPECT_FALSE(CoreSampleDialog::StepInProgress());
    EXPECT_EQ(mErrorDialogs.size(), 1);
}

// One step at a time however it was started: a tick or a press of Continue that comes while a step is in progress
// (a step lets events run while its patch settles) runs no step inside it, both in the step run at once (the first,
// as Continue runs one) and in a step of a tick; the list plays in its order.
TEST_F(CalibrateGTest, NoStepRunsInsideAnother) {
    constexpr Enums::eCS kPress = 200;
    struct Seen {
        int depth = 0, deepest = 0;
        std::vector<int64_t> played; // the list position after each pressing step
    } seen;
    struct Pressing : CoreSample {
        explicit Pressing(Seen& s) : seen(s) {}
        void InitTaskList(int64_t) override { SetTaskList({kPress, kPress, 29, 33}); }
        int64_t Dispatch(int64_t& done) override {
            ++seen.depth;
            seen.deepest = std::max(seen.deepest, seen.depth);
            int64_t status = 0;
            if (mTask == kPress) {
                seen.played.push_back(mNextTask);
                if (auto* window = dynamic_cast<CoreSampleDialog*>(View()); window && seen.depth == 1) {
                    window->OnTimer();
                    window->OnOK();
                }
                Advance();
                if (RunView* window = View())
                    window->StartRepeating(); // the timer plays on, as after a phase
            } else {
                status = CoreSample::Dispatch(done);
            }
            --seen.depth;
            return status;
        }
        Seen& seen;
    };
    EXPECT_EQ(Play(std::make_unique<Pressing>(seen), 0), 1);
    EXPECT_EQ(seen.deepest, 1);
    EXPECT_EQ(seen.played, (std::vector<int64_t>{1, 2}));
    EXPECT_FALSE(CoreSampleDialog::StepInProgress());
}

struct FaultCase {
    const char* name;
    int reading; // 1 = the first reading of the run
    simulation::InstrumentFault::Kind kind;
    bool negativeSensor; // a sensor that reports success below zero instead of a world fault
    int64_t expectedCode;
};

class CalibrateGFaultTest : public MeasureFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CalibrateGFaultTest, FailedReadingEndsTheRunWithItsCode) {
    const FaultCase& c = GetParam();
    if (c.negativeSensor) {
        Globals::gSensor = std::make_shared<NegativeSensor>(c.reading);
    } else {
        simulation::World world = simulation::World::BuiltIn();
        world.instrument.faults.push_back({c.reading, c.kind, simulation::InstrumentFault::kDefaultCode});
        SetWorld(world);
    }
    const std::vector<uint32_t> before = LoadBentLUT();
    const int64_t result = Play(std::make_unique<CalibrateG>(), 0);
    EXPECT_EQ(result, c.expectedCode);
    EXPECT_EQ(LUT(), before);
    EXPECT_EQ(HistoryRecords(), 0);
    ASSERT_EQ(mErrorDialogs.size(), 1);
    EXPECT_TRUE(mErrorDialogs.front().contains(QString::number(c.expectedCode))) << mErrorDialogs.front().toStdString();
}

using Kind = simulation::InstrumentFault::Kind;
INSTANTIATE_TEST_SUITE_P(
    Faults, CalibrateGFaultTest,
    ::testing::Values(FaultCase{"FirstWhite", 1, Kind::Fail, false, simulation::InstrumentFault::kDefaultCode},
                      FaultCase{"NaNInFirstRamp", 9, Kind::NaN, false, CoreSample::kErrBadReading},
                      FaultCase{"DisconnectInCheckRamp", 25, Kind::Disconnect, false, Probex::kErrorDisconnected},
                      FaultCase{"NegativeAfterCorrection", 23, Kind::Fail, true, CoreSample::kErrBadReading}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The measuring window shows a run's failure in the dialog of its form (the error dialog with the code and the
// place, or a plain box with the text alone) and asks the run's question in the program's message box, No and Yes
// with the don't-show-again box: Yes goes on, No does not.
TEST_F(CalibrateGTest, WindowShowsTheRunsFailuresAndAsksItsQuestions) {
    QStringList boxes;
    framework::SetMessageBoxHook([&](const QString& text) { boxes << text; });
    MeasureDialog window(std::make_unique<CalibrateG>());
    window.ShowFailure({747, "CoreSample", "SanityCheck", "No white to measure", RunFailure::Form::ErrorDialog});
    window.ShowFailure(
        {1001, "CoreSample", "Dispatch", "CoreSample.Dispatch - GetLUT (1001)", RunFailure::Form::MessageBox});
    framework::SetMessageBoxHook({});
    ASSERT_EQ(mErrorDialogs.size(), 1);
    for (const char* shown : {"No white to measure", "747 (0x2EB)", "CoreSample SanityCheck"})
        EXPECT_TRUE(mErrorDialogs[0].contains(shown)) << shown << " in " << mErrorDialogs[0].toStdString();
    EXPECT_EQ(boxes, QStringList({"CoreSample.Dispatch - GetLUT (1001)"}));

    const RunQuestion question{767, "CoreSample", "TechCheck", "Wider than recorded", "dontShowAgain_RunViewTest"};
    for (const bool yes : {true, false}) {
        QString message, no, ok;
        bool withBox = false;
        OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
            message = box.m_Message->text();
            no = box.m_Cancel->text();
            ok = box.m_OK->text();
            withBox = !box.m_DontShowAgain->isHidden();
            yes ? box.m_OK_Action() : box.m_Cancel_Action();
        });
        EXPECT_EQ(window.Ask(question), yes);
        EXPECT_EQ(message, "Wider than recorded");
        EXPECT_EQ(no, DialogStrings::IDS_NO());
        EXPECT_EQ(ok, DialogStrings::IDS_YES());
        EXPECT_TRUE(withBox);
    }
}

} // namespace
