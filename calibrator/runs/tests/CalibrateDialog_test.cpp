// The calibration window on the simulated displays, driven through the calibration job: the recipe and correction
// object it installs, its layout, the luminance panel (gauge, readout, Continue's start rule, the hint), the finished
// state, instrument faults at the start and on the panel, and the room-light run's three profiles per display.
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/CompletionSound.h"
#include "calibrator/runs/tests/RunsFixture.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/runs/windows/CalibrateDialog.h"
#include "calibrator/runs/windows/CalibrateDialogLayout.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/CalibrateG.h"
#include "calibrator/measure/CalibrateGB.h"
#include "calibrator/measure/CalibrateGBL.h"
#include "calibrator/measure/CalibrateGBL_ARLS.h"
#include "calibrator/measure/CalibrateGI.h"
#include "calibrator/measure/CalibrateGIL.h"
#include "calibrator/measure/CalibrateGL.h"
#include "calibrator/measure/CoreLuminance.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/controls/CBarDisplay.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/EventWait.h"
#include "platform/framework/TickCount.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <lcms2.h>

#include <functional>
#include <typeinfo>

namespace {

using Kind = simulation::InstrumentFault::Kind;

// A calibration window as its job opens it: the run's correction object and recipe taken on the program's session
// first.
struct JobWindow {
    App::RunObject run{DisplaySession::Program(), App::RunKind::Calibration};
    CalibrateDialog window{DisplaySession::Program().Current(), run.TakeRecipe()};
};

// What the window showed at a moment of the run.
struct Seen {
    QRect window, progress, cancel, continueButton, curVal, barDisplay, update, check;
    QString headline, line, cancelCaption, readout;
    bool finishDefault = false, blinking = false;
};

class CalibrationWindow : public RunsFixture {
protected:
    void SetUp() override {
        RunsFixture::SetUp();
        StartInstantTime();
        CompletionSound::SetPlayHook([this](const QString&) { ++mSounds; });
        OKCancelDialog::SetShowHook([this](OKCancelDialog& box) {
            mBoxes << box.mStr;
            box.m_OK_Action();
        });
        CoreSampleDialog::SetModalHook(
            [this](CoreSampleDialog& dialog) { PlayWindow(static_cast<CalibrateDialog&>(dialog)); });
        App::SetToolWindowRefresh({[] {}, {}, {}});
        simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);
    }
    void TearDown() override {
        simulation::SensorPlacement::Clear();
        CoreSampleDialog::SetModalHook({});
        OKCancelDialog::SetShowHook({});
        CompletionSound::SetPlayHook({});
        App::SetToolWindowRefresh({});
        EndInstantTime();
        RunsFixture::TearDown();
    }

    static Seen Look(const CalibrateDialog& w) {
        Seen s;
        s.window = w.geometry();
        s.progress = w.DProgressBar1->geometry();
        s.cancel = w.ID_Cancel->geometry();
        s.continueButton = w.ID_Continue->geometry();
        s.curVal = w.m_CurVal->geometry();
        s.barDisplay = w.m_BarDisplay->geometry();
        s.update = w.ID_Update->geometry();
        s.check = w.m_CheckBlackWhite->geometry();
        s.headline = w.FinishMsg1->text();
        s.line = w.FinishMsg2->text();
        s.cancelCaption = w.ID_Cancel->text();
        s.readout = w.m_CurVal->text();
        s.finishDefault = w.ID_Cancel->isDefault();
        s.blinking = w.TimerFinishClue()->isActive();
        return s;
    }

    // Plays the window as the user would: waits while the step timer runs; on the luminance panel presses Update,
    // then Continue (or does what onPanel says); at the end looks at the finished state and presses Finish.
    void PlayWindow(CalibrateDialog& w) {
        mSeenAtStart = Look(w);
        QElapsedTimer clock;
        clock.start();
        while (!w.Ended() && clock.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (w.Ended())
                break;
            if (onTick && onTick(w))
                continue;
            if (w.mMsg == 1) {
                mSeenAtEnd = Look(w);
                w.ID_Cancel->click();
                continue;
            }
            if (!w.TimerRunning() && !w.ID_Continue->isHidden() && w.ID_Update->isHidden()) {
                w.ID_Continue->click(); // a stop that only asks to go on (the display's controls at their maximum)
                continue;
            }
            if (!w.TimerRunning() && !w.ID_Continue->isHidden() && !w.ID_Update->isHidden()) {
                ++mPanels;
                if (onPanel && onPanel(w))
                    continue;
                w.ID_Update->click();
                if (!w.Ended())
                    w.ID_Continue->click();
            }
        }
    }

