/*
 * Runs whole calibration and profiling jobs on a simulated display and sensor and compares return
 * codes, shown messages, the loaded LUT and the keep-awake count with what each outcome should
 * leave behind. The fixture swaps the modal measuring window for a hook that pumps Qt events
 * itself, so a job called from a test runs through to its return without a user. Jobs work on the
 * one program-wide session and on globals, and the hooks are static too, so what a test or SetUp
 * installs has to be taken out again. The last part repeats a calibration with a private colord
 * and shows the simulated panels as desktop displays, to follow which profile becomes the default.
 */
#include "calibrator/runs/AppRoomLight.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/tests/RunsFixture.h"
#include "calibrator/runs/windows/AppJobs.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/windows/MeasureDialog.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/dialogs/TextPromptWindowModal.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/NamedMutex.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/testsupport/PrivateColord.h"
#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/KeepAwake.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace {

// Jobs on the simulated display with a clock of the test, a fast step timer, and a modal loop that plays
// each measuring window to its end and closes a finished one through its finish button.
class Jobs : public RunsFixture {
protected:
    void SetUp() override {
        RunsFixture::SetUp();
        framework::SetClock(mClock);
        CoreSampleDialog::SetTimerPeriodForTests(1);
        // Stands in for the blocking dialog: the job continues when this function returns, so it
        // must not return before the window has ended, except through the time limit.
        CoreSampleDialog::SetModalHook([this](CoreSampleDialog& window) {
            // Sampled before any event is processed, so it shows what the job already held when it
            // opened the window. It stays 0 if no window opens.
            mAwakeDuringRun = KeepAwake::Instance().Outstanding();
            if (mDuringRun)
                mDuringRun();
            // Real time, unlike the test's manual clock. The limit of 120000 ms turns a window
            // that never ends into a failed check instead of a hang.
            QElapsedTimer clock;
            clock.start();
            int passes = 0;
            while (!window.Ended() && clock.elapsed() < 120000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                // passes only counts when a cancel is wanted, and the equality makes the click
                // happen once. With a value of 5 the button is pressed on the fifth pass, unless
                // the window has ended by then.
                if (mCancelAfterPasses > 0 && ++passes == mCancelAfterPasses && !window.Ended())
                    window.m_Cancel->click();
                // A completed window closes through its default button (Finish).
                if (window.mMsg == 1 && !window.Ended())
                    (window.m_Cancel->isDefault() ? window.m_Cancel : window.m_OK)->click();
            }
        });
        App::SetToolWindowRefresh({[this] { ++mRefreshes; }, {}, {}});
        App::SetPreferencesDialogHook([this](DisplaySession&) { ++mPreferencesShown; });
        simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);
    }
    // The hooks capture this fixture and are stored statically, so they must be emptied before it
    // is destroyed. The base class is torn down last, mirroring SetUp.
    void TearDown() override {
        simulation::SensorPlacement::Clear();
        CoreSampleDialog::SetModalHook({});
        CoreSampleDialog::SetTimerPeriodForTests(0);
        App::SetToolWindowRefresh({});
        App::SetPreferencesDialogHook({});
        TextPromptWindowModal::SetShowHook({});
        framework::SetClock(nullptr);
        RunsFixture::TearDown();
    }
    // Sleeps of 500 ms (30 ticks) since the clock's pauses were last cleared.
    int HalfSecondSleeps() const {
        // Only pauses of exactly 30 ticks with a false second member count; sleeps of other
        // lengths made by a job do not disturb the number.
        int n = 0;
        for (const framework::ManualClock::Pause& pause : mClock->Pauses())
            n += pause == framework::ManualClock::Pause{30.0, false} ? 1 : 0;
        return n;
    }

    int mRefreshes = 0;
    int mPreferencesShown = 0;
    // Overwritten by each measuring window, so after several runs it holds the value of the latest
    // one.
    size_t mAwakeDuringRun = 0;
    int mCancelAfterPasses = 0;       // > 0: Cancel is pressed after that many passes of the modal loop
    std::function<void()> mDuringRun; // called as each measuring window starts
};

