/*
 * Runs the profiling and validation jobs through their full-screen window and checks what they
 * leave behind when they complete, are cancelled or meet an instrument fault. The fixture hooks
 * the modal loop: a job opens its window, the hook calls Drive, and Drive handles events, lets the
 * test's mDuring act on each pass and closes the window once the run has completed. Tests
 * therefore set mDuring and the world before they start a job and read the recorded members
 * afterwards. CalibratedObject supplies the earlier correction that must still be in place after a
 * cancelled or failed run.
 */
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/CompletionSound.h"
#include "calibrator/runs/tests/RunsFixture.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/runs/windows/CorrectedRunDialog.h"
#include "calibrator/runs/windows/ProfileWindowLayout.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/dialogs/TextPromptWindowModal.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/ManualClock.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

// What the window showed when its run completed.
struct Finished {
    QString headline, line, caption;
    bool captionIsDefault = false;
    bool headlineShown = false, lineShown = false, barShown = false;
    // The interval of the blink timer, or 0 when it is not running.
    int blinkMs = 0;
    int barValue = 0;
    int sounds = 0;
    // Whether both lines and the bar were hidden after the blink timer's action had been called
    // once.
    bool allHiddenAfterOneBlink = false;
};

// A job and what it must yield: the process number and ramp length in the history record, and the
// bottom margin of its window. run returns 1 when completed, 2 when cancelled, otherwise an error
// code.
struct Job {
    const char* what;
    std::function<int64_t()> run;
    int64_t process;
    int levels;
    int margin;
};

