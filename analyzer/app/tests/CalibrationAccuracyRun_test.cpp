/*
 * Drives the colour-accuracy test from the main window through to the saved results file, on
 * simulated displays and a simulated sensor. Start puts a world in place, opens the program in
 * this process and picks a display. BeginAndWait then presses Begin and serves the event loop
 * itself until the window has no current run, handing the live run to a callback on the way. Stop
 * closes the program and clears the globals by hand, so that one test can start it several times.
 * The checks read the messages caught by the hooks, the shared results document, the results
 * folder and the test object.
 */
#include "analyzer/app/AccuracyPatchWindow.h"
#include "analyzer/app/AccuracyRun.h"
#include "analyzer/app/App.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/ResultsFile.h"
#include "analyzer/app/Startup.h"
#include "analyzer/app/globals.h"
#include "analyzer/app/wndMain.h"
#include "analyzer/tests/CalibrationAccuracyThread.h"
#include "analyzer/tests/Measurements.h"
#include "common/dialogs/AlertDialog.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/Clock.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Outcome = CalibrationAccuracyThread::Outcome;

// The program started on a simulated world of our choosing, with a clock that lets the sensor's settling waits
// pass at once; messages and alerts are recorded instead of shown.
class AccuracyRunTest : public ::testing::Test {
protected:
    // Saves the world, the environment variable and both hooks before a test changes them;
    // TearDown puts them back, as they are shared by the whole process.
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mWorld = simulation::World::Current();
        mSimulation = qgetenv("TAMSIN_SIMULATION");
        framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
        mPreviousMessageHook = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        // Pressing OK from the hook closes the alert at once, so no test waits for a user.
        mPreviousAlertHook = AlertDialog::SetShowHook([this](AlertDialog& dialog) {
            mMessages << dialog.AlertText()->text();
            dialog.OKButton_Action();
        });
    }
    // Stop comes first, while the test's own world and clock are still in place. A test that has
    // already called Stop runs it a second time here, so it must bear being repeated.
    void TearDown() override {
        Stop();
        qputenv("TAMSIN_SIMULATION", mSimulation);
        simulation::World::SetCurrent(mWorld);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        framework::SetClock(nullptr);
        framework::SetMessageBoxHook(mPreviousMessageHook);
        AlertDialog::SetShowHook(mPreviousAlertHook);
    }
    // Start-up on the world, with the display of that row under test.
    void Start(const simulation::World& world, int displayRow = 0) {
        // The order matters: first the world, then a new backend, then the start-up that looks for
        // displays. TearDown restores the world and the backend in the same order.
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        bool refused = true;
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(App::Event_Open(&refused));
        wndMain::Instance().DisplayPopup()->setCurrentIndex(displayRow);
    }
    // The main window goes before the program is closed, and the globals are emptied last. The
    // lock, its flag and the quitting flag are reset so that the next Start in this process begins
    // as a first one; 2 is the sensor mode the program starts with.
    void Stop() {
        wndMain::Release();
        App::Event_Close();
        App::fMutex.reset();
        App::fMutexEntered = false;
        App::fQuitting = false;
        globals::gGamma.reset();
        globals::gNewPrefs.reset();
        globals::gReportXML.reset();
        globals::gSensorMode = 2;
        simulation::SensorPlacement::Clear();
    }
    // Ticks the box, presses Begin and serves events until the run and its worker are over.
    static void BeginAndWait(const std::function<void(AccuracyRun&)>& during = {}) {
        wndMain& window = wndMain::Instance();
        window.CalibrationAccuracyBox()->setChecked(true);
        window.BeginButton()->click();
        QElapsedTimer elapsed;
        elapsed.start();
        // The run is asked for anew on every pass, since serving events can end it and leave the
        // window without one. The limit is 60 seconds of real time, not of the manual clock, and
        // only guards against a hang.
        while (window.CurrentAccuracyRun() && elapsed.elapsed() < 60000) {
            if (during)
                during(*window.CurrentAccuracyRun());
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // These three checks hold for every way a run can end here: finished, failed or cancelled.
        EXPECT_FALSE(window.CurrentAccuracyRun()) << "the run did not end";
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.BeginButton()->isEnabled());
    }
    // QDir gives an empty list for a folder that does not exist, so a run that never made the
    // folder counts as having written nothing.
    static QStringList ResultFiles() {
        return globals::GetFolderItemForRavelReports(globals::kCompanyName(),
                                                     globals::GetApplicationNameForRavelPrefsFolder())
            .entryList(QDir::Files);
    }
    // Gives a null element when the document has no such child; callers use isNull to show that
    // nothing was written.
    static QDomElement AccuracyElement(const QDomDocument& document) {
        return document.documentElement().firstChildElement(QStringLiteral("coloraccuracy"));
    }

    // Declared first, so it is made before the other members and destroyed after them.
    testsupport::PrivateHome mHome;
    simulation::World mWorld;
    QByteArray mSimulation;
    QStringList mMessages;
    framework::MessageBoxHook mPreviousMessageHook;
    AlertDialog::ShowHook mPreviousAlertHook;
};