    // Loads a LUT that is no calibration of this run (every channel at 90 %) and returns it as read back.
    static std::vector<uint32_t> LoadDimLUT() {
        std::vector<uint32_t> r, g, b;
        int64_t n = 0;
        const uint32_t id = Globals::gGamma->GetMonitorHandle();
        EXPECT_EQ(DeviceSupport::GetLUT(id, r, g, b, n), 0);
        for (int64_t i = 0; i < n; ++i)
            r[size_t(i)] = g[size_t(i)] = b[size_t(i)] = uint32_t(double(i) * 0.9);
        EXPECT_EQ(DeviceSupport::SetLUT(id, r, g, b, n, false), 0);
        return LUT();
    }
    // The message boxes shown once the deferred ones have come up (each 250 ms after it was asked for).
    // The deferred boxes once their delay has passed on the test clock.
    const QStringList& DeferredBoxes() {
        mClock->Advance(300);
        QCoreApplication::processEvents();
        return mBoxes;
    }
    static bool HistoryWritten() {
        return QFileInfo::exists(
            DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
    }
    // The current display calibrated with luminance targeting.
    static void TargetLuminance(int64_t grayBalanced, int64_t ambient = 0) {
        Lutrix& d = *Globals::gGamma;
        d.mLuminanceMode = 1;
        d.mGrayBalanced = grayBalanced;
        d.mAmbientLight = ambient;
        d.mHasBrightness = d.mHasContrast = d.mHasBacklight = 1;
        d.SetUserWhiteLuminance(120.0);
    }
    // A world of two panels of one model, the second to the right of the first, smaller; the second is current.
    void UseTwoPanels() {
        simulation::World world = QuietWorld();
        simulation::Panel second = world.panels.front();
        second.name = QStringLiteral("Side");
        second.serialNumber += 1;
        second.uuid.clear();
        second.bounds = QRect(1920, 0, 1366, 768);
        world.panels.push_back(second);
        UseWorld(world);
        Globals::gGammaTracker->Initialize(0);
        ASSERT_EQ(Globals::gGammaTracker->GetCount(), 2);
        UseDisplay(1);
    }
    void UseDisplay(int64_t index) {
        Globals::gGammaTracker->SetCurrentGammaObject(index);
        DisplaySession::Program().Refresh();
        simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);
    }

    int mSounds = 0;
    int mPanels = 0;
    QStringList mBoxes;
    Seen mSeenAtStart, mSeenAtEnd;
    std::function<bool(CalibrateDialog&)> onPanel; // true: it has acted for the user
    std::function<bool(CalibrateDialog&)> onTick;  // asked first on every turn; true: it has acted
};

