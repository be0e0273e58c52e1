// The measuring windows of a display that shares its X screen with another: each window covers exactly its
// display's rectangle, and every one of its controls lies inside it, on the left display and on the right one, with
// and without a window manager.
#include "calibrator/runs/tests/OnScreen.h"
#include "calibrator/runs/tests/RunsFixture.h"
#include "calibrator/runs/windows/CalibrateDialog.h"
#include "calibrator/runs/windows/ProfileDialog.h"
#include "calibrator/runs/windows/SorvanDialog.h"
#include "calibrator/runs/windows/ValidateDialog.h"

#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/CompletionSound.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/dialogs/OKCancelDialog.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/XvfbProcess.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <ostream>

#include <functional>
#include <memory>

// The X headers come last: their macros clash with other headers.
#include <X11/Xlib.h>

// Rectangles print as left, top, width x height in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

// True once a window manager has taken the server's screen: it owns the selection of screen 0. The server drops the
// selection when its owner's connection closes; the announcement on the root window (_NET_SUPPORTING_WM_CHECK) stays
// after the manager has ended, so it would count the manager of an earlier test.
bool WindowManagerRuns(const QString& server) {
    Display* display = XOpenDisplay(server.toLatin1().constData());
    if (!display)
        return false;
    const bool found = XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != 0;
    XCloseDisplay(display);
    return found;
}

class MeasuringWindowsOnScreen : public RunsFixture {
protected:
    static constexpr QRect kLeft{0, 0, 1920, 1080};
    static constexpr QRect kRight{1920, 0, 2560, 1440};

    void SetUp() override {
        if (!onscreen::Server())
            GTEST_SKIP() << onscreen::ServerError().toStdString();
        RunsFixture::SetUp();
        StartInstantTime();
        simulation::World world = QuietWorld();
        world.panels.front().bounds = kLeft;
        simulation::Panel right = world.panels.front();
        right.name = QStringLiteral("Right");
        right.serialNumber += 1;
        right.uuid.clear();
        right.bounds = kRight;
        world.panels.push_back(right);
        UseWorld(world);
        Globals::gGammaTracker->Initialize(0);
        ASSERT_EQ(Globals::gGammaTracker->GetCount(), 2);
    }
    void TearDown() override {
        if (mWindowManager.state() != QProcess::NotRunning) {
            mWindowManager.terminate();
            mWindowManager.waitForFinished(5000);
            // The next test's manager is awaited by the selection: the server drops this one's as it sees it go.
            if (onscreen::Server())
                (void)QTest::qWaitFor([&] { return !WindowManagerRuns(onscreen::Server()->Name()); }, 60000);
        }
        if (!onscreen::Server())
            return;
        EndInstantTime();
        RunsFixture::TearDown();
    }

    // Starts a window manager on the server; false when none is installed.
    bool StartWindowManager() {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), onscreen::Server()->Name());
        mWindowManager.setProcessEnvironment(environment);
        mWindowManager.start(openbox, {QStringLiteral("--sm-disable")});
        if (!QTest::qWaitFor([&] { return WindowManagerRuns(onscreen::Server()->Name()); }, 60000))
            return false;
        // The manager takes the screen before it maps the windows it is asked to: show a small one until one is.
        QDeadlineTimer deadline(15000);
        QWidget probe;
        probe.resize(64, 64);
        const auto exposed = [&] { return probe.windowHandle() && probe.windowHandle()->isExposed(); };
        while (!deadline.hasExpired() && !exposed()) {
            probe.show();
            if (!QTest::qWaitFor(exposed, 1000))
                probe.hide();
        }
        return probe.windowHandle() && probe.windowHandle()->isExposed();
    }

    void UseDisplay(int64_t index) { DisplaySession::Program().MakeCurrent(index); }

    // Shows the window, waits until the X server has placed it, and checks it and all its controls against the
    // display's rectangle.
    static void ExpectInside(QWidget& window, const QRect& display) {
        window.show();
        // The server's answers (the window mapped, placed and exposed) come as events.
        const auto placed = [&] {
            return window.windowHandle() && window.windowHandle()->isExposed() && window.geometry() == display;
        };
        // The checks below say what was missing when the wait runs out.
        (void)QTest::qWaitFor(placed, 60000);
        ASSERT_TRUE(window.windowHandle() && window.windowHandle()->isExposed());
        EXPECT_EQ(window.geometry(), display);
        EXPECT_EQ(window.frameGeometry(), display) << "no frame around a measuring window";
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (control->isWindow() || control->size().isEmpty())
                continue;
            const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
            EXPECT_TRUE(display.contains(global))
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " at "
                << ::testing::PrintToString(global);
        }
        window.hide();
    }

    void CheckEveryWindow() {
        struct Case {
            const char* name;
            std::function<std::unique_ptr<QWidget>()> make;
        };
        const Case cases[] = {
            {"calibration", [] { return std::make_unique<CalibrateDialog>(Globals::gGamma, nullptr); }},
            {"profiling", [] { return std::make_unique<ProfileDialog>(Globals::gGamma); }},
            {"validation", [] { return std::make_unique<ValidateDialog>(Globals::gGamma); }},
            {"pre-adjustment", [] { return std::make_unique<SorvanDialog>(Globals::gGamma); }},
        };
        for (int64_t index : {1, 0}) {
            UseDisplay(index);
            const QRect display = index == 0 ? kLeft : kRight;
            ASSERT_EQ(display::DisplayServices::Find(Globals::gGamma->GetMonitorHandle())->bounds, display);
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << c.name << " window on display " << index + 1);
                std::unique_ptr<QWidget> window = c.make();
                ExpectInside(*window, display);
            }
        }
    }

    QProcess mWindowManager;
};

