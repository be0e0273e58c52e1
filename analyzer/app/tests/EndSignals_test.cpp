// A logout, a shutdown, a service stop or Ctrl+C (SIGTERM, SIGHUP, SIGINT) ends the analysis program as Quit does:
// the display a test measures uncorrected put back, the single-instance lock free, and the exit, without a box that
// waits.
#include "analyzer/app/App.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/Startup.h"
#include "analyzer/app/globals.h"
#include "analyzer/measurements/tests/DisplayLUT.h"
#include "common/prefs/RavelStartup.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/EndSignals.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/ProgramProcess.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

void HandleEndSignalsByDefault() {
    // The signals the test runner ignores are not the program's starter's choice.
    for (const int s : {SIGTERM, SIGHUP, SIGINT})
        ::signal(s, SIG_DFL);
}

QByteArray DisplayTables() {
    QByteArray all;
    for (const display::ActiveDisplay& d : display::DisplayServices::ActiveDisplays()) {
        all += QByteArray::number(d.id);
        for (const float v : analyzertest::ReadLUT(d.id))
            all += ' ' + QByteArray::number(v, 'f', 6);
        all += '\n';
    }
    return all;
}

// The child of the test below: the program started as its main does, its display under test uncorrected with a
// table of the test's own, as while a test measures, and a box of the test's open; the end signals watched as main
// watches them. It says "READY" once the box is up; the test then sends the signal, or for the reference the child
// quits through Quit's own quit. After the end: every display's table and the lock, in the report.
TEST(EndSignalsRoad, DISABLED_RunsUntilItIsEnded) {
    const bool quitItself = qEnvironmentVariableIntValue("TAMSIN_END_BY_QUIT") == 1;
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    const framework::MessageBoxHook previous = framework::SetMessageBoxHook([](const QString&) {});
    bool refused = true;
    ASSERT_TRUE(App::Event_Open(&refused));
    const QByteArray corrected = DisplayTables();
    globals::gGamma->GammaOff();
    ASSERT_EQ(display::DisplayServices::SetTransferByFormula(globals::gGamma->GetMonitorHandle(), 0.1f, 0.8f, 1.7f, 0.f,
                                                             0.9f, 0.6f, 0.05f, 1.f, 1.2f),
              0);
    const QByteArray measured = DisplayTables();
    {
        framework::EndSignals ends(QStringLiteral("TamsinQuellRavel"), [] { App::DoQuit(); });
        ends.EnterMainLoop();
        const QObject guard;
        QTimer::singleShot(0, &guard, [quitItself] {
            QDialog prompt(App::ExistingMainWindow());
            new QLabel(QStringLiteral("Place the sensor"), &prompt);
            prompt.setModal(true);
            QTimer::singleShot(0, &prompt, [quitItself] {
                std::printf("READY\n");
                std::fflush(stdout);
                if (quitItself)
                    App::DoQuit();
            });
            prompt.exec();
        });
        QTimer::singleShot(240000, &guard, [] { QCoreApplication::exit(7); });
        ASSERT_EQ(QCoreApplication::exec(), 0);
        App::DoQuit();
        App::ReleaseMainWindow();
        App::Event_Close();
    }
    framework::SetMessageBoxHook(previous);
    framework::NamedMutex probe(QStringLiteral("PelwinRavel"));
    QFile report(qEnvironmentVariable("TAMSIN_END_REPORT"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(QByteArray("corrected=") + corrected.toHex() + '\n');
    report.write(QByteArray("measured=") + measured.toHex() + '\n');
    report.write(QByteArray("tables=") + DisplayTables().toHex() + '\n');
    report.write(QByteArray("lockFree=") + QByteArray(probe.IsHeldElsewhere() ? "0" : "1").toHex() + '\n');
    report.close();
    App::fMutex.reset();
    App::fMutexEntered = false;
    App::fQuitting = false;
    globals::gGamma.reset();
    globals::gNewPrefs.reset();
}

std::map<QByteArray, QByteArray> ReadReport(const QString& path) {
    std::map<QByteArray, QByteArray> report;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return report;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype at = line.indexOf('=');
        if (at > 0)
            report[line.left(at)] = QByteArray::fromHex(line.mid(at + 1));
    }
    return report;
}

// Each signal while a test's box waits and its display is uncorrected: the program ends with code 0 and leaves
// every display's table and the lock as Quit leaves them.
TEST(EndSignals, EachSignalEndsTheProgramAsQuitDoesDuringATest) {
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    std::map<QByteArray, QByteArray> quit;
    for (const int signal : {0, SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal ? framework::EndSignalName(signal).toStdString() : std::string("Quit"));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString reportPath = folder.filePath(QStringLiteral("report"));
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("TAMSIN_END_REPORT"), reportPath);
        extra.insert(QStringLiteral("TAMSIN_END_BY_QUIT"), signal == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        QProcess child;
        child.setChildProcessModifier(&HandleEndSignalsByDefault);
        ASSERT_TRUE(
            testsupport::StartChildTest(child, QStringLiteral("EndSignalsRoad.DISABLED_RunsUntilItIsEnded"), extra));
        QByteArray said;
        QDeadlineTimer deadline(180000);
        while (!said.contains("READY\n") && !deadline.hasExpired() && child.state() == QProcess::Running) {
            child.waitForReadyRead(1000);
            said += child.readAllStandardOutput();
        }
        ASSERT_TRUE(said.contains("READY\n")) << said.toStdString() << child.readAllStandardError().toStdString();
        if (signal != 0) {
            ASSERT_EQ(::kill(pid_t(child.processId()), signal), 0);
        }
        const bool ended = child.waitForFinished(120000);
        if (!ended) {
            child.kill();
            child.waitForFinished(10000);
        }
        said += child.readAllStandardOutput();
        const QByteArray errors = child.readAllStandardError();
        ASSERT_TRUE(ended) << "the program did not end\n" << said.toStdString() << errors.toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString() << errors.toStdString();
        std::map<QByteArray, QByteArray> report = ReadReport(reportPath);
        ASSERT_EQ(report.size(), 4u) << "the program did not end through its quit\n" << errors.toStdString();
        EXPECT_EQ(report["lockFree"], "1");
        EXPECT_NE(report["measured"], report["corrected"]);
        EXPECT_EQ(report["tables"], report["corrected"]) << "the display under test is put back";
        if (signal == 0) {
            quit = report;
            continue;
        }
        EXPECT_EQ(report["tables"], quit["tables"]);
        EXPECT_TRUE(errors.contains("TamsinQuellRavel: " + framework::EndSignalName(signal).toUtf8() + ": quitting"))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains("closed unanswered: Place the sensor")) << errors.toStdString();
    }
}