TEST_F(CalibrationWindow, ChoosesTheRecipeAndItsCorrectionObject) {
    struct Case {
        int64_t sensorType, ambient, luminance, gray, monitorType, realCRT;
        const std::type_info& recipe;
        bool grayBalancedObject;
    };
    const Case cases[] = {
        {0, 2, 1, 1, 0, 0, typeid(CalibrateG), false},   {1, 2, 0, 2, 0, 0, typeid(CalibrateGBL_ARLS), true},
        {1, 0, 0, 0, 0, 0, typeid(CalibrateG), false},   {1, 0, 0, 1, 1, 0, typeid(CalibrateG), false},
        {1, 0, 0, 1, 1, 1, typeid(CalibrateGB), true},   {1, 0, 0, 1, 0, 0, typeid(CalibrateGB), true},
        {1, 0, 0, 2, 0, 0, typeid(CalibrateGI), false},  {1, 0, 0, 9, 0, 0, typeid(CalibrateG), false},
        {1, 0, 1, 0, 0, 0, typeid(CalibrateGL), false},  {1, 1, 1, 1, 1, 0, typeid(CalibrateGBL), true},
        {1, 0, 1, 2, 0, 0, typeid(CalibrateGIL), false}, {1, 0, 1, -1, 0, 0, typeid(CalibrateGL), false},
    };
    const std::shared_ptr<Probex> tamsin = Globals::gSensor;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "sensor " << c.sensorType << " ambient " << c.ambient << " luminance " << c.luminance
                     << " gray " << c.gray << " type " << c.monitorType << " realcrt " << c.realCRT);
        Globals::gSensor = c.sensorType == 1 ? tamsin : std::make_shared<Probex>();
        ASSERT_EQ(Globals::gSensor->GetSensorType() == 1, c.sensorType == 1);
        // The settings sit on a gray-balanced object, which the window must replace.
        Globals::gGammaTracker->ReplaceCurrent(2);
        DisplaySession::Program().Refresh();
        Lutrix& d = *Globals::gGamma;
        d.mAmbientLight = c.ambient;
        d.mLuminanceMode = c.luminance;
        d.mGrayBalanced = c.gray;
        d.SetMonitorType(lutrix::MonitorTypeOf(c.monitorType));
        Globals::gRealCRT = c.realCRT;
        const std::shared_ptr<Lutrix> before = Globals::gGamma;
        JobWindow job;
        CalibrateDialog& window = job.window;
        ASSERT_TRUE(window.mSampler);
        EXPECT_EQ(typeid(*window.mSampler), c.recipe) << typeid(*window.mSampler).name();
        EXPECT_NE(Globals::gGamma, before) << "a fresh correction object";
        EXPECT_EQ(Globals::gGamma, Globals::gGammaTracker->GetCurrentGammaObject());
        EXPECT_EQ(std::dynamic_pointer_cast<CCalGB>(Globals::gGamma) != nullptr, c.grayBalancedObject);
        EXPECT_EQ(Globals::gGamma->mLuminanceMode, c.luminance) << "the settings travel to the new object";
    }
    Globals::gRealCRT = 0;
    Globals::gSensor = tamsin;
}

