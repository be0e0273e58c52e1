// Where the keyboard goes on a private X server without a window manager, where nothing but the program moves it:
// back to the window beneath one that goes, and to a window that opens while no window of the program has it.
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/KeyHandling.h"
#include "platform/testsupport/Waits.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

// The X headers come last: their macros clash with other headers.
#include <X11/Xlib.h>

extern QString gXServerError;
extern bool gXServerRunning;
extern QString gXServerName;

namespace {

// The X window that has the keyboard, as the server says.
Window KeyboardWindow() {
    Display* display = XOpenDisplay(gXServerName.toLatin1().constData());
    if (!display)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    XCloseDisplay(display);
    return focus;
}

// True once the server gives the keyboard to that window and the program has heard of it (bounded wait).
bool KeyboardGoesTo(const QWidget& window) {
    return QTest::qWaitFor(
        [&] {
            return KeyboardWindow() == Window(window.winId()) &&
                   QGuiApplication::focusWindow() == window.windowHandle();
        },
        testsupport::kHangBoundMs);
}

void ShowOnScreen(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
}

class KeyboardReturn : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gXServerRunning)
            GTEST_SKIP() << gXServerError.toStdString();
        KeyHandling::InstallKeyboardReturn();
        DialogServices::Services services;
        services.mainWindow = [this] { return &mMain; };
        mPrevious = DialogServices::Install(std::move(services));
        mMain.setGeometry(100, 100, 800, 600);
        ShowOnScreen(mMain);
        mMain.activateWindow();
        ASSERT_TRUE(KeyboardGoesTo(mMain));
    }
    void TearDown() override {
        if (gXServerRunning)
            DialogServices::Install(std::move(mPrevious));
    }

    QWidget mMain;
    DialogServices::Services mPrevious;
};

TEST_F(KeyboardReturn, TheKeyboardGoesBackToTheWindowBeneathOneThatGoes) {
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"a tool window closed",
         [&] {
             auto* tool = new QDialog(&mMain, Qt::Tool);
             tool->setAttribute(Qt::WA_DeleteOnClose);
             tool->setGeometry(200, 200, 300, 200);
             ShowOnScreen(*tool);
             tool->activateWindow();
             ASSERT_TRUE(KeyboardGoesTo(*tool));
             tool->close();
         }},
        {"an alert answered",
         [&] {
             AlertDialog alert(QStringLiteral("Sensor fault."), false, QImage(), false, 0);
             QTimer::singleShot(0, &alert, [&] {
                 // The alert takes the keyboard when it opens.
                 EXPECT_TRUE(KeyboardGoesTo(alert));
                 alert.OKButton_Action();
             });
             alert.exec();
         }},
        {"an alert answered over another modal window, then that window",
         [&] {
             QDialog run(&mMain);
             run.setGeometry(150, 150, 600, 400);
             QTimer::singleShot(0, &run, [&] {
                 EXPECT_TRUE(KeyboardGoesTo(run));
                 AlertDialog alert(QStringLiteral("Sensor fault."), false, QImage(), false, 0);
                 QTimer::singleShot(0, &alert, [&] { alert.OKButton_Action(); });
                 alert.exec();
                 EXPECT_TRUE(KeyboardGoesTo(run)) << "back to the modal window beneath the alert";
                 run.accept();
             });
             run.exec();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        EXPECT_TRUE(KeyboardGoesTo(mMain));
        EXPECT_EQ(QApplication::activeWindow(), &mMain);
    }
}

// A second window shown in the main window's place, as the analysis report is: a box without an owner that opens
// over it, straight after a dialog of its own went and before the second window ever had the keyboard, gives the
// keyboard back to it, not to the root window; and so does every later box.
TEST_F(KeyboardReturn, ABoxOverAWindowShownInTheMainWindowsPlaceGivesItTheKeyboardBack) {
    QDialog report;
    report.setGeometry(120, 120, 700, 500);
    ShowOnScreen(report);
    // Nothing runs between these steps but the windows' own events, as in the program.
    mMain.hide();
    QDialog chooser(&report);
    chooser.setGeometry(200, 200, 400, 300);
    QTimer::singleShot(0, &chooser, [&] {
        EXPECT_TRUE(KeyboardGoesTo(chooser));
        chooser.accept();
    });
    chooser.exec();
    for (int box = 0; box < 2; ++box) {
        SCOPED_TRACE(box);
        AlertDialog alert(QStringLiteral("Values were not read."), false, QImage(), false, 0);
        QTimer::singleShot(0, &alert, [&] {
            EXPECT_TRUE(KeyboardGoesTo(alert));
            alert.OKButton_Action();
        });
        alert.exec();
        EXPECT_TRUE(KeyboardGoesTo(report));
        EXPECT_EQ(QApplication::activeWindow(), &report);
        EXPECT_FALSE(mMain.isVisible());
    }
}

TEST_F(KeyboardReturn, AWindowOpenedWhileNoneHasTheKeyboardTakesIt) {
    // The program's only window goes: the keyboard is nowhere of the program's.
    mMain.hide();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 60000));
    QWidget first;
    first.setGeometry(300, 300, 400, 300);
    ShowOnScreen(first);
    EXPECT_TRUE(KeyboardGoesTo(first));
}

} // namespace