TEST_F(Jobs, GrayCalibrationCompletesAndSaysSo) {
    // The test rests on this sensor type, so it stops here if the fixture supplies another one.
    ASSERT_EQ(Globals::gSensor->GetSensorType(), 1);
    Globals::gGamma->mLuminanceMode = 0;
    Globals::gGamma->mGrayBalanced = 0;
    // The table loaded before the run is kept so that a new correction can be told apart from an
    // untouched one.
    const std::vector<uint32_t> before = LoadBentLUT();

    EXPECT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 1);
    // One keep-awake claim is held while measuring, and the next line checks that it is released
    // when the job returns.
    EXPECT_EQ(mAwakeDuringRun, 1u);
    EXPECT_EQ(KeepAwake::Instance().Outstanding(), 0u);
    EXPECT_EQ(mRefreshes, 1);
    // mErrors collects the success message as well. The count is asserted because the next line
    // indexes the list.
    ASSERT_EQ(mErrors.size(), 1) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mErrors[0].startsWith(QStringLiteral("Calibration Complete"))) << mErrors[0].toStdString();
    EXPECT_NE(LUT(), before) << "the correction is loaded";
    EXPECT_EQ(Globals::gSensorSerial, QStringLiteral("SIM00001"));
}

TEST_F(Jobs, FailedRunReportsItsCodeAndLeavesTheOldLUT) {
    using Kind = simulation::InstrumentFault::Kind;
    struct Case {
        const char* what;
        Kind kind;
        // Readings are counted from 1 within a run, so 1 strikes the very first measurement.
        int64_t atReading;
        // The code the job must hand through unchanged: the case failing at reading 12 with 4321
        // expects CalibrateOnly to return 4321.
        int64_t result;
    };
    // Reading 1 is the white, later ones fall on the ramps after the first LUT changes of the run.
    const Case cases[] = {
        {"fail on white", Kind::Fail, 1, 4321},
        {"fail in the ramp", Kind::Fail, 12, 4321},
        {"disconnect in the ramp", Kind::Disconnect, 9, Probex::kErrorDisconnected},
        {"nan in the ramp", Kind::NaN, 10, CoreSample::kErrBadReading},
    };
    for (const Case& c : cases) {
        mErrors.clear();
        // A new world for each case keeps the fault of one case out of the next. The bent LUT is
        // loaded after it, so the saved table is the one this run starts from.
        UseFaultyWorld(c.kind, c.atReading);
        const std::vector<uint32_t> before = LoadBentLUT();
        const int64_t result = App::CalibrateOnly(DisplaySession::Program(), 0, 0);
        EXPECT_EQ(result, c.result) << c.what;
        // Cases that fail in the ramp have already changed the LUT, so equality here means that
        // the run restored it.
        EXPECT_EQ(LUT(), before) << c.what;
        EXPECT_EQ(KeepAwake::Instance().Outstanding(), 0u) << c.what;
        // last() needs a non-empty list, hence the assert.
        ASSERT_FALSE(mErrors.isEmpty()) << c.what;
        EXPECT_TRUE(mErrors.last().startsWith(QStringLiteral("Calibration NOT complete")))
            << c.what << ": " << mErrors.last().toStdString();
    }
}

TEST_F(Jobs, CancelledRunLeavesTheOldLUTAndIsNoSuccess) {
    const std::vector<uint32_t> before = LoadBentLUT();
    mCancelAfterPasses = 5;
    // 2 stands for a cancelled run, apart from 1 for a completed one and from the error codes of a
    // failed one.
    EXPECT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 2);
    EXPECT_EQ(LUT(), before);
    EXPECT_EQ(KeepAwake::Instance().Outstanding(), 0u);
    ASSERT_FALSE(mErrors.isEmpty());
    EXPECT_TRUE(mErrors.last().startsWith(QStringLiteral("Calibration NOT complete")));
}