TEST_F(CalibrationWindow, PlacesItsControlsByTheDisplaysSize) {
    struct Case {
        int w, h;
        QPoint progress;
        int progressWidth, cancelLeft, continueLeft;
        QRect curVal, barDisplay;
        QPoint updateMsg, update;
    };
    const Case cases[] = {
        {1920, 1080, {681, 911}, 557, 1258, 1406, {1280, 360, 640, 55}, {1440, 417, 320, 25}, {1280, 444}, {1536, 492}},
        {2560,
         1440,
         {1001, 1271},
         557,
         1578,
         1726,
         {1706, 480, 853, 55},
         {1919, 537, 426, 25},
         {1706, 564},
         {2068, 612}},
        {1366, 768, {404, 599}, 557, 981, 1129, {910, 256, 455, 55}, {1023, 313, 227, 25}, {910, 340}, {1073, 388}},
        {1024, 768, {358, 599}, 307, 685, 833, {682, 256, 341, 55}, {767, 313, 170, 25}, {682, 340}, {788, 388}},
        {1025, 768, {234, 599}, 557, 811, 959, {683, 256, 341, 55}, {768, 313, 170, 25}, {683, 340}, {789, 388}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        const CalibrateDialogLayout::Placement p = CalibrateDialogLayout::Place(c.w, c.h);
        EXPECT_EQ(p.patch, QRect(0, 0, c.w, c.h));
        EXPECT_EQ(p.progress, QRect(c.progress, QSize(c.progressWidth, 20)));
        EXPECT_EQ(p.cancel, QRect(c.cancelLeft, c.progress.y(), 128, 22));
        EXPECT_EQ(p.continueButton, QRect(c.continueLeft, c.progress.y(), 128, 22));
        EXPECT_EQ(p.finishMsg1, QRect(0, c.progress.y() + 22, c.w, 24));
        EXPECT_EQ(p.finishMsg2, QRect(0, c.progress.y() + 48, c.w, 105));
        EXPECT_EQ(p.curVal, c.curVal);
        EXPECT_EQ(p.barDisplay, c.barDisplay);
        EXPECT_EQ(p.updateMsg, QRect(c.updateMsg, QSize(c.curVal.width(), 46)));
        EXPECT_EQ(p.update, QRect(c.update, QSize(128, 22)));
        // Every control lies on the screen (at 1025 points the wide bottom block reaches past the right edge, as the
        // placement's rule has it) and no two cover each other (the check button included).
        const QRect controls[] = {p.progress, p.cancel,     p.continueButton, p.finishMsg1, p.finishMsg2,
                                  p.curVal,   p.barDisplay, p.updateMsg,      p.update,     p.checkBlackWhite};
        for (size_t i = 0; i < std::size(controls); ++i) {
            EXPECT_TRUE(c.w == 1025 ? p.patch.intersects(controls[i]) : p.patch.contains(controls[i])) << i;
            for (size_t j = i + 1; j < std::size(controls); ++j)
                EXPECT_FALSE(controls[i].intersects(controls[j])) << i << " and " << j;
        }
    }
}

TEST_F(CalibrationWindow, GaugeAndReadoutFollowTargetAndReadings) {
    TargetLuminance(0);
    JobWindow job;
    CalibrateDialog& window = job.window;
    auto* run = dynamic_cast<CoreLuminance*>(window.mSampler.get());
    ASSERT_NE(run, nullptr);
    struct Step {
        double value;
        int64_t mode;
        double min, max, shown;
        const char* readout;
    };
    struct Case {
        const char* what;
        int64_t level; // 1 black, 2 white
        std::vector<Step> steps;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"white 120",
         2,
         {{120, 1, 90, 150, 90, "Target: 120.0 cd/m^2\nCurrent: 0.0 cd/m^2"},
          {165, 0, 90, 175, 165, "Target: 120.0 cd/m^2\nCurrent: 165.0 cd/m^2"},
          {70, 0, 60, 175, 70, "Target: 120.0 cd/m^2\nCurrent: 70.0 cd/m^2"},
          {nan, 0, 60, 175, 70, "Target: 120.0 cd/m^2\nCurrent: 70.0 cd/m^2"}}},
        {"white 30: a range of some width",
         2,
         {{30, 1, 22.5, 37.5, 22.5, "Target: 30.0 cd/m^2\nCurrent: 0.0 cd/m^2"},
          {25, 0, 15, 37.5, 25, "Target: 30.0 cd/m^2\nCurrent: 25.0 cd/m^2"}}},
        {"white 0", 2, {{0, 1, -1, 1, 0, "Target: 0.0 cd/m^2\nCurrent: 0.0 cd/m^2"}}},
        {"black 0.25",
         1,
         {{0.25, 1, 0, 0.5, 0, "Target: 0.25 cd/m^2\nCurrent: 0.00 cd/m^2"},
          {0.31, 0, -9.69, 0.5, 0.31, "Target: 0.25 cd/m^2\nCurrent: 0.31 cd/m^2"}}},
        {"black 0", 1, {{0, 1, -0.05, 0.05, 0, "Target: 0.00 cd/m^2\nCurrent: 0.00 cd/m^2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run->mLumMode = c.level;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.value);
            window.SetLevelDisplay(s.value, s.mode);
            EXPECT_NEAR(window.m_BarDisplay->GetMin(), s.min, 1e-9);
            EXPECT_NEAR(window.m_BarDisplay->GetMax(), s.max, 1e-9);
            EXPECT_LT(window.m_BarDisplay->GetMin(), window.m_BarDisplay->GetMax());
            EXPECT_NEAR(window.m_BarDisplay->mCurVal, s.shown, 1e-9);
            EXPECT_EQ(window.m_CurVal->text(), QString::fromUtf8(s.readout));
        }
    }
}

TEST_F(CalibrationWindow, ContinueStartsEnabledOnlyNearTheWhiteTargetAndTheBoxPromisesNoContinuousReadings) {
    struct Case {
        double target, uncorrected;
        bool enabled;
    };
    const Case cases[] = {
        {120, 115.2, true}, {120, 124.8, true}, {120, 115.0, false}, {120, 125.0, false}, {-1, 120, false}};
    TargetLuminance(0);
    Globals::gNewPrefs->SetValue(QStringLiteral("Cont_Meas_Sorvan"), true);
    JobWindow job;
    CalibrateDialog& window = job.window;
    // The panel works on the run's display, which the job hands the window with the run's context.
    window.mRunDisplay = Globals::gGamma;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target << " " << c.uncorrected);
        mBoxes.clear();
        Globals::gGamma->SetUserWhiteLuminance(c.target);
        Globals::gGamma->SetUncorrectedWhite(XYZColor{c.uncorrected * 0.95, c.uncorrected, c.uncorrected * 1.09});
        window.ShowLuminanceBar();
        EXPECT_EQ(window.ID_Continue->isEnabled(), c.enabled);
        EXPECT_FALSE(window.ID_Continue->isHidden());
        ASSERT_EQ(DeferredBoxes().size(), 1);
        EXPECT_TRUE(mBoxes[0].startsWith(QStringLiteral("Click the Update button"))) << mBoxes[0].toStdString();
        EXPECT_FALSE(mBoxes[0].contains(QStringLiteral("continously")));
    }
    // The hint on the disabled Continue: edges included, nothing beyond them, nothing on the enabled button.
    window.ID_Continue->setEnabled(false);
    const QRect r = window.ID_Continue->geometry();
    struct Press {
        int x, y;
        bool hint;
    };
    const Press presses[] = {{r.x(), r.y(), true},
                             {r.x() + r.width(), r.y() + r.height(), true},
                             {r.x() + r.width() + 1, r.y(), false},
                             {r.x(), r.y() - 1, false}};
    for (const Press& p : presses)
        EXPECT_EQ(window.Event_MouseDown(p.x, p.y), p.hint) << p.x << ", " << p.y;
    // A real click on the disabled button reaches the window and shows the hint 250 ms later (the boxes of the
    // calls above shown first).
    DeferredBoxes();
    mBoxes.clear();
    QTest::mouseClick(window.ID_Continue, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(DeferredBoxes().size(), 1);
    EXPECT_TRUE(mBoxes[0].startsWith(QStringLiteral("Adjust the brightness, if necessary"))) << mBoxes[0].toStdString();
    window.ID_Continue->setEnabled(true);
    EXPECT_FALSE(window.Event_MouseDown(r.x(), r.y()));
}

// The hint belongs to the brightness step's Continue while it is shown: a press where the button stood, once the
// step has hidden it (the refinement after it, the finished state with Finish beside it), shows nothing.
TEST_F(CalibrationWindow, TheHintOnContinueComesOnlyWhileTheBrightnessStepShowsIt) {
    TargetLuminance(0);
    JobWindow job;
    CalibrateDialog& window = job.window;
    window.mRunDisplay = Globals::gGamma;
    Globals::gGamma->SetUserWhiteLuminance(120);
    Globals::gGamma->SetUncorrectedWhite(XYZColor{95, 100, 109});
    window.ShowLuminanceBar();
    ASSERT_FALSE(window.ID_Continue->isEnabled());
    DeferredBoxes();
    const QRect r = window.ID_Continue->geometry();
    struct Stage {
        const char* name;
        std::function<void()> enter;
        bool hint;
    };
    const Stage stages[] = {{"brightness step", [] {}, true},
                            {"refinement after it", [&] { window.HideLuminanceBar(); }, false},
                            {"measuring completed", [&] { window.Completed(); }, false}};
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        stage.enter();
        mBoxes.clear();
        EXPECT_EQ(window.Event_MouseDown(r.x() + 3, r.y() + 3), stage.hint);
        EXPECT_EQ(DeferredBoxes().size(), stage.hint ? 1 : 0) << mBoxes.join(QLatin1Char('|')).toStdString();
        // A real press goes to whatever lies there and, unanswered, on to the window.
        mBoxes.clear();
        QWidget* under = window.childAt(r.x() + 3, r.y() + 3);
        QWidget* target = under ? under : &window;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, QPoint(r.x() + 3, r.y() + 3)));
        EXPECT_EQ(DeferredBoxes().size(), stage.hint ? 1 : 0) << mBoxes.join(QLatin1Char('|')).toStdString();
    }
    if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
        window.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/calibrate-measuring-completed.png"));
}

