// The progress window among the test windows under a window manager: a private Xvfb with openbox, on which this
// test executable runs the case again as an X client and reads the windows' stacking order back from the server.
#include "analyzer/windows/testwindows/TestWindows.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndPlaceSensor.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/XvfbProcess.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>

// The X headers come last: their macros clash with other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr const char* kOnServer = testsupport::XvfbProcess::kClientDisplay;

// The index among the root window's children (bottom to top) of the one holding the window: its frame under a
// reparenting window manager. -1 when it is not found.
int StackingIndex(Display* display, Window window) {
    const Window root = DefaultRootWindow(display);
    Window top = window;
    for (;;) {
        Window r = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, top, &r, &parent, &children, &count))
            return -1;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        top = parent;
    }
    Window r = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int index = -1;
    if (XQueryTree(display, root, &r, &parent, &children, &count))
        for (unsigned int i = 0; i < count; ++i)
            if (children[i] == top)
                index = int(i);
    if (children)
        XFree(children);
    return index;
}

// What runs on the private server: the patch window full-screen, the progress window with its Cancel; then the
// user clicks the patch window (the window manager activates and raises it) and presses Escape.
void OnTheServer() {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    int cancelled = 0;
    wndPatch::Show();
    wndProgress::SetCancelHandler([&] { ++cancelled; });
    wndProgress::Show();
    wndPatch& patch = wndPatch::Instance();
    wndProgress& progress = wndProgress::Instance();
    const auto settle = [&] {
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(50);
            XSync(display, False);
        }
    };
    const auto above = [&] { return StackingIndex(display, progress.winId()) > StackingIndex(display, patch.winId()); };
    QTRY_VERIFY_WITH_TIMEOUT(patch.isVisible() && progress.isVisible(), 60000);
    settle();
    ASSERT_GE(StackingIndex(display, patch.winId()), 0);
    ASSERT_GE(StackingIndex(display, progress.winId()), 0);
    EXPECT_TRUE(above()) << "shown";
    // A click on the patch window activates it: the window manager raises the full-screen window.
    patch.activateWindow();
    patch.raise();
    settle();
    EXPECT_TRUE(above()) << "after the patch window was activated";
    // The patch window shown again (a test's next colour, its next turn) does not bury the progress window.
    wndPatch::Show();
    settle();
    EXPECT_TRUE(above()) << "after the patch window was shown again";

    // Escape cancels as Cancel does, from the progress window or the patch window that has the keyboard.
    QTest::keyClick(&patch, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(wndProgress::Exists() && wndProgress::Instance().isVisible());
    wndProgress::SetCancelHandler([&] { ++cancelled; });
    wndProgress::Show();
    QTest::keyClick(&wndProgress::Instance(), Qt::Key_Escape);
    EXPECT_EQ(cancelled, 2);
    // Without a Cancel (nothing to abandon) Escape does nothing.
    wndPatch::Show();
    wndProgress::SetCancelHandler({});
    wndProgress::Show();
    QTest::keyClick(&wndPatch::Instance(), Qt::Key_Escape);
    EXPECT_TRUE(wndProgress::Instance().isVisible());
    EXPECT_EQ(cancelled, 2);
    wndProgress::Close();
    wndPatch::Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    XCloseDisplay(display);
}

// A window manager runs on the screen: it owns the selection of screen 0.
bool Managed(Display* display) { return XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != 0; }