// The profiling and validation jobs on the simulated display: a clock of the test, a fast step timer, the profile
// name answered, the completion sound counted, and a modal loop that plays each window, lets a test act on every
// pass, records the completed state and closes it with Finish.
class RunWindows : public RunsFixture {
protected:
    // All hooks are in place before a job opens a window, as a real modal loop or name prompt
    // would wait for a user. The name answered here, Desk, is the one ProfileFile() looks for.
    void SetUp() override {
        RunsFixture::SetUp();
        framework::SetClock(mClock);
        CoreSampleDialog::SetTimerPeriodForTests(1);
        CompletionSound::SetPlayHook([this](const QString&) { ++mSounds; });
        TextPromptWindowModal::SetShowHook([this](TextPromptWindowModal& prompt) {
            ++mPrompts;
            prompt.ProfileNameText()->setText(QStringLiteral("Desk"));
            prompt.OKButton_Action();
        });
        App::SetToolWindowRefresh({[] {}, {}, {}});
        CoreSampleDialog::SetModalHook([this](CoreSampleDialog& dialog) { Drive(dialog); });
        simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);
    }
    // The hooks hold a pointer to this fixture and must be removed before it goes away. The timer
    // period and the clock are global too and are put back for the tests that follow.
    void TearDown() override {
        simulation::SensorPlacement::Clear();
        CoreSampleDialog::SetModalHook({});
        CoreSampleDialog::SetTimerPeriodForTests(0);
        CompletionSound::SetPlayHook({});
        TextPromptWindowModal::SetShowHook({});
        App::SetToolWindowRefresh({});
        framework::SetClock(nullptr);
        RunsFixture::TearDown();
    }

    // Stands in for the modal loop. The caption, geometry and headline are taken before the first
    // step, since the headline changes when the run completes.
    void Drive(CoreSampleDialog& dialog) {
        auto* window = dynamic_cast<CorrectedRunDialog*>(&dialog);
        ASSERT_NE(window, nullptr);
        mGeometry = window->geometry();
        mBar = window->DProgressBar1()->geometry();
        mTitle = window->windowTitle();
        mHeadlineWhileMeasuring = window->FinishMsg1()->text();
        QElapsedTimer clock;
        clock.start();
        int pass = 0;
        // Gives up after two minutes, so a run that is stuck fails the test and does not hang it.
        // mFinished then stays empty.
        while (!window->Ended() && clock.elapsed() < 120000) {
            // One round of events a pass, so that a slow machine cannot play several steps between two looks and
            // run past the moment a test acts at.
            QCoreApplication::processEvents();
            // The pass count starts at 1 and moves on only while a test has set mDuring.
            if (mDuring && !window->Ended())
                mDuring(*window, ++pass);
            // A result of 1 in a window that has not ended: the run is complete and the window
            // waits for Finish. Everything is recorded now, before the window closes.
            if (window->mMsg == 1 && !window->Ended()) {
                Finished f;
                f.headline = window->FinishMsg1()->text();
                f.line = window->FinishMsg2()->text();
                f.caption = window->ID_Cancel()->text();
                f.captionIsDefault = window->ID_Cancel()->isDefault();
                f.headlineShown = !window->FinishMsg1()->isHidden();
                f.lineShown = !window->FinishMsg2()->isHidden();
                f.barShown = !window->DProgressBar1()->isHidden();
                f.blinkMs = window->TimerFinishClue()->isActive() ? window->TimerFinishClue()->interval() : 0;
                f.barValue = window->DProgressBar1()->value();
                f.sounds = mSounds;
                // Calls the blink action directly, which saves waiting for the timer and makes the
                // hidden half of the blink certain to be seen.
                window->TimerFinishClue_Action();
                f.allHiddenAfterOneBlink = window->FinishMsg1()->isHidden() && window->FinishMsg2()->isHidden() &&
                                           window->DProgressBar1()->isHidden();
                window->TimerFinishClue_Action();
                mFinished = f;
                // Both ways to finish are used: Return sent to the window, or a click on the
                // Cancel button, whose caption is Finish by now.
                if (mFinishWithReturn)
                    Key(*window, Qt::Key_Return);
                else
                    window->ID_Cancel()->click();
            }
        }
    }
    // Delivers the key press before it returns, so the caller can check the effect at once. Return
    // carries its character as text, the other keys none.
    static void Key(QWidget& window, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(&window, &press);
    }
    // A gray-balanced correction object with state of its own, as a finished calibration leaves it.
    static std::shared_ptr<Lutrix> CalibratedObject() {
        // Kind 2, unlike the gray object a completed run leaves, so a lost or exchanged object
        // shows by its type. The values set below are the ones ExpectUntouched looks for.
        Globals::gGammaTracker->ReplaceCurrent(2);
        DisplaySession::Program().Refresh();
        Globals::gGamma->SetWhitePointScale(250, 240, 230);
        Globals::gGamma->SetCorrectedWhite({91, 96, 102});
        return Globals::gGamma;
    }
    // Checks identity as well as content. A new object with equal values would fail the first two
    // lines, and readings written into the old object would fail the last ones.
    static void ExpectUntouched(const std::shared_ptr<Lutrix>& previous, const char* what) {
        EXPECT_EQ(Globals::gGamma, previous) << what;
        EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaObject(), previous) << what;
        EXPECT_NO_THROW(AsCCalGB(Globals::gGamma)) << what;
        EXPECT_EQ(previous->Readings().whitePointScale[0], 250) << what;
        EXPECT_EQ(previous->Readings().whitePointScale[2], 230) << what;
        XYZColor white;
        previous->GetCorrectedWhite(white);
        EXPECT_EQ(white.Y, 96) << what;
    }
    // The file name comes from the current correction object, so the path follows the display that
    // is current at the time of the call.
    static QString HistoryPath() {
        return DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get()));
    }
    // Gives a null element when the file is missing or cannot be parsed.
    static QDomElement LastRecord() {
        QFile file(HistoryPath());
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return {};
        return document.documentElement().lastChildElement(QStringLiteral("Record"));
    }
    static QString ProfileFile() {
        return colormgmt::ProfileFolder(colormgmt::Domain::User) + QStringLiteral("/Desk.icc");
    }
    // The order matters: InstrumentFaultsEndTheRunWithTheirCodeAndClaimNothing picks its job by
    // index, 0 for profiling and 1 for validation.
    std::vector<Job> Jobs() const {
        return {
            {"profiling", [] { return App::Profile(DisplaySession::Program()); }, 3, 16,
             ProfileWindowLayout::kProfileMargin},
            {"validation", [] { return App::Validate(DisplaySession::Program(), 1, false); }, 4, 8,
             ProfileWindowLayout::kValidateMargin},
        };
    }

    // Every look at the clock moves it on by one tick.
    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>(1000.0, 1.0);
    // Counted by the hook. Tests that play several runs set it back to 0, as the completed state
    // expects exactly one.
    int mSounds = 0;
    int mPrompts = 0;
    bool mFinishWithReturn = false;
    // Called on each pass until the window has ended, so it has to pick its moment itself, by the
    // pass or by the step of the run.
    std::function<void(CorrectedRunDialog&, int pass)> mDuring;
    // Empty unless a run completed; the tests of cancelling and of faults rely on that.
    std::optional<Finished> mFinished;
    QRect mGeometry, mBar;
    QString mTitle, mHeadlineWhileMeasuring;
};

