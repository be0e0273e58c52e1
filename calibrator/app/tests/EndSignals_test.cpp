// A logout, a shutdown, a service stop or Ctrl+C (SIGTERM, SIGHUP, SIGINT) ends the program as Quit does: every
// display's table back as Quit leaves it, the chosen targets written, the single-instance lock free, and the exit,
// at a page as during a measuring run, without a box that waits.
#include "calibrator/app/KeptProfiles.h"
#include "calibrator/app/StartupChecks.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/WizardIds.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/runs/windows/CalibrateDialog.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/KeptFiles.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/Clock.h"
#include "platform/framework/EndSignals.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/MessageBox.h"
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
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <csignal>
#include <cstdio>
#include <functional>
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

class EndSignalsRoad : public ShellFixture {
protected:
    // The program started as its main starts it, its main window shown on Place the Sensor for the luminance mode
    // given, the sensor placed; body runs the rest, and the program ends as main ends it.
    void AtPlaceSensor(int64_t luminanceMode, const std::function<void(AppDialog&, DisplaySession&)>& body) {
        QString error;
        ASSERT_TRUE(StartUp(error)) << error.toStdString();
        DisplaySession& session = DisplaySession::Program();
        Pages::RegisterAll();
        AppDialog window{PageContext{&session}};
        App::mMainAppWindow = &window;
        window.show();
        Globals::gGamma->mLuminanceMode = luminanceMode;
        if (luminanceMode == 1)
            Globals::gGamma->SetUserWhiteLuminance(140.0);
        if (window.PagePanel1()->SetCurrentId(Enums::eWS::CAL_PlaceSensor)) {
            simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
            body(window, session);
        } else {
            ADD_FAILURE() << "Place the Sensor not reached";
        }
        StartupChecks::Abort();
        ShutDown();
        App::mMainAppWindow = nullptr;
    }
};

