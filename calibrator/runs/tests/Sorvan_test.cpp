#include "calibrator/runs/Sorvan.h"
#include "calibrator/runs/SorvanReadouts.h"
#include "calibrator/runs/tests/RunsFixture.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/runs/windows/SorvanDialog.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/controls/Patch.h"
#include "platform/framework/EventWait.h"
#include "platform/framework/TickCount.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// What the test's user does at one pass of the adjustment stage.
enum class Act { Wait, Update, Continue, Cancel, Close };

// The pre-adjustment job on the simulated display with an injected clock, a fast step timer and a modal loop that
// lets a scripted user act on the window: during the measuring it presses Continue and Return on every pass (which
// must do nothing), at the adjustment stage it acts as the script says.
class PreAdjustment : public RunsFixture {
protected:
    void SetUp() override {
        RunsFixture::SetUp();
        StartInstantTime();
        CoreSampleDialog::SetModalHook([this](CoreSampleDialog& dialog) { Play(static_cast<SorvanDialog&>(dialog)); });
        simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);
        Globals::gGamma->mLuminanceMode = 1;
        Globals::gGamma->SetUserWhiteLuminance(120);
    }
    void TearDown() override {
        simulation::SensorPlacement::Clear();
        CoreSampleDialog::SetModalHook({});
        EndInstantTime();
        RunsFixture::TearDown();
    }

    void Play(SorvanDialog& window) {
        QElapsedTimer clock;
        clock.start();
        while (!window.Ended() && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (window.Ended())
                break;
            if (!window.AtAdjustmentStage()) {
                mContinueEnabledEarly = mContinueEnabledEarly || window.ID_Continue()->isEnabled();
                window.ID_Continue_Action();
                Key(window, Qt::Key_Return);
                continue;
            }
            if (!mAtStage) {
                mAtStage = true;
                mStage = Snapshot(window);
            }
            switch (mUser(window)) {
            case Act::Wait:
                break;
            case Act::Update:
                window.ID_Update()->click();
                break;
            case Act::Continue:
                window.ID_Continue()->click();
                break;
            case Act::Cancel:
                window.ID_Cancel()->click();
                window.ID_Cancel()->click(); // a second press does nothing more
                break;
            case Act::Close: // by the window system
                window.close();
                break;
            }
        }
    }
    static void Key(QWidget& window, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "\x1b");
        QCoreApplication::sendEvent(&window, &press);
    }

    // What the window shows at the adjustment stage.
    struct Shown {
        QRect window, panel, update, continueButton, bar;
        bool updateDefault = false, continueEnabled = false, progressVisible = true;
        bool panelVisible = false;
        QString delta, current, currentK, currentL, target, targetK, targetL, instruction, message;
    };
    static Shown Snapshot(SorvanDialog& w) {
        Shown s;
        s.window = QRect(0, 0, w.width(), w.height());
        s.panel = w.GraphicCanvas()->geometry();
        s.update = w.ID_Update()->geometry();
        s.continueButton = w.ID_Continue()->geometry();
        s.bar = w.DProgressBar1()->geometry();
        s.updateDefault = w.ID_Update()->isDefault() && !w.ID_Continue()->isDefault() && !w.ID_Cancel()->isDefault();
        s.continueEnabled = w.ID_Continue()->isEnabled() && !w.ID_Continue()->isHidden();
        s.progressVisible = !w.DProgressBar1()->isHidden();
        s.panelVisible = !w.GraphicCanvas()->isHidden();
        s.delta = w.IDC_PRE_Delta()->text();
        s.current = w.IDC_PRE_Current()->text();
        s.currentK = w.IDC_PRE_CurrentK()->text();
        s.currentL = w.IDC_PRE_CurrentL()->text();
        s.target = w.IDC_Pre_Target()->text();
        s.targetK = w.IDC_PRE_TargetK()->text();
        s.targetL = w.IDC_PRE_TargetL()->text();
        s.instruction = w.FinishMsg3()->text();
        s.message = w.FinishMsg2()->text();
        return s;
    }

    static simulation::Panel& PanelNow() { return simulation::World::Current().panels[0]; }
    static XYZColor Emitted() {
        const simulation::Tristimulus t = PanelNow().Emit(1, 1, 1);
        return XYZColor{t.X, t.Y, t.Z};
    }
    static bool HistoryWritten() {
        return !DisplayHistory::HistoryFolder().entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
    }
    // A quiet world whose panel has these bounds and starting gains, and the given instrument faults.
    void UsePanel(const QRect& bounds, std::array<double, 3> gains,
                  std::vector<simulation::InstrumentFault> faults = {}) {
        simulation::World world = QuietWorld();
        world.panels[0].bounds = bounds;
        world.panels[0].controls.gains = gains;
        world.instrument.faults = std::move(faults);
        // The display list is built afresh on the new world's displays.
        Globals::Destructor();
        UseWorld(world);
        Globals::LoadPreferences();
        ASSERT_TRUE(Globals::Constructor());
        Globals::gGamma->mLuminanceMode = 1;
        Globals::gGamma->SetUserWhiteLuminance(120);
        simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);
    }

    std::function<Act(SorvanDialog&)> mUser = [](SorvanDialog&) { return Act::Continue; };
    bool mAtStage = false;
    bool mContinueEnabledEarly = false;
    Shown mStage;
};