TEST_F(RunWindows, BothRunsCompleteFullScreenAndRecordTheirReadings) {
    for (const Job& job : Jobs()) {
        SCOPED_TRACE(job.what);
        // Keeping this pointer also keeps the old object alive, so its address cannot turn up
        // again for the new object that is compared with it below.
        const std::shared_ptr<Lutrix> previous = CalibratedObject();
        mSounds = 0;
        mErrors.clear();
        mFinished.reset();
        // Return changes nothing while the run measures (Escape is Cancel); Return is Finish once it has completed.
        mFinishWithReturn = job.process == 4;
        mDuring = [](CorrectedRunDialog& window, int pass) {
            // Early enough that the run is still measuring. If Return counted as a press of the
            // button, the run would end here as cancelled.
            if (pass == 3) {
                // To the window and to Cancel, which has the focus while the run measures.
                for (QWidget* target : {static_cast<QWidget*>(&window), static_cast<QWidget*>(window.ID_Cancel())})
                    Key(*target, Qt::Key_Return);
                EXPECT_FALSE(window.Ended());
            }
        };
        EXPECT_EQ(job.run(), 1);

        STRUCTs::MyRect display;
        DeviceSupport::GetMonitorRect(DisplayId(), display);
        // The right and bottom edges are exclusive here, so the differences are the width and
        // height.
        EXPECT_EQ(mGeometry, QRect(int(display.left), int(display.top), int(display.right - display.left),
                                   int(display.bottom - display.top)));
        // The expected layout is worked out from the window's real size, with the margin that
        // belongs to the job.
        const auto layout = ProfileWindowLayout::Place(mGeometry.width(), mGeometry.height(), job.margin);
        EXPECT_EQ(mBar, layout.progressBar);
        EXPECT_EQ(mTitle, Utils::GetApplicationName(false));
        EXPECT_EQ(mHeadlineWhileMeasuring, QStringLiteral("Measuring Display"));

        ASSERT_TRUE(mFinished.has_value());
        EXPECT_EQ(mFinished->headline, QStringLiteral("Measuring Completed"));
        EXPECT_EQ(mFinished->line, QStringLiteral("Please remove your Vireo and click Finish"));
        EXPECT_EQ(mFinished->caption, QStringLiteral("Finish"));
        EXPECT_TRUE(mFinished->captionIsDefault);
        EXPECT_TRUE(mFinished->headlineShown && mFinished->lineShown && mFinished->barShown);
        EXPECT_EQ(mFinished->blinkMs, 500);
        EXPECT_TRUE(mFinished->allHiddenAfterOneBlink);
        EXPECT_EQ(mFinished->barValue, 100);
        EXPECT_EQ(mFinished->sounds, 1);

        // The display now has the gray correction object that holds the run's readings.
        EXPECT_NE(Globals::gGamma, previous);
        EXPECT_NO_THROW(AsCCalG(Globals::gGamma));
        int32_t count = 0, time = 0;
        Globals::gGamma->GetCorrectedRampWhi(count, time, nullptr);
        EXPECT_EQ(count, job.levels);
        XYZColor white;
        Globals::gGamma->GetCorrectedWhite(white);
        const QDomElement record = LastRecord();
        ASSERT_FALSE(record.isNull());
        EXPECT_EQ(record.firstChildElement("Process").text().toInt(), job.process);
        EXPECT_EQ(record.firstChildElement("WhiCount").text().toInt(), job.levels);
        // The white in the record and the one in the correction object must be the same reading.
        EXPECT_EQ(record.firstChildElement("White").text(), DisplayHistory::XYZ2Str(white));
        EXPECT_EQ(record.firstChildElement("WhiRamp").childNodes().count(), job.levels);
    }
    EXPECT_TRUE(QFileInfo(ProfileFile()).isFile());
    // Counted over both runs: the name is asked for once in all.
    EXPECT_EQ(mPrompts, 1);
}