TEST_F(CalibrationWindow, CoversTheSecondDisplayOfTwoAndEndsWithTheFinishedState) {
    UseTwoPanels();
    Globals::gGamma->mLuminanceMode = 0;
    Globals::gGamma->mGrayBalanced = 0;
    EXPECT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 1) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(mSeenAtStart.window, QRect(1920, 0, 1366, 768));
    const CalibrateDialogLayout::Placement p = CalibrateDialogLayout::Place(1366, 768);
    EXPECT_EQ(mSeenAtStart.progress, p.progress);
    EXPECT_EQ(mSeenAtStart.cancel, p.cancel);
    EXPECT_EQ(mSeenAtStart.curVal, p.curVal);
    EXPECT_EQ(mSeenAtStart.check, p.checkBlackWhite);
    EXPECT_EQ(mSeenAtStart.headline, QStringLiteral("Measuring…"));
    EXPECT_EQ(mSeenAtStart.cancelCaption, QStringLiteral("Cancel"));
    EXPECT_EQ(mSeenAtEnd.headline, QStringLiteral("Measuring Completed"));
    EXPECT_EQ(mSeenAtEnd.line, QStringLiteral("Please remove your Vireo and click Finish"));
    EXPECT_EQ(mSeenAtEnd.cancelCaption, QStringLiteral("Finish"));
    EXPECT_TRUE(mSeenAtEnd.finishDefault);
    EXPECT_TRUE(mSeenAtEnd.blinking);
    EXPECT_EQ(mSounds, 1);
    EXPECT_TRUE(HistoryWritten());
    ASSERT_FALSE(mErrors.isEmpty());
    EXPECT_TRUE(mErrors.last().startsWith(QStringLiteral("Calibration Complete")));
}