// The correction object each job takes for its run before it opens the window, settled by the run's outcome: the
// display's previous object, state and all, comes back exactly when a run other than a calibration does not
// complete, also when the job is left without an outcome; a calibration keeps its new object and its recipe.
TEST_F(Jobs, ARunGivesThePreviousCorrectionObjectBackExactlyWhenItDoesNotComplete) {
    struct Kind {
        const char* what;
        App::RunKind kind;
    };
    const Kind kinds[] = {{"calibration", App::RunKind::Calibration},
                          {"pre-adjustment", App::RunKind::PreAdjustment},
                          {"profiling", App::RunKind::Profiling},
                          {"validation", App::RunKind::Validation}};
    struct Outcome {
        const char* what;
        // An empty value means Settle is never called, so the destructor of RunObject alone
        // decides.
        std::optional<int64_t> result;
    };
    const Outcome outcomes[] = {
        {"completed", 1}, {"cancelled", 2}, {"failed", 4321}, {"left without an outcome", std::nullopt}};
    DisplaySession& session = DisplaySession::Program();
    for (const Kind& k : kinds) {
        for (const Outcome& o : outcomes) {
            SCOPED_TRACE(std::string(k.what) + ", " + o.what);
            // A gray-balanced object with state of its own, as a finished calibration leaves it.
            session.ReplaceCurrent(lutrix::correction::Kind::GrayBalanced);
            const std::shared_ptr<Lutrix> previous = session.Current();
            // An arbitrary mark on the old object; finding 250 again at the end proves that the
            // object came back with its state, not as a fresh copy.
            previous->SetWhitePointScale(250, 240, 230);
            // Declared outside the block so that the run's object outlives RunObject. Otherwise
            // the pointer comparison below would have nothing valid to compare with.
            std::shared_ptr<Lutrix> during;
            {
                // The constructor installs the run's object in the session, and leaving the block
                // ends the run, with or without Settle.
                App::RunObject run(session, k.kind);
                during = session.Current();
                EXPECT_NE(during, previous);
                if (k.kind != App::RunKind::Calibration) {
                    // Runs other than a calibration work on a CCalG, although the previous object
                    // was gray-balanced.
                    EXPECT_NE(std::dynamic_pointer_cast<CCalG>(during), nullptr);
                }
                // Only a calibration has a recipe to hand out; the other kinds return null.
                EXPECT_EQ(run.TakeRecipe() != nullptr, k.kind == App::RunKind::Calibration);
                if (o.result)
                    run.Settle(*o.result);
            }
            // An empty optional compares unequal to 1, so a run left without an outcome counts as
            // not completed. Of the 16 combinations, 9 give the old object back: three kinds times
            // three outcomes. A cancelled calibration gives false and keeps the new object.
            const bool givenBack = k.kind != App::RunKind::Calibration && o.result != 1;
            EXPECT_EQ(session.Current(), givenBack ? previous : during);
            // The global pointer and the tracker must follow the session, or later code would
            // correct with a different object than the session reports.
            EXPECT_EQ(Globals::gGamma, session.Current());
            EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaObject(), session.Current());
            if (givenBack) {
                EXPECT_EQ(previous->Readings().whitePointScale[0], 250);
            }
        }
    }
}

