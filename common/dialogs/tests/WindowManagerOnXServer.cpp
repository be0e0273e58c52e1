/*
 * Runs openbox as a child process on the test X server and holds the caller back until a window
 * manager owns the screen's selection. The skip and assertion macros return only from
 * StartWindowManager, so the caller has to check the test's state itself.
 */
#include "common/dialogs/tests/WindowManagerOnXServer.h"

#include "platform/testsupport/Waits.h"

#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>

// The X headers come last: their macros clash with other headers.
#include <X11/Xlib.h>

extern QString gXServerName;

namespace onxserver {

void StartWindowManager(QProcess& manager) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        GTEST_SKIP() << "openbox is needed";
    // Runs in the child before openbox does: the kernel then kills it when the thread that started
    // it ends, even after a crash that never reaches StopWindowManager.
    manager.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    manager.start(openbox, {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(manager.waitForStarted(5000)) << manager.errorString().toStdString();
    Display* display = XOpenDisplay(gXServerName.toLatin1().constData());
    ASSERT_TRUE(display) << "cannot connect to " << gXServerName.toStdString();
    const Atom selection = XInternAtom(display, "WM_S0", False);
    const bool managed =
        QTest::qWaitFor([&] { return XGetSelectionOwner(display, selection) != 0; }, testsupport::kHangBoundMs);
    // Closed before the assertion, which returns on failure and would leave the connection open.
    XCloseDisplay(display);
    ASSERT_TRUE(managed) << "openbox did not take the screen";
}

void StopWindowManager(QProcess& manager) {
    if (manager.state() == QProcess::NotRunning)
        return;
    manager.terminate();
    manager.waitForFinished(5000);
}

} // namespace onxserver
