// The modal boxes on a private X server under a window manager, run for real (exec, no show hook) above a window of
// the program: what the screen shows where a box stands is the box as it draws itself.
//
// The screen is read from the root window's pixels. Reading a window's own image instead gives black wherever
// another window covers it, and so do grabbing tools that read each window through its colormap (xwd -root,
// import -descend): Qt gives its windows a colormap of their own, so such a tool takes a box lying wholly inside
// the program's main window for part of that window, reads it through the main window and gets black.
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/dialogs/tests/WindowManagerOnXServer.h"
#include "platform/framework/MessageBox.h"
#include "platform/testsupport/PrivateHome.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

// The X headers come last: their macros clash with other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern QString gXServerError;
extern bool gXServerRunning;
extern QString gXServerName;

namespace {

// The screen's pixels in that rectangle (global coordinates), as the root window holds them.
QImage ScreenPixels(const QRect& area) {
    QImage pixels(area.size(), QImage::Format_RGB32);
    pixels.fill(Qt::black);
    Display* display = XOpenDisplay(gXServerName.toLatin1().constData());
    if (!display)
        return pixels;
    const QRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                       DisplayHeight(display, DefaultScreen(display)));
    const QRect shown = area.intersected(screen);
    if (!shown.isEmpty()) {
        if (XImage* image = XGetImage(display, DefaultRootWindow(display), shown.x(), shown.y(), shown.width(),
                                      shown.height(), AllPlanes, ZPixmap)) {
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    pixels.setPixel(shown.x() - area.x() + x, shown.y() - area.y() + y,
                                    0xff000000u | (XGetPixel(image, x, y) & 0xffffffu));
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return pixels;
}

// The share of the pixels in which the two pictures agree (0 when their sizes differ).
double SharedPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    int64_t same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            same += a.pixel(x, y) == b.pixel(x, y);
    return double(same) / (double(a.width()) * a.height());
}

class ModalBoxesOnXServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gXServerRunning)
            GTEST_SKIP() << gXServerError.toStdString();
        ASSERT_TRUE(mHome.IsValid());
        onxserver::StartWindowManager(mManager);
    }
    void TearDown() override { onxserver::StopWindowManager(mManager); }

    testsupport::PrivateHome mHome;
    QProcess mManager;
};

TEST_F(ModalBoxesOnXServer, EachBoxShowsOnTheScreenAboveTheProgramsWindow) {
    // The program's main window: light, large, centred, so that every box opens wholly inside it.
    QWidget main;
    QPalette light = main.palette();
    light.setColor(QPalette::Window, QColor(230, 230, 230));
    main.setPalette(light);
    main.setAutoFillBackground(true);
    main.setGeometry(100, 60, 1400, 880);
    // The manager takes the screen before it maps the windows it is asked to: the window is shown again until it is.
    QDeadlineTimer mapped(15000);
    const auto exposed = [&] { return main.windowHandle() && main.windowHandle()->isExposed(); };
    while (!exposed() && !mapped.hasExpired()) {
        main.show();
        if (!QTest::qWaitFor(exposed, 1000))
            main.hide();
    }
    ASSERT_TRUE(exposed());
    main.activateWindow();

    const QString text =
        QStringLiteral("Check all boxes before continuing. Checkboxes will only appear the first time.");
    const struct {
        const char* kind;
        std::function<void()> open;
    } cases[] = {
        {"message box",
         [&] {
             OKCancelDialog::DoModal(text, true, QStringLiteral("Cancel"), QStringLiteral("OK"), false, {}, 1, 0, 1);
         }},
        {"alert",
         [&] {
             AlertDialog alert(text, false, QImage(), false, 0, 0);
             AlertDialog::ShowModal(alert);
         }},
        {"plain message", [&] { framework::ShowMessageBox(text); }},
    };
    for (const auto& c : cases) {
        // While the box runs: once it is on the screen, the screen where it stands is compared with the box's own
        // picture until they agree (or time is up); then the box is closed.
        QImage screen, own;
        QRect place;
        bool inside = false;
        QDeadlineTimer deadline(20000);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->windowHandle() && box->windowHandle()->isExposed()) {
                place = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
                inside = main.geometry().contains(place);
                own = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
                screen = ScreenPixels(place);
                if (SharedPixels(screen, own) < 0.95 && !deadline.hasExpired())
                    return;
            } else if (!deadline.hasExpired()) {
                return;
            }
            box->done(QDialog::Accepted);
        });
        watch.start(100);
        c.open();
        watch.stop();
        ASSERT_FALSE(own.isNull()) << c.kind << ": the box never came on the screen";
        EXPECT_TRUE(inside) << c.kind << " at " << place.x() << "," << place.y();
        EXPECT_GE(SharedPixels(screen, own), 0.95) << c.kind;
    }
}

} // namespace