TEST_F(Jobs, CorrectionSwitchKeepsTheStateAndTheMenuChecks) {
    // Both actions live on the stack while globals point at them, so the pointers are cleared
    // before the test ends.
    QAction on, off;
    Globals::MenuItemCalibrationOn = &on;
    Globals::MenuItemCalibrationOff = &off;
    LoadBentLUT();
    App::ToolsCorrectionEnable(DisplaySession::Program(), false);
    EXPECT_FALSE(App::isCalibrationOn);
    EXPECT_FALSE(Globals::gGamma->IsGammaOn());
    EXPECT_FALSE(on.isChecked());
    EXPECT_TRUE(off.isChecked());
    const std::vector<uint32_t> linear = LUT();
    // The table holds three channels one after another, so n is the entry count of one channel.
    // With 256 entries, entry 128 of the first channel must be within 1 of 128.
    const size_t n = linear.size() / 3;
    EXPECT_NEAR(double(linear[n / 2]), double(n / 2), 1.0) << "a linear LUT";
    App::ToolsCorrectionEnable(DisplaySession::Program(), true);
    EXPECT_TRUE(App::isCalibrationOn);
    EXPECT_TRUE(Globals::gGamma->IsGammaOn());
    EXPECT_TRUE(on.isChecked());
    EXPECT_FALSE(off.isChecked());
    Globals::MenuItemCalibrationOn = nullptr;
    Globals::MenuItemCalibrationOff = nullptr;
    App::ToolsCorrectionEnable(DisplaySession::Program(), false); // without menu items
    EXPECT_FALSE(App::isCalibrationOn);
    // The flag is global and outlives the test, so it is put back to on for the tests that follow.
    App::isCalibrationOn = true;
}

TEST_F(Jobs, SensorCheckWaitsBoundedForTheUtilityAndAsksWhenNoneIsPresent) {
    {
        // Holding this named mutex is what makes UtilityRunning report true. The enclosing block
        // releases it again for the second half.
        framework::NamedMutex utility(QStringLiteral("PelwinBusy"));
        ASSERT_TRUE(utility.TryEnter());
        ASSERT_TRUE(App::UtilityRunning());
        // Clearing the pauses is not relied on to reset the position, so the wait is measured as a
        // difference.
        const double start = mClock->Position();
        mClock->ClearPauses();
        EXPECT_TRUE(App::SensorIsSelected(DisplaySession::Program(), true, 0)); // goes on after the wait
        // At 60 ticks a second the wait is about 10 s of manual time: 20 sleeps of 30 ticks make
        // 600. The bounds allow one sleep more or less.
        EXPECT_GT(mClock->Position() - start, 600.0);
        EXPECT_LT(mClock->Position() - start, 700.0);
        EXPECT_GE(HalfSecondSleeps(), 19); // 500 ms sleeps until 600 ticks have passed
        EXPECT_LE(HalfSecondSleeps(), 21);
    }
    EXPECT_FALSE(App::UtilityRunning());
    mClock->ClearPauses();
    EXPECT_TRUE(App::SensorIsSelected(DisplaySession::Program(), true, 0));
    EXPECT_EQ(HalfSecondSleeps(), 0);

    // The sensor gone: the question, the preferences dialog, the refusal; no job opens a window or keeps awake.
    UseFaultyWorld(simulation::InstrumentFault::Kind::Disconnect, 1);
    XYZColor xyz;
    // The fault strikes at the first reading, so one reading is taken to make the sensor notice
    // that its device is gone.
    Globals::gSensor->ReadXYZ(50, xyz, 0, 0);
    ASSERT_FALSE(Globals::gSensor->DeviceIsPresent());
    mErrors.clear();
    // The refusal has no common code: CalibrateOnly returns 2, while Profile and Validate return
    // 0.
    EXPECT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 2);
    EXPECT_EQ(App::Profile(DisplaySession::Program()), 0);
    EXPECT_EQ(App::Validate(DisplaySession::Program(), 1, true), 0);
    EXPECT_EQ(mPreferencesShown, 3);
    // Each of the three refused jobs shows two messages, the question and then the refusal.
    ASSERT_EQ(mErrors.size(), 6);
    EXPECT_TRUE(mErrors[0].startsWith(QStringLiteral("Please select your sensor from the following dialog")));
    EXPECT_TRUE(mErrors[1].startsWith(QStringLiteral("No sensor was selected")));
    EXPECT_EQ(mAwakeDuringRun, 0u);
    EXPECT_EQ(mRefreshes, 0);

    // A sensor model chosen in the dialog that no device answers to: the check says that none is connected.
    for (const bool modelChosen : {false, true}) {
        // The hook plays the user's choice in the dialog. The second round records a chosen model,
        // which is the leftover that the last check of this test needs.
        App::SetPreferencesDialogHook(
            [modelChosen](DisplaySession&) { App::SetSensorModelWithoutDevice(modelChosen); });
        mErrors.clear();
        EXPECT_FALSE(App::SensorIsSelected(DisplaySession::Program(), true, 0));
        ASSERT_EQ(mErrors.size(), 2u);
        EXPECT_TRUE(mErrors[1].startsWith(modelChosen ? QStringLiteral("No sensor is connected")
                                                      : QStringLiteral("No sensor was selected")))
            << mErrors[1].toStdString();
    }
    // The record of an earlier dialog does not reach a check whose dialog left it alone.
    App::SetPreferencesDialogHook({});
    mErrors.clear();
    // The dialog hook is empty now, so nothing sets the record during this check. The message must
    // be the one for no selection, although the round before had chosen a model.
    EXPECT_FALSE(App::SensorIsSelected(DisplaySession::Program(), true, 0));
    ASSERT_EQ(mErrors.size(), 2u);
    EXPECT_TRUE(mErrors[1].startsWith(QStringLiteral("No sensor was selected")));
}

