#include "platform/testsupport/XvfbProcess.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <cstring>

#include <signal.h>
#include <sys/prctl.h>

#include <X11/Xlib.h>

namespace testsupport {

bool XvfbProcess::StartForTestProgram(int argc, char** argv, const QString& screen, QString& error) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (!listing && Start(screen, {}, error)) {
        qputenv("DISPLAY", mName.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (error.isEmpty())
        error = listing ? QStringLiteral("only listing the tests") : QStringLiteral("Xvfb is not installed");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return false;
}

bool XvfbProcess::UseClientDisplay() {
    const QByteArray server = qgetenv(kClientDisplay);
    if (server.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return false;
    }
    qputenv("DISPLAY", server);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

bool XvfbProcess::Installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

bool XvfbProcess::Start(const QString& screen, const QStringList& extraArguments, QString& error, Resets resets) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        error = QStringLiteral("Xvfb is not installed");
        return false;
    }
    // -displayfd 1: the server takes the first free display number and writes it to its output when ready.
    // -noreset unless the test wants resets: the server would otherwise reset when its last client leaves (the check
    // below is one) and refuse the next connection for a moment.
    QStringList arguments{"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"};
    if (resets == Resets::Never)
        arguments << QStringLiteral("-noreset");
    arguments += extraArguments;
    // The server never outlives the test that started it, whatever ends the test.
    mServer.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    mServer.start(xvfb, arguments);
    // Bounds that only a hung server reaches, on a loaded machine too.
    if (!mServer.waitForStarted(30000)) {
        error = QStringLiteral("Xvfb did not start");
        return false;
    }
    QDeadlineTimer deadline(60000);
    QByteArray output;
    while (!output.contains('\n') && !deadline.hasExpired()) {
        mServer.waitForReadyRead(100);
        output += mServer.readAllStandardOutput();
        if (mServer.state() != QProcess::Running) {
            error = QStringLiteral("Xvfb ended: ") + QString::fromLocal8Bit(mServer.readAllStandardError());
            return false;
        }
    }
    bool ok = false;
    const int number = output.trimmed().toInt(&ok);
    if (!ok) {
        error = QStringLiteral("Xvfb gave no display number");
        Stop();
        return false;
    }
    mName = QStringLiteral(":%1").arg(number);
    // A server that resets has had no client: the number it wrote says it is ready.
    if (resets == Resets::WhenLastClientLeaves)
        return true;
    while (!deadline.hasExpired()) {
        if (Display* display = XOpenDisplay(mName.toLatin1().constData())) {
            XCloseDisplay(display);
            return true;
        }
        QThread::msleep(50);
    }
    error = QStringLiteral("no client could connect to ") + mName;
    Stop();
    return false;
}

void XvfbProcess::Stop() {
    if (mServer.state() == QProcess::NotRunning)
        return;
    mServer.terminate();
    if (!mServer.waitForFinished(5000)) {
        mServer.kill();
        mServer.waitForFinished(5000);
    }
}

void AskWindowManagerToClose(const QString& server, unsigned long window) {
    Display* display = XOpenDisplay(server.toLatin1().constData());
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // from a pager or tool, as wmctrl sends it
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

} // namespace testsupport
