// A logout, a shutdown, a service stop or Ctrl+C (SIGTERM, SIGHUP, SIGINT) ends the program as Quit does: every
// display's table back as Quit leaves it, the chosen targets written, the single-instance lock free, and the exit,
// at a page as during a measuring run, without a box that waits.
#include "calibrator/app/StartupChecks.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/WizardIds.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/runs/windows/CalibrateDialog.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/prefs/PreferencesUtils.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/EndSignals.h"
#include "platform/framework/NamedMutex.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/ProgramProcess.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>

#include <unistd.h>

namespace {

QString ChosenTargetsFolder() {
    return PreferencesUtils::GetFolderItemForDataFolder(Utils::GetApplicationNameForPrefsFolder())
        .filePath(QStringLiteral("ChosenTargets"));
}

// Every display's table as the display layer holds it, one line per display.
QByteArray DisplayTables() {
    QByteArray all;
    for (const display::ActiveDisplay& d : display::DisplayServices::ActiveDisplays()) {
        const uint32_t capacity = display::DisplayServices::GammaTableCapacity(d.id);
        std::vector<float> r(capacity), g(capacity), b(capacity);
        uint32_t count = 0;
        display::DisplayServices::GetTransferByTable(d.id, capacity, r.data(), g.data(), b.data(), count);
        all += QByteArray::number(d.id);
        for (const std::vector<float>* channel : {&r, &g, &b})
            for (uint32_t i = 0; i < count; ++i)
                all += ' ' + QByteArray::number((*channel)[i], 'f', 6);
        all += '\n';
    }
    return all;
}

class EndSignalsRoad : public ShellFixture {};

// The child of the test below: the program started as its main does, its main window on Place the Sensor after
// Brightness 140 was chosen, a table on every display that Quit does not leave there, and the end signals watched as
// main watches them. It is ready at the page, or once the calibration's measuring window is up; the test then sends
// the signal (or, for the reference, the child quits through Quit's own quit). After the end: the report of what the
// program left.
TEST_F(EndSignalsRoad, DISABLED_RunsUntilItIsEnded) {
    const bool duringRun = qEnvironmentVariableIntValue("TAMSIN_END_DURING_RUN") == 1;
    const bool quitItself = qEnvironmentVariableIntValue("TAMSIN_END_BY_QUIT") == 1;
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    DisplaySession& session = DisplaySession::Program();
    Pages::RegisterAll();
    testsupport::EndReport report;
    {
        AppDialog window{PageContext{&session}};
        App::mMainAppWindow = &window;
        window.show();
        // Brightness 140 chosen on the target page, as its menu sets it, and on to Place the Sensor.
        Globals::gGamma->mLuminanceMode = 1;
        Globals::gGamma->SetUserWhiteLuminance(140.0);
        ASSERT_TRUE(window.PagePanel1()->SetCurrentId(Enums::eWS::CAL_PlaceSensor));
        simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
        BendAllLUTs();
        report["held"] = DisplayTables();

        framework::EndSignals ends(QStringLiteral("TamsinQuell"), [] { App::DoQuit(); });
        ends.EnterMainLoop();
        const QObject guard;
        const auto ready = [quitItself] {
            testsupport::SayReady();
            if (quitItself)
                QTimer::singleShot(0, qApp, [] { App::DoQuit(); });
        };
        if (duringRun) {
            auto* watch = new QTimer(const_cast<QObject*>(&guard));
            QObject::connect(watch, &QTimer::timeout, watch, [watch, ready] {
                auto* run = qobject_cast<CalibrateDialog*>(QApplication::activeModalWidget());
                if (run && run->isVisible() && run->TimerRunning()) {
                    watch->stop();
                    ready();
                }
            });
            watch->start(20);
            QTimer::singleShot(0, &guard, [&session] { App::CalibrateOnly(session, 0, 0); });
        } else {
            QTimer::singleShot(0, &guard, ready);
        }
        // Bounded only against a hang: the test waits for less.
        QTimer::singleShot(240000, &guard, [] { QCoreApplication::exit(7); });
        ASSERT_EQ(QCoreApplication::exec(), 0);
        StartupChecks::Abort();
        ShutDown();
        App::mMainAppWindow = nullptr;
    }
    framework::NamedMutex probe(QStringLiteral("Pelwin"));
    for (const QFileInfo& file : QDir(ChosenTargetsFolder()).entryInfoList(QDir::Files)) {
        QFile content(file.filePath());
        if (content.open(QIODevice::ReadOnly))
            report["kept"] += content.readAll();
    }
    report["tables"] = DisplayTables();
    report["lockFree"] = probe.IsHeldElsewhere() ? "0" : "1";
    testsupport::WriteEndReport(report);
    simulation::SensorPlacement::Clear();
    ReleaseProgramGlobals();
}

// Each signal, at the page and during a measuring run: the program ends with code 0, and leaves every display's
// table, the chosen target and the lock as Quit leaves them at the page.
TEST(EndSignals, EachSignalEndsTheProgramAsQuitDoesAtAPageAndDuringARun) {
    struct Case {
        const char* what;
        int signal; // 0: the program's own Quit
        bool duringRun;
    };
    const Case cases[] = {{"Quit at the page", 0, false},          {"SIGTERM at the page", SIGTERM, false},
                          {"SIGHUP at the page", SIGHUP, false},   {"SIGINT at the page", SIGINT, false},
                          {"SIGTERM during a run", SIGTERM, true}, {"SIGHUP during a run", SIGHUP, true},
                          {"SIGINT during a run", SIGINT, true}};
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    testsupport::EndReport quit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("TAMSIN_END_DURING_RUN"), c.duringRun ? QStringLiteral("1") : QStringLiteral("0"));
        extra.insert(QStringLiteral("TAMSIN_END_BY_QUIT"), c.signal == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        const testsupport::EndedChild child = testsupport::RunChildTestUntilSignal(
            QStringLiteral("EndSignalsRoad.DISABLED_RunsUntilItIsEnded"), extra, c.signal);
        const std::string said = (child.output + child.errors).toStdString();
        ASSERT_TRUE(child.ready) << said;
        // Nothing waits for an answer: the program ends by itself.
        ASSERT_TRUE(child.ended) << "the program did not end\n" << said;
        EXPECT_EQ(child.status, QProcess::NormalExit) << said;
        EXPECT_EQ(child.code, 0) << said;
        EXPECT_TRUE(child.output.contains("[       OK ] EndSignalsRoad.DISABLED_RunsUntilItIsEnded")) << said;
        testsupport::EndReport report = child.report;
        ASSERT_EQ(report.size(), 4u) << "the program left no report: it did not end through its quit\n" << said;
        EXPECT_EQ(report["lockFree"], "1");
        EXPECT_TRUE(report["kept"].contains("140")) << "the chosen brightness is kept\n"
                                                    << report["kept"].toStdString();
        if (c.signal == 0) {
            EXPECT_NE(report["tables"], report["held"]) << "Quit puts back the tables the displays held";
            quit = report;
            continue;
        }
        EXPECT_TRUE(child.errors.contains("TamsinQuell: " + framework::EndSignalName(c.signal).toUtf8() + ": quitting"))
            << said;
        EXPECT_TRUE(report["tables"] == quit["tables"]) << "every display's table as Quit leaves it";
        EXPECT_EQ(report["kept"], quit["kept"]) << "the chosen target as Quit keeps it";
    }
}