// The texts over the patch stand out from each patch colour while measuring ("Measuring…" over the black patch),
// and the finished ones from the colour of the last patch measured.
TEST_F(CalibrationWindow, TheTextsStandOutFromEachPatchAndTheFinishedOnesFromTheLast) {
    const auto standsOut = [](const QLabel* label, const QWidget& window) {
        return std::abs(label->palette().color(QPalette::WindowText).lightness() -
                        window.palette().color(QPalette::Window).lightness()) >= 128;
    };
    for (const uint32_t last : {0x000000u, 0xFFFFFFu, 0x202020u, 0x808080u}) {
        SCOPED_TRACE(last);
        JobWindow job;
        CalibrateDialog& window = job.window;
        window.SetColor(last);
        for (const QLabel* label : {window.FinishMsg1, window.FinishMsg2, window.m_CurVal, window.UpdateMsg})
            EXPECT_TRUE(standsOut(label, window)) << "while measuring: " << label->objectName().toStdString();
        window.Completed();
        for (const QLabel* label : {window.FinishMsg1, window.FinishMsg2}) {
            EXPECT_FALSE(label->isHidden());
            EXPECT_TRUE(standsOut(label, window)) << label->text().toStdString();
        }
        window.EndDialog(2);
    }
}

TEST_F(CalibrationWindow, InstrumentFaultsEndTheRunWithTheirCodeAndUndoIt) {
    struct Case {
        const char* what;
        Kind kind;
        bool onPanel; // else the first reading of the run
        int64_t result;
    };
    const Case cases[] = {
        {"failure at the start", Kind::Fail, false, 4321},
        {"disconnection at the start", Kind::Disconnect, false, Probex::kErrorDisconnected},
        {"no number at the start", Kind::NaN, false, CoreSample::kErrBadReading},
        {"failure on Update", Kind::Fail, true, 4321},
        {"disconnection on Update", Kind::Disconnect, true, Probex::kErrorDisconnected},
        {"no number on Update", Kind::NaN, true, CoreSample::kErrBadReading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        simulation::World world = QuietWorld();
        if (!c.onPanel)
            world.instrument.faults.push_back({1, c.kind, 4321});
        UseWorld(world);
        QFile::remove(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
        TargetLuminance(0);
        mErrors.clear();
        mPanels = 0;
        QString readoutBefore, readoutAfter;
        onPanel = [&](CalibrateDialog& w) {
            if (!c.onPanel)
                return false;
            simulation::World& now = simulation::World::Current();
            now.instrument.faults = {{now.ReadingsTaken() + 1, c.kind, 4321}};
            readoutBefore = w.m_CurVal->text();
            w.ID_Update->click();
            readoutAfter = w.m_CurVal->text();
            return true;
        };
        const std::vector<uint32_t> before = LoadDimLUT();
        EXPECT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), c.result);
        EXPECT_EQ(mPanels > 0, c.onPanel);
        EXPECT_EQ(readoutAfter, readoutBefore) << "the failed reading is not shown";
        EXPECT_EQ(LUT(), before);
        EXPECT_FALSE(HistoryWritten());
        EXPECT_EQ(mSounds, 0);
        ASSERT_GE(mErrors.size(), 2);
        EXPECT_TRUE(mErrors[mErrors.size() - 2].contains(QString::number(c.result)))
            << mErrors.join('\n').toStdString();
        EXPECT_TRUE(mErrors.last().startsWith(QStringLiteral("Calibration NOT complete")))
            << mErrors.last().toStdString();
    }
}

