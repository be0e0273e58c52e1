#include "common/prefs/RavelStartup.h"
#include "platform/framework/NamedMutex.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/ProgramProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Two copies of the program: the second one says that one runs already and ends with code 0, touching neither the
// hand-off nor the mutex; the first one took the hand-off when it opened, quits through its quit path and leaves
// the mutex free.
TEST(TwoProcesses, SecondCopyIsRefusedAndTheFirstQuitsCleanly) {
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    const QDir prefs(home.ConfigDir() + QStringLiteral("/Corvane/TamsinQuell"));
    ASSERT_TRUE(prefs.mkpath(QStringLiteral(".")));
    ASSERT_TRUE(RavelStartup::Write(prefs, {10, 20, QStringLiteral("nobody"), QStringLiteral("1")}));
    const QString handoff = prefs.filePath(QStringLiteral("ravel_startup"));

    const auto start = [](QProcess& process, int quitAfterMs) {
        return testsupport::StartProgram(process, QStringLiteral(TAMSIN_RAVEL_EXE), quitAfterMs);
    };
    QProcess first;
    // The first copy ends itself after a while, through its quit.
    ASSERT_TRUE(start(first, 25000));
    framework::NamedMutex probe(QStringLiteral("PelwinRavel"));
    QDeadlineTimer deadline(60000);
    // The first copy is through its start once its main window has taken the hand-off.
    while (!deadline.hasExpired() && QFileInfo::exists(handoff))
        QThread::msleep(50);
    ASSERT_FALSE(QFileInfo::exists(handoff));
    ASSERT_TRUE(probe.IsHeldElsewhere());

    ASSERT_TRUE(RavelStartup::Write(prefs, {10, 20, QStringLiteral("nobody"), QStringLiteral("1")}));
    QProcess second;
    ASSERT_TRUE(start(second, 1000));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError())
                    .contains(QStringLiteral("The application is already running in another window")));
    EXPECT_TRUE(probe.IsHeldElsewhere()) << "the first copy keeps its mutex";
    EXPECT_TRUE(QFileInfo::exists(handoff)) << "the refused copy leaves the hand-off alone";

    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(probe.IsHeldElsewhere());
}

} // namespace
