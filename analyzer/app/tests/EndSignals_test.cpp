// A logout, a shutdown, a service stop or Ctrl+C (SIGTERM, SIGHUP, SIGINT) ends the analysis program as Quit does:
// the run under way stopped, the display it measures uncorrected put back, the single-instance lock free, and the
// exit, without a box that waits.
#include "analyzer/app/App.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/Startup.h"
#include "analyzer/app/globals.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/measurements/tests/DisplayLUT.h"
#include "analyzer/report/wndReport.h"
#include "analyzer/windows/main/wndMain.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/KeptFiles.h"
#include "common/prefs/RavelStartup.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/EndSignals.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/ProgramProcess.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

// Every display's table as the display layer holds it, one line per display.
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

// The program's end after its main loop, as main ends it.
void EndAsMainDoes() {
    App::DoQuit();
    App::ReleaseMainWindow();
    App::Event_Close();
}

// The program's globals as before its start, for the next start in this process.
void ForgetTheProgram() {
    App::fMutex.reset();
    App::fMutexEntered = false;
    App::fQuitting = false;
    globals::gGamma.reset();
    globals::gNewPrefs.reset();
    globals::gReportXML.reset();
}

// The child of the test below: the program started as its main does, a gamut test begun from the main window, its
// prompts answered as by a user ready to measure, and the end signals watched as main watches them. It is ready
// while the test measures, its patch shown and the display uncorrected, holding a table of the test's; the test then
// sends the signal (or, for the reference, the child quits through Quit's own quit). After the end: every display's
// table and the lock, in the report.
TEST(EndSignalsRoad, DISABLED_RunsUntilItIsEnded) {
    const bool quitItself = qEnvironmentVariableIntValue("TAMSIN_END_BY_QUIT") == 1;
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    ASSERT_TRUE(QDir().mkpath(home.HomeDir() + QStringLiteral("/Documents")));
    const framework::MessageBoxHook previousBox = framework::SetMessageBoxHook([](const QString&) {});
    TestWindows::SetModalHook([](QDialog& prompt) {
        for (const char* button : {"cmdOKforMeasurement", "Measure"})
            if (TestWindows::Press(prompt, QLatin1String(button)))
                break;
    });
    const QString results = home.HomeDir() + QStringLiteral("/Documents/ended.xml");
    const wndReport::FileDialogHook previousDialog =
        wndReport::SetFileDialogHook([results](wndReport::FileDialog kind, const QString&) -> std::optional<QString> {
            if (kind == wndReport::FileDialog::Save)
                return results;
            return std::nullopt;
        });
    bool refused = true;
    ASSERT_TRUE(App::Event_Open(&refused));
    testsupport::EndReport report;
    report["corrected"] = DisplayTables();
    {
        framework::EndSignals ends(QStringLiteral("TamsinQuellRavel"), [] { App::DoQuit(); });
        ends.EnterMainLoop();
        wndMain& window = wndMain::Instance();
        window.show();
        window.TestBox(1)->setChecked(true);
        const QObject guard;
        QTimer::singleShot(0, &guard, [&window] {
            window.Button(QStringLiteral("cmdBeginTests"))->click();
            window.Button(QStringLiteral("cmdNextForCalibration"))->click();
        });
        // The gamut test's start page: its start, once.
        auto* start = new QTimer(const_cast<QObject*>(&guard));
        QObject::connect(start, &QTimer::timeout, start, [start, &window] {
            if (window.isVisible() && window.PagePanel1()->currentIndex() == 2) {
                start->stop();
                window.Button(QStringLiteral("cmdNext_Page2"))->click();
            }
        });
        start->start(20);
        // Ready once the test measures: its patch shown, the display uncorrected.
        auto* measuring = new QTimer(const_cast<QObject*>(&guard));
        QObject::connect(measuring, &QTimer::timeout, measuring, [measuring, &report, quitItself] {
            if (globals::currentthread != 1 || !wndMain::PatchShown() || globals::gGamma->IsGammaOn())
                return;
            measuring->stop();
            // A table of the test's own on the display it measures.
            display::DisplayServices::SetTransferByFormula(globals::gGamma->GetMonitorHandle(), 0.1f, 0.8f, 1.7f, 0.f,
                                                           0.9f, 0.6f, 0.05f, 1.f, 1.2f);
            report["measured"] = DisplayTables();
            testsupport::SayReady();
            if (quitItself)
                QTimer::singleShot(0, qApp, [] { App::DoQuit(); });
        });
        measuring->start(20);
        // Bounded only against a hang: the test waits for less.
        QTimer::singleShot(240000, &guard, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EndAsMainDoes();
    }
    TestWindows::SetModalHook({});
    wndReport::SetFileDialogHook(previousDialog);
    framework::SetMessageBoxHook(previousBox);
    framework::NamedMutex probe(QStringLiteral("PelwinRavel"));
    report["tables"] = DisplayTables();
    report["lockFree"] = probe.IsHeldElsewhere() ? "0" : "1";
    testsupport::WriteEndReport(report);
    ForgetTheProgram();
}

// Each signal while a gamut test measures: the program ends with code 0 and leaves every display's table and the
// lock as Quit leaves them.
TEST(EndSignals, EachSignalEndsTheProgramAsQuitDoesDuringATest) {
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    testsupport::EndReport quit;
    for (const int signal : {0, SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal ? framework::EndSignalName(signal).toStdString() : std::string("Quit"));
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("TAMSIN_END_BY_QUIT"), signal == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        const testsupport::EndedChild child = testsupport::RunChildTestUntilSignal(
            QStringLiteral("EndSignalsRoad.DISABLED_RunsUntilItIsEnded"), extra, signal);
        const std::string said = (child.output + child.errors).toStdString();
        ASSERT_TRUE(child.ready) << said;
        // Nothing waits for an answer: the program ends by itself.
        ASSERT_TRUE(child.ended) << "the program did not end\n" << said;
        EXPECT_EQ(child.status, QProcess::NormalExit) << said;
        EXPECT_EQ(child.code, 0) << said;
        EXPECT_TRUE(child.output.contains("[       OK ] EndSignalsRoad.DISABLED_RunsUntilItIsEnded")) << said;
        testsupport::EndReport report = child.report;
        ASSERT_EQ(report.size(), 4u) << "the program did not end through its quit\n" << said;
        EXPECT_EQ(report["lockFree"], "1");
        EXPECT_NE(report["measured"], report["corrected"]);
        EXPECT_TRUE(report["tables"] == report["corrected"]) << "the display under test is put back";
        if (signal == 0) {
            quit = report;
            continue;
        }
        EXPECT_TRUE(report["tables"] == quit["tables"]) << "every display's table as Quit leaves it";
        EXPECT_TRUE(
            child.errors.contains("TamsinQuellRavel: " + framework::EndSignalName(signal).toUtf8() + ": quitting"))
            << said;
    }
}

// The program itself, its main window open, for each signal and for storms of them: it ends with code 0, says why,
// and leaves its single-instance lock free.
TEST(EndSignals, TheProgramEndsAsQuitDoesOnEachSignal) {
    // Three storms of end signals besides, as a logout may send: one quit, status 0, whatever comes after it.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, testsupport::kEndSignalStorm, testsupport::kEndSignalStorm,
                             testsupport::kEndSignalStorm}) {
        const bool storm = signal == testsupport::kEndSignalStorm;
        const QString name = storm ? QStringLiteral("SIGTERM") : framework::EndSignalName(signal);
        SCOPED_TRACE(name.toStdString());
        testsupport::PrivateHome home;
        ASSERT_TRUE(home.IsValid());
        const QDir prefs(home.ConfigDir() + QStringLiteral("/Corvane/TamsinQuell"));
        ASSERT_TRUE(prefs.mkpath(QStringLiteral(".")));
        ASSERT_TRUE(RavelStartup::Write(prefs, {10, 20, QStringLiteral("nobody"), QStringLiteral("1")}));
        const QString handoff = prefs.filePath(QStringLiteral("ravel_startup"));
        QProcess program;
        testsupport::HandleEndSignalsByDefault(program);
        ASSERT_TRUE(testsupport::StartProgram(program, QStringLiteral(TAMSIN_RAVEL_EXE), 600000));
        framework::NamedMutex probe(QStringLiteral("PelwinRavel"));
        // The program is through its start once its main window has taken the hand-off.
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired() && program.state() == QProcess::Running && QFileInfo::exists(handoff))
            QThread::msleep(50);
        ASSERT_FALSE(QFileInfo::exists(handoff)) << program.readAllStandardError().toStdString();
        ASSERT_TRUE(probe.IsHeldElsewhere());

        if (storm)
            // 50 in 100 ms, and on at that pace until the program has ended: its last moments are hit too.
            testsupport::SendEndSignalStorm(program, 5000, 10000);
        const bool ended = testsupport::SignalAndWait(program, storm ? 0 : signal, 120000);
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