// Runs the named case of this executable as an X client of a private Xvfb, managed by openbox unless withManager
// is false; the case's own expectations decide.
void RunOnServer(const QString& testName, bool withManager = true) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!testsupport::XvfbProcess::Installed() || (withManager && openbox.isEmpty()))
        GTEST_SKIP() << "Xvfb and openbox are needed";
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    testsupport::XvfbProcess server;
    QString error;
    ASSERT_TRUE(server.Start(QStringLiteral("1280x1024x24"), {}, error)) << error.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.Name());
    QProcess manager;
    if (withManager) {
        manager.setProcessEnvironment(environment);
        manager.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        manager.start(openbox, {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(manager.waitForStarted(5000));
        // The window manager has taken the screen when it owns the selection of screen 0.
        Display* display = XOpenDisplay(server.Name().toLatin1().constData());
        ASSERT_TRUE(display);
        const bool managed = QTest::qWaitFor([&] { return Managed(display); }, 60000);
        XCloseDisplay(display);
        ASSERT_TRUE(managed) << "openbox did not take the screen";
    }

    QProcess client;
    QProcessEnvironment clientEnvironment = QProcessEnvironment::systemEnvironment();
    clientEnvironment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    clientEnvironment.insert(QLatin1String(kOnServer), server.Name());
    client.setProcessEnvironment(clientEnvironment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    ASSERT_TRUE(client.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(client.readAll());
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    if (withManager) {
        manager.terminate();
        manager.waitForFinished(5000);
    }
}

TEST(ProgressStacking, TheProgressWindowStaysAboveThePatchWindowAndEscapeCancels) {
    if (qEnvironmentVariableIsSet(kOnServer)) {
        OnTheServer();
        return;
    }
    RunOnServer(QStringLiteral("ProgressStacking.TheProgressWindowStaysAboveThePatchWindowAndEscapeCancels"));
}

// How many pixels of the screen's rectangle (root coordinates, read from the root window) are lighter than the
// dark frame's ground: the prompt's text where it shows, none where a black window covers it.
int LightPixels(Display* display, const QRect& area) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return -1;
    int light = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            if (qGray(QRgb(pixel)) > qGray(TestWindows::kBackColor) + 0x30)
                ++light;
        }
    XDestroyImage(image);
    return light;
}

// What runs on the private server: the place-the-sensor prompt over each full-screen test window (the target
// window kept on top, the patch window), shown and, under a window manager, also after the user clicked the
// full-screen window; the screen shows the prompt's text each time.
void PromptOnTheServer() {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    const bool managed = Managed(display);
    const auto settle = [&] {
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(50);
            XSync(display, False);
        }
    };
    struct Cover {
        const char* name;
        QWidget& (*show)();
        void (*close)();
    };
    const Cover covers[] = {
        {"target window",
         []() -> QWidget& {
             wndTarget::Show();
             return wndTarget::Instance();
         },
         &wndTarget::Close},
        {"patch window",
         []() -> QWidget& {
             wndPatch::Show();
             return wndPatch::Instance();
         },
         &wndPatch::Close},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        QWidget& window = cover.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 60000);
        settle();
        int shown = -1, afterClick = -1;
        TestWindows::SetModalHook([&](QDialog& prompt) {
            auto* text = prompt.findChild<QLabel*>(QStringLiteral("StaticText1"));
            ASSERT_TRUE(text);
            // The light pixels where the text stands on the screen, the prompt as the server has placed it: its
            // text appears once the prompt is mapped and painted.
            const auto settled = [&](int& light) {
                (void)QTest::qWaitFor(
                    [&] {
                        XSync(display, False);
                        int x = 0, y = 0;
                        Window child = 0;
                        XTranslateCoordinates(display, prompt.winId(), DefaultRootWindow(display), 0, 0, &x, &y,
                                              &child);
                        light = LightPixels(display, text->geometry().translated(x, y));
                        return light > 100;
                    },
                    20000);
            };
            settled(shown);
            if (managed) {
                // A click on the full-screen window activates it; the window manager raises it within its layer.
                window.activateWindow();
                window.raise();
                settle();
                settled(afterClick);
            }
            TestWindows::Press(prompt, QStringLiteral("cmdOKforMeasurement"));
        });
        EXPECT_TRUE(wndPlaceSensor::ShowModal({}));
        TestWindows::SetModalHook({});
        EXPECT_GT(shown, 100) << "the prompt's text is not on the screen";
        if (managed) {
            EXPECT_GT(afterClick, 100) << "the prompt's text is not on the screen after the full-screen window was "
                                          "clicked";
        }
        cover.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    XCloseDisplay(display);
}

TEST(ProgressStacking, ThePlaceSensorPromptShowsAboveTheFullScreenWindows) {
    if (qEnvironmentVariableIsSet(kOnServer)) {
        PromptOnTheServer();
        return;
    }
    for (const bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "under openbox" : "without a window manager");
        RunOnServer(QStringLiteral("ProgressStacking.ThePlaceSensorPromptShowsAboveTheFullScreenWindows"), withManager);
    }
}

} // namespace