TEST_F(Jobs, ProfilingSavesUnderThePromptedNameAndACancelledPromptIsNoSuccess) {
    QString reply;
    bool cancel = true;
    // reply and cancel are captured by reference, so the test changes the user's answer between
    // jobs without installing the hook again.
    TextPromptWindowModal::SetShowHook([&](TextPromptWindowModal& prompt) {
        if (cancel) {
            prompt.CancelButton_Action();
        } else {
            prompt.ProfileNameText()->setText(reply);
            prompt.OKButton_Action();
        }
    });
    const QString file = colormgmt::ProfileFolder(colormgmt::Domain::User) + QStringLiteral("/Desk.icc");
    // Cancelling the name prompt returns 2, writes no file and shows no message, since the user
    // chose it.
    EXPECT_EQ(App::Profile(DisplaySession::Program()), 2);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();

    cancel = false;
    reply = QStringLiteral("Desk");
    EXPECT_EQ(App::Profile(DisplaySession::Program()), 1);
    EXPECT_TRUE(QFileInfo(file).isFile());
    ASSERT_EQ(mErrors.size(), 1);
    EXPECT_TRUE(mErrors[0].startsWith(QStringLiteral("Profiling is successful")));
    EXPECT_EQ(KeepAwake::Instance().Outstanding(), 0u);
    // The counter is not reset between the jobs, so this total covers the cancelled and the
    // successful one.
    EXPECT_EQ(mRefreshes, 2);
}

// ---- the desktop's colour manager ---------------------------------------------------------------------------

// The simulated panels shown as the desktop's own displays (outside simulation mode), each with a connector name.
class DesktopBackend : public display::Backend {
public:
    // Takes ownership of the wrapped backend, and the calls for gamma tables go to it unchanged.
    explicit DesktopBackend(std::unique_ptr<display::Backend> panels) : mPanels(std::move(panels)) {}
    QString Name() const override { return QStringLiteral("Desktop"); }
    std::vector<display::ActiveDisplay> ActiveDisplays() override {
        std::vector<display::ActiveDisplay> displays = mPanels->ActiveDisplays();
        // Names count from 1, so the first display becomes Virtual-1, the same name the colord
        // device is registered with; that match links the two.
        for (size_t i = 0; i < displays.size(); ++i)
            displays[i].outputName = QStringLiteral("Virtual-%1").arg(i + 1);
        return displays;
    }
    uint32_t GammaTableCapacity(uint32_t id) override { return mPanels->GammaTableCapacity(id); }
    int32_t GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                               uint32_t& sampleCount) override {
        return mPanels->GetTransferByTable(id, capacity, red, green, blue, sampleCount);
    }
    int32_t SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                               const float* blue) override {
        return mPanels->SetTransferByTable(id, size, red, green, blue);
    }
    QString MachineModel() override { return mPanels->MachineModel(); }