TEST_F(PreAdjustment, GuidedGainsReachTheTargetOnEveryScreen) {
    const QRect screens[] = {{0, 0, 1920, 1080}, {0, 0, 1366, 768}, {0, 0, 1024, 768}};
    for (const QRect& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width() << " x " << screen.height());
        mAtStage = false;
        mContinueEnabledEarly = false;
        // The target is the panel's white at full gains; the panel starts with its green gain 8 % low. The
        // instrument has its usual noise.
        UsePanel(screen, {100, 100, 100});
        simulation::World::Current().instrument.relativeNoise = 0.002;
        simulation::World::Current().instrument.absoluteNoise = 0.002;
        const XYZColor target = Emitted();
        Globals::gGamma->SetTargetWhitePoint(target);
        PanelNow().controls.gains = {100, 92, 100};
        ASSERT_GT(SorvanReadouts::WhiteDifference(target, Emitted()), SorvanReadouts::kTolerance)
            << "the start is off target";
        const std::vector<uint32_t> before = LoadBentLUT();

        // The user: while the readout says "out of tolerance", divide each gain by its column's balance (the
        // highest gain kept at 100 or below) and press Update; then Continue.
        int updates = 0;
        std::array<double, 3> firstBalance{};
        mUser = [&](SorvanDialog& w) {
            if (updates == 0)
                firstBalance = w.Balance();
            if (w.mWithinTolerance == 1 || updates >= 8)
                return Act::Continue;
            const std::array<double, 3> b = w.Balance();
            std::array<double, 3>& gains = PanelNow().controls.gains;
            for (int c = 0; c < 3; ++c)
                gains[size_t(c)] /= b[size_t(c)];
            const double top = std::max({gains[0], gains[1], gains[2]});
            for (double& g : gains)
                g = std::clamp(g * 100.0 / top, 0.0, 100.0);
            ++updates;
            return Act::Update;
        };
        EXPECT_EQ(App::PreCalibrate(DisplaySession::Program()), 1);
        EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();

        // The guidance pointed the right way: green low, red and blue high.
        EXPECT_LT(firstBalance[1], 0.97);
        EXPECT_GT(firstBalance[0], 1.01);
        EXPECT_GT(firstBalance[2], 1.01);
        EXPECT_GE(updates, 1);
        EXPECT_LE(updates, 4);
        // The panel itself now shows the target's white.
        EXPECT_LT(SorvanReadouts::WhiteDifference(target, Emitted()), SorvanReadouts::kTolerance);

        // The adjustment stage as shown: everything on the screen and clear of the bottom group, Update the
        // default with the focus, Continue enabled only now, the first readouts filled.
        EXPECT_FALSE(mContinueEnabledEarly);
        EXPECT_EQ(mStage.window.size(), screen.size());
        for (const QRect& r : {mStage.panel, mStage.update, mStage.continueButton}) {
            EXPECT_TRUE(mStage.window.contains(r));
            EXPECT_LT(r.bottom(), mStage.bar.top());
        }
        EXPECT_TRUE(mStage.updateDefault);
        EXPECT_TRUE(mStage.continueEnabled);
        EXPECT_FALSE(mStage.progressVisible);
        EXPECT_TRUE(mStage.panelVisible);
        EXPECT_TRUE(mStage.delta.endsWith(QStringLiteral(" Dab"))) << mStage.delta.toStdString();
        EXPECT_TRUE(mStage.current.endsWith(QStringLiteral(" xy")));
        EXPECT_TRUE(mStage.currentK.endsWith(QLatin1Char('K')));
        EXPECT_TRUE(mStage.currentL.endsWith(QStringLiteral(" cd/m^2")));
        EXPECT_EQ(mStage.target, SorvanReadouts::TargetChromaticity(0, target));
        EXPECT_EQ(mStage.targetK, SorvanReadouts::TargetKelvin(0, target));
        EXPECT_EQ(mStage.targetL, QStringLiteral("120.0 cd/m^2"));
        EXPECT_EQ(mStage.instruction.left(19), QStringLiteral("Adjust your display"));
        EXPECT_EQ(mStage.message, QStringLiteral("Click update after you have made an adjustment"));

        // Completed: the LUT stays linear for the calibration that follows, and nothing is recorded.
        EXPECT_NE(LUT(), before);
        EXPECT_FALSE(HistoryWritten());
    }
}