// Begin with the box ticked measures the patches on the display under test through its LUT, shows the figures,
// and saves a results document whose element is the test's own report, with finite differences. A second run
// keeps the first run's file.
TEST_F(AccuracyRunTest, BeginMeasuresTheDisplayUnderTestAndSavesTheResults) {
    struct Case {
        const char* what;
        simulation::World world;
        int displayRow;
    };
    // The second case uses the world found at SetUp, which must have at least two panels, because
    // row 1 is also used as an index into them.
    const Case cases[] = {
        {"default panel", simulation::World::BuiltIn(), 0},
        {"second of two displays", mWorld, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.world, c.displayRow);
        wndMain& window = wndMain::Instance();
        EXPECT_TRUE(window.CalibrationAccuracyBox()->isEnabled());
        for (QCheckBox* box : window.TestBoxes())
            EXPECT_EQ(box->isEnabled(), box == window.CalibrationAccuracyBox());
        const QRect screen = display::DisplayServices::Find(globals::gGamma->GetMonitorHandle())->bounds;
        const simulation::Panel& panel = c.world.panels[size_t(c.displayRow)];
        // The checks in the callback run only while a patch window is visible. This flag proves
        // that they ran at all.
        bool patchWindowSeen = false;
        BeginAndWait([&](AccuracyRun& run) {
            if (AccuracyPatchWindow* patches = run.PatchWindow(); patches && patches->isVisible()) {
                patchWindowSeen = true;
                // Full screen on the display under test (the offscreen platform has no screen of its size).
                EXPECT_TRUE(patches->isFullScreen());
                EXPECT_EQ(patches->normalGeometry(), screen);
                EXPECT_FALSE(window.isVisible());
            }
        });
        EXPECT_TRUE(patchWindowSeen);
        // The list is not cleared between the cases, so a message from the first would also fail
        // the second.
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
        const std::shared_ptr<CalibrationAccuracyThread> test = globals::calibrationAccuracy;
        ASSERT_TRUE(test);
        ASSERT_EQ(test->LastOutcome(), Outcome::Finished);
        // The white the test measured is the white of this display's panel (identity LUT), not of another one.
        EXPECT_NEAR(test->deviceWhiteY, panel.Emit(1, 1, 1).Y, 0.02 * panel.Emit(1, 1, 1).Y);

        ASSERT_FALSE(window.LastResultsFile().isEmpty());
        QFile file(window.LastResultsFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QDomDocument saved;
        ASSERT_TRUE(saved.setContent(&file));
        QStringList children;
        for (QDomElement e = saved.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children << e.tagName();
        EXPECT_EQ(saved.documentElement().tagName(), "Ravel");
        EXPECT_EQ(children, QStringList({"Version", "DisplayName", "coloraccuracy"}));
        EXPECT_EQ(saved.documentElement().firstChildElement("Version").text(), "2");
        EXPECT_EQ(saved.documentElement().firstChildElement("DisplayName").text(),
                  window.DisplayPopup()->currentText());

        // The test object writes its report again into a fresh document. Only the joined text of
        // the two elements is compared, not their tag names; the sample, avg and max tags are
        // looked up below.
        QDomDocument own = ResultsFile::NewDocument(globals::Displayname);
        test->Report(own);
        const QDomElement element = AccuracyElement(saved);
        EXPECT_EQ(element.text(), AccuracyElement(own).text()) << "the saved element is the test's report";
        const QDomNodeList samples = element.elementsByTagName("sample");
        EXPECT_EQ(samples.size(), 24);
        for (int i = 0; i < samples.size(); ++i) {
            bool ok = false;
            // An absent deltaE has empty text and fails the conversion, but "nan" and "inf"
            // convert successfully, hence the separate isfinite check.
            const double deltaE = samples.at(i).firstChildElement("deltaE").text().toDouble(&ok);
            EXPECT_TRUE(ok && std::isfinite(deltaE) && deltaE >= 0.0) << i;
        }
        bool ok = false;
        const double mean = element.firstChildElement("avg").text().toDouble(&ok);
        EXPECT_TRUE(ok && std::isfinite(mean));
        // Compared as text, so the label must show the very digits that the file holds.
        EXPECT_TRUE(window.ResultLabel()->text().contains(element.firstChildElement("avg").text()));
        EXPECT_TRUE(window.ResultLabel()->text().contains(element.firstChildElement("max").text()));
        EXPECT_TRUE(globals::gGamma->IsGammaOn());

        const QString first = window.LastResultsFile();
        // Read before the second run starts, to have the bytes to compare with afterwards.
        const QByteArray firstBytes = [&] {
            QFile again(first);
            again.open(QIODevice::ReadOnly);
            return again.readAll();
        }();
        BeginAndWait();
        EXPECT_NE(window.LastResultsFile(), first);
        // Both cases share one home folder, so the files add up: two runs on row 0 leave 2, and
        // two more on row 1 make 4. The numbers depend on the order of the cases.
        EXPECT_EQ(ResultFiles().size(), c.displayRow == 0 ? 2 : 4);
        QFile kept(first);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), firstBytes) << "an earlier result is not overwritten";
        Stop();
    }
}