// The child of the test below: the program started as its main does, its main window on Place the Sensor after
// Brightness 140 was chosen, a table on every display that Quit does not leave there, and the end signals watched as
// main watches them. It is ready at the page, or once the calibration's measuring window is up; the test then sends
// the signal (or, for the reference, the child quits through Quit's own quit). After the end: the report of what the
// program left.
TEST_F(EndSignalsRoad, DISABLED_RunsUntilItIsEnded) {
    const bool duringRun = qEnvironmentVariableIntValue("TAMSIN_END_DURING_RUN") == 1;
    const bool quitItself = qEnvironmentVariableIntValue("TAMSIN_END_BY_QUIT") == 1;
    testsupport::EndReport report;
    // Brightness 140 chosen on the target page, as its menu sets it, and on to Place the Sensor.
    AtPlaceSensor(1, [&](AppDialog&, DisplaySession& session) {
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
    });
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

namespace {

// A channel after channel text of the display's table, and back.
QByteArray TableText(uint32_t display) {
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(display);
    std::vector<float> r(capacity), g(capacity), b(capacity);
    uint32_t count = 0;
    display::DisplayServices::GetTransferByTable(display, capacity, r.data(), g.data(), b.data(), count);
    QByteArray text;
    for (const std::vector<float>* channel : {&r, &g, &b}) {
        for (uint32_t i = 0; i < count; ++i)
            text += QByteArray::number((*channel)[i], 'f', 6) + ' ';
        text += ';';
    }
    return text;
}
std::vector<std::vector<double>> Table(const QByteArray& text) {
    std::vector<std::vector<double>> channels;
    for (const QByteArray& channel : text.split(';')) {
        if (channel.trimmed().isEmpty())
            continue;
        channels.emplace_back();
        for (const QByteArray& v : channel.trimmed().split(' '))
            channels.back().push_back(v.toDouble());
    }
    return channels;
}

// The child of the test below: the program started as its main does, a calibration run to its end from Place the
// Sensor, so that the profile page holds a profile not saved, and the end signals watched as main watches them. It is
// ready on the profile page; the test then sends the signal (or, with TAMSIN_SESSION_SAVE, the child answers a session
// manager's request to save that may not ask, and quits). The report: the name the page proposes, the display's table
// the run left and the time of the run.
TEST_F(EndSignalsRoad, DISABLED_HoldsAnUnsavedProfileUntilItIsEnded) {
    // Kept where the test reads them: the child's own private folders go with it.
    qputenv("XDG_STATE_HOME", qgetenv("TAMSIN_KEPT_STATE"));
    const framework::MessageBoxHook previousBox = framework::SetMessageBoxHook([](const QString&) {});
    OKCancelDialog::SetShowHook([](OKCancelDialog& box) { box.m_OK_Action(); });
    // The run's windows measure at once and close through Finish once complete.
    CoreSampleDialog::SetTimerPeriodForTests(1);
    CoreSampleDialog::SetModalHook([](CoreSampleDialog& window) {
        while (!window.Ended()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (window.mMsg == 1 && !window.Ended())
                (window.m_Cancel->isDefault() ? window.m_Cancel : window.m_OK)->click();
        }
    });
    testsupport::EndReport report;
    // The display's native white luminance: the run asks for no control to be turned.
    AtPlaceSensor(0, [&](AppDialog& window, DisplaySession&) {
        framework::EndSignals ends(QStringLiteral("TamsinQuell"), [] { App::DoQuit(); });
        ends.EndsWithTheProcess();
        ends.SetKeep([] { return KeptProfiles::KeepForNextStart(App::mMainAppWindow.data()); });
        ends.EnterMainLoop();
        const QObject guard;
        QTimer::singleShot(0, &guard, [&window] { window.PagePanel1()->Next(); });
        auto* watch = new QTimer(const_cast<QObject*>(&guard));
        QObject::connect(watch, &QTimer::timeout, watch, [watch, &window, &report, &ends] {
            auto* page = qobject_cast<CAL_ProfileName*>(window.PagePanel1()->CurrentPage());
            if (!page || QApplication::activeModalWidget() ||
                CAL_ProfileName::IsProfileSaved(Globals::gGamma->GetMonitorHandle()))
                return;
            watch->stop();
            report["name"] = page->ProfileSaveControl1->m_ProfileName->text().toUtf8();
            report["table"] = TableText(Globals::gGamma->GetMonitorHandle());
            report["ran"] = QByteArray::number(Globals::gGamma->Readings().rampTime);
            testsupport::SayReady();
            // A session manager's request to save that may not ask, and then the session's end.
            if (qEnvironmentVariableIntValue("TAMSIN_SESSION_SAVE") == 1) {
                report["mayEnd"] = ends.AnswerSessionSaveRequest(false) ? "1" : "0";
                QTimer::singleShot(0, qApp, [] { App::DoQuit(); });
            }
        });
        watch->start(20);
        QTimer::singleShot(240000, &guard, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
    });
    CoreSampleDialog::SetModalHook({});
    CoreSampleDialog::SetTimerPeriodForTests(0);
    OKCancelDialog::SetShowHook({});
    framework::SetMessageBoxHook(previousBox);
    testsupport::WriteEndReport(report);
    simulation::SensorPlacement::Clear();
    ReleaseProgramGlobals();
}

// SIGTERM, or a session manager's request to save that may not ask, while the profile page holds a finished run's
// profile not saved: the program ends with code 0, the profile kept whole in its kept folder as the page would save it
// (its name, its calibration table), and standard error names the file. Each next start offers it back: Later, Escape
// and the window system's close keep it for the start after; Discard lets it go; Save installs it as the page's Save
// does, the display's profile, its table loaded.
TEST_F(EndSignalsRoad, AnUnsavedProfileIsKeptAtASignalAndOfferedBackAtTheNextStart) {
    // A session manager's request that may not ask keeps it as the signal does.
    QProcessEnvironment session;
    session.insert(QStringLiteral("TAMSIN_KEPT_STATE"), mHome.StateDir());
    session.insert(QStringLiteral("TAMSIN_SESSION_SAVE"), QStringLiteral("1"));
    const testsupport::EndedChild asked = testsupport::RunChildTestUntilSignal(
        QStringLiteral("EndSignalsRoad.DISABLED_HoldsAnUnsavedProfileUntilItIsEnded"), session, 0);
    ASSERT_TRUE(asked.ended) << (asked.output + asked.errors).toStdString();
    EXPECT_EQ(asked.code, 0) << (asked.output + asked.errors).toStdString();
    testsupport::EndReport askedReport = asked.report;
    EXPECT_EQ(askedReport["mayEnd"], "1");
    QStringList kept = KeptFiles::Files(CAL_ProfileName::KeptFolderName(), QLatin1String(CAL_ProfileName::kKeptSuffix));
    ASSERT_EQ(kept.size(), 1) << (asked.output + asked.errors).toStdString();
    EXPECT_EQ(
        asked.errors.count(("TamsinQuell: The unsaved profile is kept for the next start: " + kept[0] + "\n").toUtf8()),
        1)
        << asked.errors.toStdString();
    ASSERT_TRUE(QFile::remove(kept[0]));

    QProcessEnvironment extra;
    extra.insert(QStringLiteral("TAMSIN_KEPT_STATE"), mHome.StateDir());
    const testsupport::EndedChild child = testsupport::RunChildTestUntilSignal(
        QStringLiteral("EndSignalsRoad.DISABLED_HoldsAnUnsavedProfileUntilItIsEnded"), extra, SIGTERM);
    const std::string said = (child.output + child.errors).toStdString();
    ASSERT_TRUE(child.ready) << said;
    ASSERT_TRUE(child.ended) << said;
    EXPECT_EQ(child.status, QProcess::NormalExit) << said;
    EXPECT_EQ(child.code, 0) << said;
    testsupport::EndReport report = child.report;
    const QString name = QString::fromUtf8(report["name"]);
    ASSERT_FALSE(name.isEmpty()) << said;
    const std::vector<std::vector<double>> runTable = Table(report["table"]);
    ASSERT_EQ(runTable.size(), 3u) << said;

    kept = KeptFiles::Files(CAL_ProfileName::KeptFolderName(), QLatin1String(CAL_ProfileName::kKeptSuffix));
    ASSERT_EQ(kept.size(), 1) << said;
    const QString path = kept[0];
    EXPECT_EQ(path, KeptFiles::Folder(CAL_ProfileName::KeptFolderName()).filePath(name + QStringLiteral(".icc")));
    EXPECT_TRUE(path.startsWith(mHome.StateDir() + QLatin1Char('/')));
    EXPECT_EQ(
        child.errors.count(("TamsinQuell: The unsaved profile is kept for the next start: " + path + "\n").toUtf8()), 1)
        << said;
    // A display profile of that name whose calibration table is the one the run left on the display.
    {
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigDisplayClass);
        wchar_t description[256] = {};
        cmsGetProfileInfo(profile, cmsInfoDescription, cmsNoLanguage, cmsNoCountry, description, sizeof description);
        EXPECT_EQ(QString::fromWCharArray(description), name);
        auto* const* vcgt = static_cast<cmsToneCurve* const*>(cmsReadTag(profile, cmsSigVcgtTag));
        ASSERT_NE(vcgt, nullptr);
        for (int c = 0; c < 3; ++c) {
            const std::vector<double>& shown = runTable[c];
            ASSERT_GE(shown.size(), 2u);
            for (size_t i = 0; i < shown.size(); ++i)
                EXPECT_NEAR(cmsEvalToneCurveFloat(vcgt[c], static_cast<float>(i) / float(shown.size() - 1)), shown[i],
                            2e-3)
                    << c << " " << i;
        }
        cmsCloseProfile(profile);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    enum class Answer { Later, Escape, Closed, Discard, Save };
    const struct {
        const char* what;
        Answer answer;
    } starts[] = {{"Later", Answer::Later},
                  {"Escape", Answer::Escape},
                  {"closed by the window system", Answer::Closed},
                  {"Discard", Answer::Discard},
                  {"Save", Answer::Save}};
    const QString installed = mHome.DataDir() + QStringLiteral("/icc/") + name + QStringLiteral(".icc");
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        // What Discard let go is kept again for the starts after it.
        if (!QFile::exists(path))
            WriteFile(path, bytes);
        QStringList asked;
        OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
            asked << box.m_Message->text() << box.m_OK->text() << box.m_Cancel->text() << box.m_Third->text();
            box.show();
            if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
                box.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/kept-profile.png"));
            switch (start.answer) {
            case Answer::Later:
                box.m_Cancel->click();
                break;
            case Answer::Escape:
                QTest::keyClick(&box, Qt::Key_Escape);
                break;
            case Answer::Closed:
                box.windowHandle()->close();
                break;
            case Answer::Discard:
                box.m_Third->click();
                break;
            case Answer::Save:
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            }
        });
        // The next day.
        framework::SetClock(
            std::make_shared<framework::ManualClock>(1000.0, 0.0, QDateTime::currentDateTime().addDays(1)));
        QString error;
        ASSERT_TRUE(StartUp(error)) << error.toStdString();
        const uint32_t handle = Globals::gGamma->GetMonitorHandle();
        KeptProfiles::Offer(Globals::gGammaTracker);
        EXPECT_EQ(asked, (QStringList{QStringLiteral("A profile of a calibration that was not saved when the program "
                                                     "last ended is kept. Save it?"),
                                      QStringLiteral("Save"), QStringLiteral("Later"), QStringLiteral("Discard")}));
        EXPECT_EQ(QFile::exists(path), start.answer != Answer::Discard && start.answer != Answer::Save);
        const std::vector<std::vector<double>> shown = Table(TableText(handle));
        if (start.answer == Answer::Save) {
            QFile written(installed);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << installed.toStdString();
            EXPECT_EQ(written.readAll(), bytes) << "the profile installed as it was kept";
            EXPECT_EQ(colormgmt::AssignedProfilePath(handle), installed);
            ASSERT_EQ(shown.size(), 3u);
            for (int c = 0; c < 3; ++c)
                for (size_t i = 0; i < shown[c].size() && i < runTable[c].size(); ++i)
                    EXPECT_NEAR(shown[c][i], runTable[c][i], 2e-3) << c << " " << i;
            // The record dates the calibration by its run, not by this start.
            const QString ran = QDateTime::fromSecsSinceEpoch(report["ran"].toLongLong())
                                    .toString(QLatin1String(TGT_VeriloSummary::kSqlDateTime));
            for (const char* key : {"LastCalibrated", "LastVerilo"})
                EXPECT_EQ(DisplayInfo::GetValue(Globals::gGamma.get(), QLatin1String(key), QString()), ran) << key;
        } else {
            EXPECT_FALSE(QFile::exists(installed));
            EXPECT_NE(colormgmt::AssignedProfilePath(handle), installed);
            EXPECT_NE(shown, runTable) << "nothing installed, the run's table is not on the display";
        }
        OKCancelDialog::SetShowHook({});
        StartupChecks::Abort();
        ShutDown();
        framework::SetClock(nullptr);
        ReleaseProgramGlobals();
        App::fMutex.reset();
        App::fMutexEntered = false;
    }
    // Saved: the start after offers nothing.
    int offered = 0;
    OKCancelDialog::SetShowHook([&](OKCancelDialog&) { ++offered; });
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    KeptProfiles::Offer(Globals::gGammaTracker);
    EXPECT_EQ(offered, 0);
    OKCancelDialog::SetShowHook({});
    StartupChecks::Abort();
    ShutDown();
}

} // namespace