// A target the room light's recommendation set is named in words under the brightness readouts, on every screen
// size clear of the row of buttons; once the target is another one, the words go.
TEST_F(PreAdjustment, ARoomLightTargetIsNamedUnderTheReadouts) {
    const QRect screens[] = {{0, 0, 1920, 1080}, {0, 0, 1024, 768}};
    for (const QRect& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width() << " x " << screen.height());
        UsePanel(screen, {100, 100, 100});
        const SorvanReadouts::RecommendedLuminance taken{DisplayId(), 200, QStringLiteral("High"), 150.5};
        for (const double target : {200.0, 150.5}) {
            Globals::gGamma->SetUserWhiteLuminance(target);
            QString words;
            QRect panel, origin, update;
            mUser = [&](SorvanDialog& w) {
                words = w.TargetOrigin()->isVisibleTo(&w) ? w.TargetOrigin()->text() : QString();
                panel = w.GraphicCanvas()->geometry();
                origin = w.TargetOrigin()->geometry().translated(panel.topLeft());
                update = w.ID_Update()->geometry();
                return Act::Cancel;
            };
            EXPECT_EQ(App::PreCalibrate(DisplaySession::Program(), taken), 2);
            if (target == 150.5) {
                EXPECT_TRUE(words.isEmpty()) << words.toStdString();
                continue;
            }
            EXPECT_EQ(words, SorvanReadouts::TargetOrigin(taken, DisplayId(), 1, 200.0));
            EXPECT_FALSE(words.isEmpty());
            EXPECT_TRUE(panel.contains(origin)) << "the panel grows to hold the words";
            EXPECT_LT(panel.bottom(), update.top());
            EXPECT_TRUE(QRect(QPoint(0, 0), screen.size()).contains(update));
        }
    }
}