// The jobs must take position, size and correction object from the current display, not from the
// first one.
TEST_F(RunWindows, TheWindowCoversTheSecondDisplayOfATwoPanelWorld) {
    simulation::World world = QuietWorld();
    // A copy of the first panel with a name, serial number and uuid of its own, so that the two
    // displays can be told apart.
    simulation::Panel second = world.panels.front();
    second.name = QStringLiteral("Side panel");
    second.productName = QStringLiteral("Side");
    second.serialNumber = 77;
    second.uuid = QStringLiteral("side-panel");
    // It starts where the first panel ends, at x = 1920, and is small enough for the narrow bar.
    second.bounds = QRect(1920, 0, 1024, 768);
    world.panels.push_back(second);
    UseWorld(world);
    // The tracker is set up again after the world has changed, so that it finds both panels.
    Globals::gGammaTracker->Initialize(0);
    ASSERT_EQ(Globals::gGammaTracker->GetCount(), 2);
    Globals::gGammaTracker->SetCurrentGammaObject(1);
    DisplaySession::Program().Refresh();
    simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);

    EXPECT_EQ(App::Validate(DisplaySession::Program(), 1, false), 1);
    EXPECT_EQ(mGeometry, QRect(1920, 0, 1024, 768));
    // The 1024 x 768 validation case of the layout: (1024 - 307) / 2 = 358.5, cut to 358.
    EXPECT_EQ(mBar, QRect(358, 582, 307, 20));
    // The run exchanges the correction object, and the new one must sit in the place of the old.
    EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaIndex(), 1);
    EXPECT_EQ(LastRecord().firstChildElement("Process").text(), QStringLiteral("4"));
}