// A calibration whose window the window manager is asked to close at the brightness step and while the patches
// are read: the run ends as cancelled and the window goes, with the display's LUT of before the run back.
class MeasuringWindowClosedByTheWindowManager : public MeasuringWindowsOnScreen {
protected:
    void SetUp() override {
        MeasuringWindowsOnScreen::SetUp();
        if (IsSkipped())
            return;
        OKCancelDialog::SetShowHook([](OKCancelDialog& box) { box.m_OK_Action(); });
        CompletionSound::SetPlayHook([](const QString&) {});
        App::SetToolWindowRefresh({[] {}, {}, {}});
        UseDisplay(0);
        simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);
    }
    void TearDown() override {
        simulation::SensorPlacement::Clear();
        App::SetToolWindowRefresh({});
        CompletionSound::SetPlayHook({});
        OKCancelDialog::SetShowHook({});
        MeasuringWindowsOnScreen::TearDown();
    }
};

TEST_F(MeasuringWindowClosedByTheWindowManager, CancelsTheRunAndLeavesTheDisplayAsFound) {
    if (!StartWindowManager())
        GTEST_SKIP() << "no window manager is installed";
    // Steps slow enough for the window to be mapped and closed while the patches are read.
    CoreSampleDialog::SetTimerPeriodForTests(40);
    for (const bool atBrightness : {true, false}) {
        SCOPED_TRACE(atBrightness ? "at the brightness step" : "during the patches");
        Lutrix& d = *Globals::gGamma;
        d.mLuminanceMode = atBrightness ? 1 : 0;
        d.mGrayBalanced = 0;
        d.mHasBrightness = d.mHasContrast = d.mHasBacklight = 1;
        d.SetUserWhiteLuminance(120.0);
        const std::vector<uint32_t> before = LoadBentLUT();
        bool asked = false, completedFirst = false, frozen = false;
        QDeadlineTimer deadline(60000); // for the close to be asked, then for the window to go
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* w = qobject_cast<CalibrateDialog*>(QApplication::activeModalWidget());
            if (!w)
                return;
            if (asked || deadline.hasExpired()) {
                if (deadline.hasExpired()) {
                    frozen = true; // the window stayed: end it so that the test goes on
                    w->done(0);
                }
                return;
            }
            if (!w->windowHandle() || !w->windowHandle()->isExposed())
                return;
            // The luminance step waits for the user with its step timer stopped.
            if (atBrightness ? w->TimerRunning() : simulation::World::Current().ReadingsTaken() < 3)
                return;
            completedFirst = w->mMsg == 1;
            asked = true;
            deadline = QDeadlineTimer(20000);
            testsupport::AskWindowManagerToClose(onscreen::Server()->Name(), w->winId());
        });
        watch.start();
        const int64_t result = App::CalibrateOnly(DisplaySession::Program(), 0, 0);
        watch.stop();
        EXPECT_TRUE(asked);
        EXPECT_FALSE(completedFirst);
        EXPECT_FALSE(frozen) << "the window stayed after the close request";
        EXPECT_EQ(result, 2);
        EXPECT_EQ(LUT(), before);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(MeasuringWindowsOnScreen, CoverTheirDisplayAndKeepTheirControlsOnItWithoutAWindowManager) { CheckEveryWindow(); }

TEST_F(MeasuringWindowsOnScreen, CoverTheirDisplayAndKeepTheirControlsOnItUnderAWindowManager) {
    if (!StartWindowManager())
        GTEST_SKIP() << "no window manager is installed";
    CheckEveryWindow();
}

} // namespace