namespace {

// The child of the test below: the program's report holds the unsaved results of a run ended early (the save
// dialog cancelled), the end signals watched as main watches them; it is ready once the report is up. Its folders are
// its test's.
TEST(EndSignalsRoad, DISABLED_HoldsUnsavedResultsUntilItIsEnded) {
    const framework::MessageBoxHook previousBox = framework::SetMessageBoxHook([](const QString&) {});
    const wndReport::FileDialogHook previousDialog =
        wndReport::SetFileDialogHook([](wndReport::FileDialog, const QString&) { return std::optional<QString>(); });
    // The offer of the finished tests' report: View Report.
    OKCancelDialog::SetShowHook([](OKCancelDialog& box) { box.m_OK_Action(); });
    bool refused = true;
    ASSERT_TRUE(App::Event_Open(&refused));
    testsupport::EndReport report;
    {
        framework::EndSignals ends(QStringLiteral("TamsinQuellRavel"), [] { App::DoQuit(); });
        ends.EndsWithTheProcess();
        ends.SetKeep([] { return wndMain::KeepForNextStart(); });
        ends.EnterMainLoop();
        wndMain& window = wndMain::Instance();
        window.show();
        auto document = std::make_shared<QDomDocument>(ResultsDocument::New(QStringLiteral("Desk 27")));
        document->documentElement().appendChild(document->createElement(QStringLiteral("gamut")));
        globals::gReportXML = document;
        const QObject guard;
        QTimer::singleShot(0, &guard, [&window] { window.AbandonRun(); });
        auto* ready = new QTimer(const_cast<QObject*>(&guard));
        QObject::connect(ready, &QTimer::timeout, ready, [ready] {
            if (wndReport::Exists() && wndReport::Instance().isVisible() && wndReport::Instance().UnsavedResults()) {
                ready->stop();
                testsupport::SayReady();
            }
        });
        ready->start(20);
        QTimer::singleShot(240000, &guard, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        report["unsaved"] = wndReport::Exists() && wndReport::Instance().UnsavedResults() ? "1" : "0";
        EndAsMainDoes();
    }
    OKCancelDialog::SetShowHook({});
    wndReport::SetFileDialogHook(previousDialog);
    framework::SetMessageBoxHook(previousBox);
    testsupport::WriteEndReport(report);
}

// A signal, or a storm of them, while the report holds unsaved results: the program ends with code 0, the results
// kept whole in its kept folder, which standard error names; the next start offers them back, and viewed they are
// saved where the user says.
TEST(EndSignals, UnsavedResultsAreKeptAtASignalAndOfferedBackAtTheNextStart) {
    for (const int signal : {SIGTERM, testsupport::kEndSignalStorm}) {
        SCOPED_TRACE(signal);
        testsupport::PrivateHome home;
        ASSERT_TRUE(home.IsValid());
        const testsupport::EndedChild child = testsupport::RunChildTestUntilSignal(
            QStringLiteral("EndSignalsRoad.DISABLED_HoldsUnsavedResultsUntilItIsEnded"), {}, signal);
        const std::string said = (child.output + child.errors).toStdString();
        ASSERT_TRUE(child.ready) << said;
        ASSERT_TRUE(child.ended) << said;
        EXPECT_EQ(child.status, QProcess::NormalExit) << said;
        EXPECT_EQ(child.code, 0) << said;
        const QStringList kept = KeptFiles::Files(wndReport::KeptFolderName(), QStringLiteral(".xml"));
        ASSERT_EQ(kept.size(), 1) << said;
        EXPECT_EQ(
            child.errors.count(
                ("TamsinQuellRavel: The unsaved results are kept for the next start: " + kept[0] + "\n").toUtf8()),
            1)
            << said;
        testsupport::EndReport report = child.report;
        EXPECT_EQ(report["unsaved"], "0") << "the report let go of them without its question";

        // The next start.
        const QString saved = home.HomeDir() + QStringLiteral("/Desk 27.xml");
        const wndReport::FileDialogHook previousDialog = wndReport::SetFileDialogHook(
            [saved](wndReport::FileDialog, const QString&) { return std::optional<QString>(saved); });
        const wndReport::ModalHook previousModal = wndReport::SetModalHook([](wndReport&) {});
        QStringList asked;
        OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
            asked << box.m_Message->text();
            box.m_OK_Action();
        });
        bool refused = true;
        ASSERT_TRUE(App::Event_Open(&refused));
        wndMain::OfferKeptResults();
        EXPECT_EQ(asked.size(), 1);
        const std::optional<QDomDocument> document = ResultsDocument::Read(saved);
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->documentElement().firstChildElement(QStringLiteral("gamut")).isNull());
        EXPECT_TRUE(KeptFiles::Files(wndReport::KeptFolderName(), QStringLiteral(".xml")).isEmpty());
        OKCancelDialog::SetShowHook({});
        wndReport::SetModalHook(previousModal);
        wndReport::SetFileDialogHook(previousDialog);
        EndAsMainDoes();
        ForgetTheProgram();
    }
}

} // namespace