TEST_F(PreAdjustment, FaultsEndWithTheirCodeAndLeaveTheDisplayAsFound) {
    using Kind = simulation::InstrumentFault::Kind;
    struct Case {
        const char* what;
        Kind kind;
        int64_t atReading; // 1 white, 2 black, 3-5 primaries, 6 the first Update
        int64_t result;
        int64_t shownCode;
    };
    const Case cases[] = {
        {"fail on white", Kind::Fail, 1, 4321, 4321},
        {"nan on black", Kind::NaN, 2, CoreSample::kErrBadReading, CoreSample::kErrBadReading},
        {"disconnect on green", Kind::Disconnect, 4, Probex::kErrorDisconnected, Probex::kErrorDisconnected},
        // At the adjustment stage a failed Update is reported and changes nothing; the user can only cancel.
        {"fail on update", Kind::Fail, 6, 2, 4321},
        {"nan on update", Kind::NaN, 6, 2, CoreSample::kErrBadReading},
        {"disconnect on update", Kind::Disconnect, 6, 2, Probex::kErrorDisconnected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mErrors.clear();
        mAtStage = false;
        UsePanel({0, 0, 1920, 1080}, {100, 96, 100}, {{c.atReading, c.kind, 4321}});
        const std::vector<uint32_t> before = LoadBentLUT();
        int passes = 0;
        Shown afterUpdate;
        mUser = [&](SorvanDialog& w) {
            ++passes;
            if (passes == 1)
                return Act::Update;
            if (passes == 2) {
                EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor is put back";
                afterUpdate = Snapshot(w);
                return Act::Cancel;
            }
            return Act::Wait;
        };
        EXPECT_EQ(App::PreCalibrate(DisplaySession::Program()), c.result);
        ASSERT_FALSE(mErrors.isEmpty());
        EXPECT_TRUE(mErrors.first().contains(QStringLiteral("|") + QString::number(c.shownCode)))
            << mErrors.first().toStdString();
        EXPECT_EQ(LUT(), before) << "the display keeps the LUT it had";
        EXPECT_FALSE(HistoryWritten());
        if (c.atReading == 6) {
            // The failed reading is neither shown nor taken: the readouts are those of the measuring phase.
            EXPECT_EQ(afterUpdate.delta, mStage.delta);
            EXPECT_EQ(afterUpdate.current, mStage.current);
            EXPECT_EQ(afterUpdate.currentL, mStage.currentL);
            EXPECT_FALSE(afterUpdate.currentL.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        }
    }
}

TEST_F(PreAdjustment, KeysAndCancel) {
    // A gray-balanced object with state of its own, as a finished calibration leaves it.
    Globals::gGammaTracker->ReplaceCurrent(2);
    DisplaySession::Program().Refresh();
    const std::shared_ptr<Lutrix> previous = Globals::gGamma;
    previous->SetWhitePointScale(250, 240, 230);
    const std::vector<uint32_t> before = LoadBentLUT();
    int64_t readingsAtStage = -1;
    int passes = 0;
    mUser = [&](SorvanDialog& w) {
        ++passes;
        if (passes == 1) {
            readingsAtStage = simulation::World::Current().ReadingsTaken();
            Key(w, Qt::Key_Return); // pushes Update: one reading
            return Act::Wait;
        }
        EXPECT_FALSE(w.Ended());
        EXPECT_EQ(simulation::World::Current().ReadingsTaken(), readingsAtStage + 1);
        Key(w, Qt::Key_Escape); // pushes Cancel
        EXPECT_TRUE(w.Ended());
        return Act::Wait;
    };
    EXPECT_EQ(App::PreCalibrate(DisplaySession::Program()), 2);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(readingsAtStage, 5) << "white, black and three primaries";
    EXPECT_EQ(LUT(), before) << "a cancelled pre-adjustment leaves no linear LUT behind";
    EXPECT_FALSE(HistoryWritten());
    EXPECT_TRUE(mErrors.isEmpty());
    EXPECT_EQ(Globals::gGamma, previous) << "a cancelled pre-adjustment keeps the display's correction object";
    EXPECT_EQ(previous->Readings().whitePointScale[0], 250);

    // Closed by the window system at the adjustment stage: cancelled, and the LUT and object of before all the same.
    mUser = [](SorvanDialog&) { return Act::Close; };
    EXPECT_EQ(App::PreCalibrate(DisplaySession::Program()), 2);
    EXPECT_EQ(LUT(), before);
    EXPECT_EQ(Globals::gGamma, previous);
}

TEST_F(PreAdjustment, ContinueIsOfferedOnlyAtTheAdjustmentStage) {
    // The steps played one tick at a time by hand (the step timer never fires by itself here).
    CoreSampleDialog::SetTimerPeriodForTests(1000000);
    App::RunObject object(DisplaySession::Program(), App::RunKind::PreAdjustment);
    SorvanDialog window(Globals::gGamma);
    window.FinishCreateSelf(App::RunContextOf(DisplaySession::Program()), 0);
    std::vector<int> progress;
    int ticks = 0;
    while (!window.AtAdjustmentStage() && !window.Ended() && ticks < 40) {
        EXPECT_FALSE(window.ID_Continue()->isEnabled()) << "tick " << ticks;
        window.ID_Continue_Action(); // a press now does nothing
        window.PerformAction();
        if (progress.empty() || progress.back() != window.DProgressBar1()->value())
            progress.push_back(window.DProgressBar1()->value());
        ++ticks;
    }
    ASSERT_TRUE(window.AtAdjustmentStage());
    EXPECT_FALSE(window.TimerRunning());
    EXPECT_EQ(progress, (std::vector<int>{0, 20, 40, 60, 80, 100}));
    EXPECT_TRUE(window.ID_Continue()->isEnabled());
    EXPECT_FALSE(window.Ended());
    window.ID_Continue_Action();
    EXPECT_EQ(window.mMsg, 1);
    EXPECT_TRUE(window.Ended());
}

TEST_F(PreAdjustment, WindowAsItOpens) {
    App::RunObject object(DisplaySession::Program(), App::RunKind::PreAdjustment);
    SorvanDialog window(Globals::gGamma);
    EXPECT_EQ(window.size(), QSize(1920, 1080));
    EXPECT_EQ(window.FinishMsg1()->text(), QStringLiteral("Measuring…"));
    EXPECT_EQ(window.mWithinTolerance, -1);
    // The window's layout on 1920 x 1080: the panel's labels at their offsets, hidden controls still hidden.
    EXPECT_EQ(window.DProgressBar1()->geometry(), QRect(681, 950, 557, 20));
    EXPECT_EQ(window.ID_Cancel()->geometry(), QRect(1258, 950, 128, 22));
    EXPECT_EQ(window.GraphicCanvas()->geometry(), QRect(1330, 284, 268, 379));
    EXPECT_EQ(window.ID_Update()->geometry(), QRect(1330, 787, 128, 22));
    EXPECT_EQ(window.ID_Continue()->geometry(), QRect(1478, 787, 128, 22));
    EXPECT_EQ(window.IDC_PRE_CurrentL()->geometry(), QRect(144, 344, 124, 16));
    EXPECT_EQ(window.Canvas1()->geometry(), QRect(21, 0, 230, 144));
    for (QWidget* w : std::initializer_list<QWidget*>{window.ID_Update(), window.ID_Continue(), window.FinishMsg2(),
                                                      window.FinishMsg3()}) {
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_EQ(w->parentWidget(), window.Patch1());
    }
    window.PositionControlsOnThisDevice();
    EXPECT_EQ(window.DProgressBar1()->geometry(), QRect(681, 950, 557, 20));
    EXPECT_TRUE(window.ID_Update()->isHidden());
    EXPECT_EQ(window.mPatch, window.Patch1());
    EXPECT_EQ(window.m_OK, window.ID_Continue());
    EXPECT_EQ(window.m_Cancel, window.ID_Cancel());
    EXPECT_EQ(window.mMessage, window.FinishMsg2());

    // The run alone: step list of mode 0 (16 entries), and another mode copies nothing.
    Sorvan run;
    run.InitTaskList(0);
    EXPECT_EQ(run.mTaskList[15], CoreSample::kEndOfList);
    EXPECT_EQ(run.mTaskList[13], Sorvan::kAdjustmentStage);
    EXPECT_EQ(run.mTaskList[16], 0);
    Sorvan other;
    other.InitTaskList(2);
    EXPECT_TRUE(std::all_of(other.mTaskList.begin(), other.mTaskList.end(), [](int64_t v) { return v == 0; }));
    // Without a window the difference is still computed.
    run.SetTargetWhite(0, XYZColor{95, 100, 108}, 120);
    run.mWhitePoint = XYZColor{95, 100, 108};
    EXPECT_NEAR(run.DisplayValues(), 0.0, 1e-12);
}

} // namespace