// No sensor, a busy sensor, a failed or not-a-number reading: the run ends with the message of the sensor wrapper
// or the test, the main window is back, and nothing goes into the results document or the results folder.
TEST_F(AccuracyRunTest, FailuresEndWithTheMessageAndWriteNothing) {
    using Kind = simulation::InstrumentFault::Kind;
    struct Case {
        const char* what;
        std::vector<simulation::InstrumentFault> faults;
        bool noSensor;
        bool busy;
        // Only a part of the expected message; the check looks for it inside the full text.
        const char* message;
    };
    const Case cases[] = {
        {"white reading fails", {{1, Kind::Fail, 3005}}, false, false, "no reading"},
        {"patch reading is not a number", {{9, Kind::NaN, 0}}, false, false, "no reading"},
        {"unplugged during the patches", {{12, Kind::Disconnect, 3006}}, false, false, "no reading"},
        {"no sensor", {}, true, false, "Can't open"},
        {"sensor held by the utility", {}, false, true, "still in use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mMessages.clear();
        // A new world for each case, so that the faults of one do not carry over to the next.
        simulation::World world = simulation::World::BuiltIn();
        world.instrument.faults = c.faults;
        Start(world);
        // Removed only after Start, so the program opens with the simulation and just the run goes
        // without it.
        if (c.noSensor)
            qunsetenv("TAMSIN_SIMULATION");
        framework::NamedMutex utility(QStringLiteral("PelwinBusy"));
        if (c.busy) {
            ASSERT_TRUE(utility.TryEnter());
        }
        BeginAndWait();
        if (c.busy)
            utility.Leave();
        // Put back before the assertions, which may leave the test, and before the next case
        // starts.
        qputenv("TAMSIN_SIMULATION", mSimulation);
        // Exactly one message: a failure reported twice fails as well. Stopping here on an empty
        // list also protects the index below.
        ASSERT_EQ(mMessages.size(), 1) << mMessages.join(u'|').toStdString();
        EXPECT_TRUE(mMessages[0].contains(c.message)) << mMessages[0].toStdString();
        EXPECT_TRUE(!globals::gReportXML || AccuracyElement(*globals::gReportXML).isNull());
        EXPECT_TRUE(ResultFiles().isEmpty());
        EXPECT_TRUE(wndMain::Instance().LastResultsFile().isEmpty());
        Stop();
    }
}

// Escape in the patch window stops the run: the main window is back at once, no further patch is shown, the
// worker ends cancelled and nothing is written.
TEST_F(AccuracyRunTest, CancelStopsTheRunAndWritesNothing) {
    Start(simulation::World::BuiltIn());
    std::shared_ptr<CalibrationAccuracyThread> test;
    // -1 means not yet seen. The callback uses shownAtCancel to tell the time before Escape from
    // the time after it.
    int shownAtCancel = -1;
    int shownAfter = -1;
    BeginAndWait([&](AccuracyRun& run) {
        AccuracyPatchWindow* patches = run.PatchWindow();
        if (shownAtCancel < 0 && patches && patches->Progress()->value() >= 8) {
            // The copy keeps the test object alive for the checks at the end, since the global one
            // is empty after a cancelled run. If the progress never reaches 8, it stays empty and
            // the assertion below reports that.
            test = globals::calibrationAccuracy;
            shownAtCancel = patches->Progress()->value();
            // keyClick delivers the key before it returns, so the next two checks see the state
            // right after the cancel, with no events served by the loop in between.
            QTest::keyClick(patches, Qt::Key_Escape);
            EXPECT_TRUE(wndMain::Instance().isVisible());
            EXPECT_FALSE(wndMain::Instance().BeginButton()->isEnabled()) << "until the worker has ended";
        } else if (shownAtCancel >= 0 && patches) {
            shownAfter = patches->Progress()->value();
        }
    });
    ASSERT_TRUE(test);
    EXPECT_EQ(test->LastOutcome(), Outcome::Cancelled);
    // The patch window may be gone by the next pass, which leaves -1. If it is still there, its
    // progress must not have moved: cancelled at 8, a later 9 fails.
    EXPECT_TRUE(shownAfter < 0 || shownAfter == shownAtCancel) << shownAfter;
    EXPECT_FALSE(globals::calibrationAccuracy);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
    EXPECT_TRUE(AccuracyElement(*globals::gReportXML).isNull());
    EXPECT_TRUE(ResultFiles().isEmpty());
    EXPECT_TRUE(globals::gGamma->IsGammaOn());
}

} // namespace