// A close from the window system and Escape (sent where the keyboard stands in the window) are the user's Cancel.
TEST_F(CalibrationWindow, AWindowSystemCloseOrEscapeCancelsTheRunAtTheBrightnessStepAndDuringThePatches) {
    struct Case {
        const char* what;
        bool luminance;    // a luminance target: the run stops at the brightness step
        int64_t atReading; // else the window is closed once this many readings were taken
        bool escape;       // Escape in place of the close
    };
    const Case cases[] = {
        {"closed at the brightness step", true, 0, false},
        {"closed during the patches", false, 6, false},
        {"Escape at the brightness step", true, 0, true},
        {"Escape during the patches", false, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseWorld(QuietWorld());
        QFile::remove(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
        if (c.luminance) {
            TargetLuminance(0);
        } else {
            Globals::gGamma->mLuminanceMode = 0;
            Globals::gGamma->mGrayBalanced = 0;
        }
        mPanels = 0;
        int closes = 0;
        const auto end = [&](CalibrateDialog& w) {
            ++closes;
            if (c.escape)
                QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape);
            else
                w.close();
            return true;
        };
        onPanel = end;
        onTick = [&](CalibrateDialog& w) {
            if (c.luminance || closes > 0 || simulation::World::Current().ReadingsTaken() < c.atReading)
                return false;
            return end(w);
        };
        const std::vector<uint32_t> before = LoadDimLUT();
        EXPECT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 2) << "a close is the user's Cancel";
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(mPanels, c.luminance ? 1 : 0);
        EXPECT_EQ(LUT(), before);
        EXPECT_FALSE(HistoryWritten());
        EXPECT_EQ(mSounds, 0);
    }
    onTick = {};
}