TEST_F(RunWindows, CancelLeavesThePreviousCorrectionObjectAndRecordsNothing) {
    struct When {
        const char* what;
        // Asked on each pass with the running engine; true means cancel now.
        std::function<bool(const CoreSample&, int pass)> now;
        bool byEscape = false; // Escape to Cancel, which has the focus, in place of a click
    };
    // Step 25 is the gray ramp in both jobs, and mArrayIndex tells how far it has got. In the step
    // lists 25 is followed by 32, 18, 29 and 33.
    const When moments[] = {
        {"at once", [](const CoreSample&, int pass) { return pass == 1; }},
        {"in the gray ramp", [](const CoreSample& run, int) { return run.mTask == 25 && run.mArrayIndex >= 3; }},
        {"Escape in the gray ramp", [](const CoreSample& run, int) { return run.mTask == 25 && run.mArrayIndex >= 3; },
         true},
        // The readings are handed over, the run has not completed yet: from the ramp on the steps are played
        // here, up to the one after the hand-over.
        {"after the hand-over",
         [](const CoreSample& run, int) {
             auto* window = dynamic_cast<CoreSampleDialog*>(run.View());
             if (run.mTask != 25 || !window)
                 return false;
             // With the timer stopped, only the OnOK calls below move the run, so it cannot slip
             // past step 18 and complete. At 18 the steps 29 and 33 are still to come.
             window->StopRepeating();
             while (run.mTask != 18 && !window->Ended())
                 window->OnOK();
             return true;
         }},
    };
    for (const Job& job : Jobs()) {
        for (const When& when : moments) {
            SCOPED_TRACE(std::string(job.what) + ", " + when.what);
            const std::shared_ptr<Lutrix> previous = CalibratedObject();
            // A table that the run has to bring back: the one read after cancelling must equal it
            // entry by entry.
            const std::vector<uint32_t> before = LoadBentLUT();
            mFinished.reset();
            mDuring = [&when](CorrectedRunDialog& window, int pass) {
                // The sampler is checked first, as there may be none to ask.
                if (window.mSampler && when.now(*window.mSampler, pass)) {
                    for (int press = 0; press < 2; ++press) { // a second press changes nothing
                        if (when.byEscape)
                            Key(*window.ID_Cancel(), Qt::Key_Escape);
                        else
                            window.ID_Cancel()->click();
                    }
                }
            };
            EXPECT_EQ(job.run(), 2);
            EXPECT_FALSE(mFinished.has_value());
            ExpectUntouched(previous, job.what);
            EXPECT_EQ(LUT(), before);
            // The file must not even exist, so a history begun and left empty would fail as well.
            EXPECT_FALSE(QFileInfo::exists(HistoryPath()));
        }
    }
    EXPECT_EQ(mPrompts, 0);
    EXPECT_FALSE(QFileInfo::exists(ProfileFile()));
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RunWindows, InstrumentFaultsEndTheRunWithTheirCodeAndClaimNothing) {
    using Kind = simulation::InstrumentFault::Kind;
    struct Case {
        const char* what;
        size_t job;
        Kind kind;
        // Counted from 1. The ramp begins with reading 6, so 10 is its fifth sample, 14 its ninth
        // and 8 its third.
        int64_t atReading;
        // What the job must return; the one error message has to contain the same number.
        int64_t result;
    };
    // Readings 1 to 5 are the white, black and primary patches, the ramp follows.
    const Case cases[] = {
        {"profiling: failure on the white", 0, Kind::Fail, 1, 4321},
        {"profiling: failure in the ramp", 0, Kind::Fail, 10, 4321},
        {"profiling: disconnection on a primary", 0, Kind::Disconnect, 4, Probex::kErrorDisconnected},
        {"profiling: not a number in the ramp", 0, Kind::NaN, 14, CoreSample::kErrBadReading},
        {"validation: disconnection in the ramp", 1, Kind::Disconnect, 8, Probex::kErrorDisconnected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up anew for each case and before the correction object is made.
        UseFaultyWorld(c.kind, c.atReading);
        const std::shared_ptr<Lutrix> previous = CalibratedObject();
        const std::vector<uint32_t> before = LoadBentLUT();
        // Emptied here because exactly one message is expected for each case.
        mErrors.clear();
        mMessages.clear();
        mSounds = 0;
        mFinished.reset();
        EXPECT_EQ(Jobs()[c.job].run(), c.result);
        // ASSERT, because the next line reads the first message.
        ASSERT_EQ(mErrors.size(), 1) << mErrors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(mErrors[0].contains(QString::number(c.result))) << mErrors[0].toStdString();
        // A failed run has to bring back the table that was loaded before it, just as a cancelled
        // one does.
        EXPECT_EQ(LUT(), before);
        ExpectUntouched(previous, c.what);
        EXPECT_FALSE(QFileInfo::exists(HistoryPath()));
        EXPECT_FALSE(mFinished.has_value());
        // The completion sound belongs to completed runs only.
        EXPECT_EQ(mSounds, 0);
    }
    EXPECT_EQ(mPrompts, 0);
    EXPECT_FALSE(QFileInfo::exists(ProfileFile()));
}

} // namespace