private:
    std::unique_ptr<display::Backend> mPanels;
};

// colord on a private bus knows the first display as the desktop registers it.
class JobsWithColord : public Jobs {
protected:
    void SetUp() override {
        Jobs::SetUp();
        QString reason;
        // Where colord cannot start, the test is skipped instead of failing. TearDown still runs
        // after a skip.
        if (!mColord.Start(reason))
            GTEST_SKIP() << "no private colord can be started here: " << reason.toStdString();
        ShowAsDesktop();
        ASSERT_FALSE(mColord.CreateDisplayDevice(kDevice, {{"XRANDR_name", "Virtual-1"}}).isEmpty());
    }
    void TearDown() override {
        mColord.Stop();
        Jobs::TearDown();
    }
    // Wraps a newly made virtual backend. It is called once more after the test has changed the
    // world, so that the displays keep their connector names.
    static void ShowAsDesktop() {
        display::DisplayServices::SetBackend(std::make_unique<DesktopBackend>(display::MakeVirtualBackend()));
    }

    const QString kDevice = QStringLiteral("xrandr-desk");
    testsupport::PrivateColord mColord;
};

TEST_F(JobsWithColord, TheCalibratedProfileBecomesTheDefaultAndRoomLightSwitchingMovesIt) {
    Globals::gGamma->mLuminanceMode = 0;
    Globals::gGamma->mGrayBalanced = 0;
    QStringList inhibitorsDuringRun;
    // Runs as the window starts and asks colord who inhibits the device. An inhibitor keeps the
    // device's profiles from being applied while it is measured.
    mDuringRun = [&] { inhibitorsDuringRun = mColord.Inhibitors(kDevice); };
    ASSERT_EQ(App::CalibrateOnly(DisplaySession::Program(), 1, 0), 1) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(inhibitorsDuringRun.size(), 1);
    // The inhibitor must be gone after the run, or colord would go on withholding the device's
    // profiles.
    EXPECT_TRUE(mColord.Inhibitors(kDevice).isEmpty());

    ASSERT_EQ(SaveProfileToDisk(Globals::gGamma, QStringLiteral("Desk_med"), QStringLiteral("<Uncorrected/>"), 1, true),
              0);
    const QString folder = colormgmt::ProfileFolder(colormgmt::Domain::User);
    EXPECT_EQ(mColord.DefaultProfileFile(kDevice), folder + QStringLiteral("/Desk_med.icc"));

    // Gives the switch a profile to move to; only the _med one was made by the calibration above.
    WriteForeignProfile(folder + QStringLiteral("/Desk_high.icc"));
    simulation::World bright = QuietWorld();
    // About 314 lux, bright enough here for the switch to go from the _med to the _high profile.
    bright.room.lux = 100.0 * M_PI;
    UseWorld(bright);
    ShowAsDesktop();
    App::DoRoomLightSwitch(DisplaySession::Program(), Globals::gGamma.get());
    // The new default comes first and the earlier profile stays with the device, so switching
    // reorders the list instead of replacing it.
    EXPECT_EQ(mColord.ProfileFiles(kDevice),
              QStringList({folder + QStringLiteral("/Desk_high.icc"), folder + QStringLiteral("/Desk_med.icc")}));
    EXPECT_EQ(colormgmt::AssignedProfilePath(DisplayId()), folder + QStringLiteral("/Desk_high.icc"));
}

} // namespace
