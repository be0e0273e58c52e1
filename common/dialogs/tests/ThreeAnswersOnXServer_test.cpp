// The box with three answers run for real (exec, no show hook) over a window of the program on a private X server,
// with a window manager and without one: it takes the keyboard when it opens, the keys and the window system's close
// reach it through the server, and the keyboard goes back to the program's window when it closes.
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/KeyHandling.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/dialogs/tests/WindowManagerOnXServer.h"
#include "platform/testsupport/Waits.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <string>

#include <gtest/gtest.h>

// The X headers come last: their macros clash with other headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

extern QString gXServerError;
extern bool gXServerRunning;
extern QString gXServerName;

namespace {

// What reaches the box through the server.
enum class Send { Return, Escape, WindowClose };

Window KeyboardWindow(Display* display) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

// A key press and release as the server delivers them to the window that has the keyboard.
void SendKey(Display* display, Window window, KeySym key) {
    XEvent event{};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, key);
    event.xkey.time = CurrentTime;
    for (const int type : {KeyPress, KeyRelease}) {
        event.xkey.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display);
}

// The window manager's close: a WM_DELETE_WINDOW message.
void SendClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

class ThreeAnswersOnXServer : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!gXServerRunning)
            GTEST_SKIP() << gXServerError.toStdString();
        mDisplay = XOpenDisplay(gXServerName.toLatin1().constData());
        ASSERT_TRUE(mDisplay);
        if (GetParam()) {
            onxserver::StartWindowManager(mManager);
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        KeyHandling::InstallKeyboardReturn();
        DialogServices::Services services;
        services.mainWindow = [this] { return &mMain; };
        mPrevious = DialogServices::Install(std::move(services));
        mInstalled = true;
        mMain.setGeometry(100, 60, 1000, 700);
        // A manager maps a window once it has taken the screen: shown again until it is.
        const auto exposed = [this] { return mMain.windowHandle() && mMain.windowHandle()->isExposed(); };
        for (int attempt = 0; attempt < 15 && !exposed(); ++attempt) {
            mMain.show();
            if (!QTest::qWaitFor(exposed, 1000))
                mMain.hide();
        }
        ASSERT_TRUE(exposed());
        mMain.activateWindow();
        ASSERT_TRUE(KeyboardGoesTo(mMain));
    }
    void TearDown() override {
        if (mInstalled)
            DialogServices::Install(std::move(mPrevious));
        mMain.hide();
        onxserver::StopWindowManager(mManager);
        if (mDisplay)
            XCloseDisplay(mDisplay);
    }
    // True once the server gives the keyboard to the window and the program has heard of it (bounded wait).
    bool KeyboardGoesTo(const QWidget& window) {
        return QTest::qWaitFor(
            [&] {
                return KeyboardWindow(mDisplay) == Window(window.winId()) &&
                       QGuiApplication::focusWindow() == window.windowHandle();
            },
            testsupport::kHangBoundMs);
    }

    Display* mDisplay = nullptr;
    QProcess mManager;
    QWidget mMain;
    DialogServices::Services mPrevious;
    bool mInstalled = false;
};

TEST_P(ThreeAnswersOnXServer, KeysAndTheWindowSystemsCloseReachTheBoxAndTheKeyboardComesBack) {
    const struct {
        const char* what;
        Send send;
        int64_t answer;
    } cases[] = {
        {"Return: the default button", Send::Return, 1},
        {"Escape: the cancel button", Send::Escape, 2},
        {"closed by the window system: no button", Send::WindowClose, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool tookKeyboard = false;
        QTimer::singleShot(0, qApp, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no box";
                return;
            }
            tookKeyboard = KeyboardGoesTo(*box);
            const Window window = Window(box->winId());
            if (c.send == Send::WindowClose)
                SendClose(mDisplay, window);
            else
                SendKey(mDisplay, window, c.send == Send::Return ? XK_Return : XK_Escape);
            // Should the box not hear of it, it ends here with the answer no case expects.
            QTimer::singleShot(testsupport::kHangBoundMs, box, [box] {
                if (box)
                    static_cast<OKCancelDialog*>(box.data())->m_Third->click();
            });
        });
        const int64_t answer = OKCancelDialog::DoModalThree(
            QStringLiteral("The profile of this calibration has not been saved."), QStringLiteral("Go Back"),
            QStringLiteral("Save"), QStringLiteral("Discard"), 0, 1);
        EXPECT_TRUE(tookKeyboard);
        EXPECT_EQ(answer, c.answer);
        EXPECT_TRUE(KeyboardGoesTo(mMain));
        EXPECT_EQ(QApplication::activeWindow(), &mMain);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ThreeAnswersOnXServer, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Openbox" : "None");
                         });

} // namespace
