// The measuring windows of a display that shares its X screen with another: each window covers exactly its
// display's rectangle, and every one of its controls lies inside it, on the left display and on the right one, with
// and without a window manager.
#include "calibrator/runs/CalibrateDialog.h"
#include "calibrator/runs/ProfileDialog.h"
#include "calibrator/runs/SorvanDialog.h"
#include "calibrator/runs/ValidateDialog.h"
#include "calibrator/runs/tests/OnScreen.h"
#include "calibrator/runs/tests/RunsFixture.h"

#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/state/Globals.h"
#include "platform/display/DisplayServices.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <ostream>

#include <functional>
#include <memory>

// The X headers come last: their macros clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Rectangles print as left, top, width x height in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

// True once a window manager has announced itself on the server's root window.
bool WindowManagerRuns(const QString& server) {
    Display* display = XOpenDisplay(server.toLatin1().constData());
    if (!display)
        return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    if (check != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success) {
            found = count == 1;
            if (data)
                XFree(data);
        }
    }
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
        if (!QTest::qWaitFor([&] { return WindowManagerRuns(onscreen::Server()->Name()); }, 15000))
            return false;
        // The manager announces itself before it maps the windows it is asked to: show a small one until one is.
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

    void UseDisplay(int64_t index) { Globals::MakeDisplayCurrent(index); }

    // Shows the window, waits until the X server has placed it, and checks it and all its controls against the
    // display's rectangle.
    static void ExpectInside(QWidget& window, const QRect& display) {
        window.show();
        // The server's answers (the window mapped, placed and exposed) come as events.
        const auto placed = [&] {
            return window.windowHandle() && window.windowHandle()->isExposed() && window.geometry() == display;
        };
        // The checks below say what was missing when the wait runs out.
        (void)QTest::qWaitFor(placed, 15000);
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
            {"calibration", [] { return std::make_unique<CalibrateDialog>(); }},
            {"profiling", [] { return std::make_unique<ProfileDialog>(); }},
            {"validation", [] { return std::make_unique<ValidateDialog>(); }},
            {"pre-adjustment", [] { return std::make_unique<SorvanDialog>(); }},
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

TEST_F(MeasuringWindowsOnScreen, CoverTheirDisplayAndKeepTheirControlsOnItWithoutAWindowManager) { CheckEveryWindow(); }

TEST_F(MeasuringWindowsOnScreen, CoverTheirDisplayAndKeepTheirControlsOnItUnderAWindowManager) {
    if (!StartWindowManager())
        GTEST_SKIP() << "no window manager is installed";
    CheckEveryWindow();
}

} // namespace