// The brightness step when a press of Continue comes while the step is being set up: the step lets events run while
// the white patch settles, and Continue is up and enabled for that moment (by a click on it or Return, which pushes
// it as the default button). That press is not played inside the set-up. The user then reads the white (no control
// is turned: the white-point loop has left it 16 % above the target) and presses Continue once; the panel goes and
// the run measures on to its end, the loop bringing the white within its tolerance, instead of the panel coming back
// after every Continue with the reading of before the loop.
TEST_F(CalibrationWindow, AContinuePressedWhileTheBrightnessStepIsSetUpIsNotPlayedAndTheStepEndsOnTheNextOne) {
    struct Case {
        const char* what;
        int64_t grayBalanced;
        bool key;   // Return in place of the click
        int readMs; // the instrument's time for a reading, during which events run
    };
    const Case cases[] = {{"click, gray-balanced run", 1, false, 0},
                          {"Return, gray-balanced run", 1, true, 0},
                          {"click", 0, false, 0},
                          {"click, readings that take their time", 1, false, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        simulation::World world = QuietWorld();
        world.instrument.readMs = c.readMs;
        UseWorld(world);
        QFile::remove(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
        TargetLuminance(c.grayBalanced);
        Globals::gGamma->SetUserWhiteLuminance(200.0);
        mPanels = 0;
        int early = 0;
        QStringList seen;
        QTimer user; // the user's hand, quicker than any step
        user.setInterval(0);
        onTick = [&](CalibrateDialog& w) {
            if (user.isActive())
                return false;
            QObject::connect(&user, &QTimer::timeout, &w, [&, window = &w] {
                if (early > 0 || !CoreSampleDialog::StepInProgress() || window->ID_Continue->isHidden() ||
                    !window->ID_Continue->isEnabled())
                    return;
                ++early;
                if (c.key)
                    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Return);
                else
                    QTest::mouseClick(window->ID_Continue, Qt::LeftButton);
            });
            user.start();
            return false;
        };
        onPanel = [&](CalibrateDialog& w) {
            seen << w.m_CurVal->text() + " | " + w.mMessage->text();
            if (mPanels < 4)
                return false;
            w.ID_Cancel->click(); // the user gives up after a few panels
            return true;
        };
        const int64_t result = App::CalibrateOnly(DisplaySession::Program(), 0, 0);
        user.stop();
        EXPECT_EQ(early, 1) << "the press came while the set-up was in progress";
        EXPECT_EQ(mPanels, 1) << seen.join('\n').toStdString();
        EXPECT_EQ(result, 1) << mErrors.join('\n').toStdString();
        EXPECT_TRUE(HistoryWritten());
        // The calibrated white, as the instrument reads it: within the step's tolerance of the target.
        CTamsin meter;
        meter.SetColor(255, 255, 255);
        XYZColor white{};
        ASSERT_EQ(meter.ReadXYZ(50, white, 0, 0), 0);
        EXPECT_GE(white.Y, 200.0 * 0.96);
        EXPECT_LE(white.Y, 200.0 * 1.04);
    }
    onTick = {};
    onPanel = {};
}

// The room-light profile files in the user's profile folder.
QStringList RoomLightProfiles() {
    QStringList names =
        QDir(colormgmt::ProfileFolder(colormgmt::Domain::User))
            .entryList({QStringLiteral("*_high.icc"), QStringLiteral("*_med.icc"), QStringLiteral("*_low.icc")},
                       QDir::Files);
    names.sort();
    return names;
}

TEST_F(CalibrationWindow, RoomLightRunsOnTwoDisplaysWriteThreeProfilesEach) {
    UseTwoPanels();
    QStringList written;
    for (const int64_t display : {0, 1}) {
        SCOPED_TRACE(display);
        UseDisplay(display);
        TargetLuminance(1, 2);
        mErrors.clear();
        ASSERT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 1)
            << mErrors.join(QLatin1Char('\n')).toStdString();
        QString path;
        ASSERT_EQ(Globals::gGamma->GetProfilePath(path), 0);
        const QString base = QFileInfo(path).completeBaseName().chopped(4); // without "_low"
        EXPECT_FALSE(base.isEmpty());
        written = RoomLightProfiles();
        for (const char* ending : {"_high.icc", "_med.icc", "_low.icc"})
            EXPECT_TRUE(written.contains(base + QLatin1String(ending))) << written.join(' ').toStdString();
    }
    ASSERT_EQ(written.size(), 6) << written.join(' ').toStdString();
    for (const QString& name : written) {
        const QString path = QDir(colormgmt::ProfileFolder(colormgmt::Domain::User)).filePath(name);
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        EXPECT_NE(profile, nullptr) << name.toStdString();
        if (profile) {
            EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigDisplayClass);
            cmsCloseProfile(profile);
        }
    }
}

TEST_F(CalibrationWindow, AFailedProfileSaveFailsTheRoomLightRun) {
    // A file where the profile folder should be: no profile can be written.
    const QString folder = colormgmt::ProfileFolder(colormgmt::Domain::User);
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TargetLuminance(1, 2);
    const std::vector<uint32_t> before = LoadDimLUT();
    const int64_t result = App::CalibrateOnly(DisplaySession::Program(), 0, 0);
    EXPECT_NE(result, 1);
    EXPECT_NE(result, 2);
    EXPECT_EQ(LUT(), before);
    EXPECT_FALSE(HistoryWritten());
    EXPECT_EQ(mSounds, 0);
    ASSERT_GE(mErrors.size(), 2);
    EXPECT_TRUE(
        mErrors[mErrors.size() - 2].startsWith(QStringLiteral("Sorry, there was a problem creating the profile.")))
        << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mErrors.last().startsWith(QStringLiteral("Calibration NOT complete")));
}

} // namespace