// The program itself, at its first page, for each signal and for storms of them: it ends once, with code 0, says why
// on standard error, keeps the display's chosen target and leaves its single-instance lock free. A target that cannot
// be kept (a file stands where its folder goes) is said on standard error: no box waits for an answer.
TEST_F(EndSignalsRoad, TheProgramEndsAsQuitDoesOnEachSignal) {
    // The program's own folders (this test's program has a name of its own). A user who has seen the welcome page:
    // the start runs through without waiting for it.
    const QString prefs = mHome.ConfigDir() + QStringLiteral("/Corvane/TamsinQuell/Preferences.xml");
    WriteFile(prefs, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences App=\"TamsinQuell\">"
                     "<dontShowAgain_FirstTimeVideo>True</dontShowAgain_FirstTimeVideo></Preferences>\n");
    const QString kept = mHome.DataDir() + QStringLiteral("/TamsinQuell/ChosenTargets");
    struct Case {
        int signal; // kEndSignalStorm: a storm of them, as a logout may send
        bool keepBlocked;
    };
    const Case cases[] = {{SIGTERM, false},
                          {SIGHUP, false},
                          {SIGINT, false},
                          {SIGTERM, true},
                          {testsupport::kEndSignalStorm, false},
                          {testsupport::kEndSignalStorm, false},
                          {testsupport::kEndSignalStorm, false}};
    int starts = 0;
    for (const Case& c : cases) {
        const bool storm = c.signal == testsupport::kEndSignalStorm;
        const QString name = storm ? QStringLiteral("SIGTERM") : framework::EndSignalName(c.signal);
        SCOPED_TRACE((storm ? QStringLiteral("a storm") : name).toStdString() +
                     (c.keepBlocked ? " with the target's folder blocked" : ""));
        QDir(kept).removeRecursively();
        QFile::remove(kept);
        if (c.keepBlocked)
            WriteFile(kept, "not a folder");
        QProcess program;
        testsupport::HandleEndSignalsByDefault(program);
        // The program would end itself long after the test's bound.
        ASSERT_TRUE(testsupport::StartProgram(program, QStringLiteral(TAMSIN_QUELL_EXE), 600000));
        ++starts;
        framework::NamedMutex probe(QStringLiteral("Pelwin"));
        // The program is through its start once it has counted the start.
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired() && program.state() == QProcess::Running &&
               FileValue(prefs, QStringLiteral("startupCounter")) != QString::number(starts))
            QThread::msleep(50);
        ASSERT_TRUE(probe.IsHeldElsewhere()) << program.readAllStandardError().toStdString();
        EXPECT_TRUE(QDir(kept).entryList(QDir::Files).isEmpty()) << "nothing is kept before the end";

        if (storm)
            // 50 in 100 ms, and on at that pace until the program has ended: its last moments are hit too.
            testsupport::SendEndSignalStorm(program, 5000, 10000);
        const bool ended = testsupport::SignalAndWait(program, storm ? 0 : c.signal, 120000);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        ASSERT_TRUE(ended) << errors.toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("TamsinQuell: ") + name + QStringLiteral(": quitting")))
            << errors.toStdString();
        EXPECT_EQ(errors.count(QStringLiteral(": quitting")), 1) << "one quit" << errors.toStdString();
        if (c.keepBlocked)
            EXPECT_TRUE(errors.contains(QStringLiteral("could not be kept for the next start")))
                << errors.toStdString();
        else
            EXPECT_EQ(QDir(kept).entryList(QDir::Files).size(), 1) << "the chosen target is kept";
        EXPECT_FALSE(probe.IsHeldElsewhere());
    }
}

} // namespace