// The program itself, its main window open, for each signal: it ends with code 0, says why, and leaves its
// single-instance lock free.
TEST(EndSignals, TheProgramEndsAsQuitDoesOnEachSignal) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        const QString name = framework::EndSignalName(signal);
        SCOPED_TRACE(name.toStdString());
        testsupport::PrivateHome home;
        ASSERT_TRUE(home.IsValid());
        const QDir prefs(home.ConfigDir() + QStringLiteral("/Corvane/TamsinQuell"));
        ASSERT_TRUE(prefs.mkpath(QStringLiteral(".")));
        ASSERT_TRUE(RavelStartup::Write(prefs, {10, 20, QStringLiteral("nobody"), QStringLiteral("1")}));
        const QString handoff = prefs.filePath(QStringLiteral("ravel_startup"));
        QProcess program;
        program.setChildProcessModifier(&HandleEndSignalsByDefault);
        ASSERT_TRUE(testsupport::StartProgram(program, QStringLiteral(TAMSIN_RAVEL_EXE), 600000));
        framework::NamedMutex probe(QStringLiteral("PelwinRavel"));
        // The program is through its start once its main window has taken the hand-off.
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired() && program.state() == QProcess::Running && QFileInfo::exists(handoff))
            QThread::msleep(50);
        ASSERT_FALSE(QFileInfo::exists(handoff)) << program.readAllStandardError().toStdString();
        ASSERT_TRUE(probe.IsHeldElsewhere());

        ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0);
        const bool ended = program.waitForFinished(120000);
        if (!ended) {
            program.kill();
            program.waitForFinished(10000);
        }
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        ASSERT_TRUE(ended) << errors.toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("TamsinQuellRavel: ") + name + QStringLiteral(": quitting")))
            << errors.toStdString();
        EXPECT_FALSE(probe.IsHeldElsewhere());
    }
}

} // namespace
