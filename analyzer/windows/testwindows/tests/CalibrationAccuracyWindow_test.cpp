#include "analyzer/app/globals.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/measurements/task/TestHost.h"
#include "analyzer/measurements/tests/SimulatedSensor.h"
#include "analyzer/windows/testwindows/wndCalibrationAccuracy.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "common/dialogs/OKCancelDialog.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

using analyzertest::kFirstDisplay;

// The program around the test: records what the test asks of it; abandoning cancels the run's token as the main
// window does.
class RecordingHost : public TestHost {
public:
    RecordingHost(Measurements& sensor, std::shared_ptr<RunToken> token)
        : mSensor(sensor), mToken(std::move(token)), mDocument(ResultsDocument::New("Panel")) {}
    Measurements& Sensor() override { return mSensor; }
    void CorrectionOff() override { calls << "off"; }
    void RestoreCorrection() override { calls << "restore"; }
    QDomDocument& Document() override { return mDocument; }
    void HideMain() override { calls << "hide"; }
    void ShowMainPage(int page, const QString&) override { calls << QStringLiteral("page %1").arg(page); }
    void NextTest(int test) override { calls << QStringLiteral("next %1").arg(test); }
    void AbandonRun() override {
        calls << "abandon";
        mToken->Cancel();
    }
    // As the main window ends a run on a fault: abandoned, and the user told why.
    void FailRun(const QString& message) override {
        AbandonRun();
        framework::ShowMessageBox(message, framework::MessageIcon::Error);
    }
    QDomElement Element() const { return mDocument.documentElement().firstChildElement("coloraccuracy"); }

    QStringList calls;

private:
    Measurements& mSensor;
    std::shared_ptr<RunToken> mToken;
    QDomDocument mDocument;
};

class CalibrationAccuracyWindowTest : public analyzertest::SimulatedSensor {
protected:
    void SetUp() override {
        SimulatedSensor::SetUp();
        framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
        mPreviousMessages = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        TestWindows::SetMeasuredDisplay(kFirstDisplay);
        const TestWindows::ShownHook sensorHook = TestWindows::SensorHook(mSensor);
        TestWindows::SetShownHook([this, sensorHook](const wndPatch& patch) {
            mShown.push_back(patch.patchcolorNS);
            sensorHook(patch);
            if (mOnShown)
                mOnShown();
        });
        // The place-the-sensor prompt: what the screen shows while it is up, then OK unless told otherwise.
        TestWindows::SetModalHook([this](QDialog& prompt) {
            mPrompts << QStringLiteral("%1 target:%2 patch:%3 shown:%4")
                            .arg(prompt.objectName())
                            .arg(wndTarget::Exists() && wndTarget::Instance().isVisible())
                            .arg(wndPatch::Exists() && wndPatch::Instance().isVisible())
                            .arg(mShown.size());
            if (mPlaceSensor)
                TestWindows::Press(prompt, QStringLiteral("cmdOKforMeasurement"));
        });
        ASSERT_TRUE(mFolder.isValid());
        Write("a-three.txt", "Grey\t50.0\t0.0\t0.0\nRed\t45.0\t60.0\t40.0\nBlue\t30.0\t20.0\t-60.0\n");
        Write("b-broken.txt", "Grey 50 0\n");
    }
    void TearDown() override {
        OKCancelDialog::SetShowHook({});
        TestWindows::SetModalHook({});
        globals::currentthread = 0;
        wndCalibrationAccuracy::Close();
        wndTarget::Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestWindows::SetShownHook({});
        TestWindows::SetMeasuredDisplay(0);
        framework::SetMessageBoxHook(mPreviousMessages);
        SimulatedSensor::TearDown();
    }
    void Write(const QString& name, const QByteArray& content) {
        QFile file(mFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Starts the test on the file of that row and serves events until the run is over for the host.
    void StartAndWait(RecordingHost& host, int row) {
        wndCalibrationAccuracy::ShowFor(host, mToken, QDir(mFolder.path()));
        wndCalibrationAccuracy& window = wndCalibrationAccuracy::Instance();
        ASSERT_EQ(window.PatchFiles()->count(), 2);
        // The folder's own order: the row is found by its name.
        window.PatchFiles()->setCurrentIndex(window.PatchFiles()->findText(row == 0 ? "a-three.txt" : "b-broken.txt"));
        if (!window.cmdStart_Action())
            return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Test()->IsRunning(); }, 60000));
        // The worker's last message is queued by now.
        window.Test()->Join();
        QCoreApplication::sendPostedEvents();
    }

    std::shared_ptr<RunToken> mToken = std::make_shared<RunToken>();
    QTemporaryDir mFolder;
    QStringList mMessages;
    std::vector<QColor> mShown;
    std::function<void()> mOnShown;
    QStringList mPrompts;
    bool mPlaceSensor = true;
    framework::MessageBoxHook mPreviousMessages;
};

// A finished test: the sensor was placed on the target before anything was shown or read, every patch was
// painted before it was read (the device colours, then the three references), its element is in the document
// before the sequence goes on, with finite differences, and its windows are closed.
TEST_F(CalibrationAccuracyWindowTest, FinishedTestWritesItsElementAndGoesOn) {
    ASSERT_TRUE(mSensor.Init());
    RecordingHost host(mSensor, mToken);
    int elementsAtNext = -1;
    wndTarget::Show();
    StartAndWait(host, 0);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join('|').toStdString();
    EXPECT_EQ(mPrompts, QStringList{"wndPlaceSensor target:1 patch:0 shown:0"});
    EXPECT_EQ(host.calls, QStringList({"hide", "restore", "restore", "next 6"}));
    ASSERT_FALSE(host.Element().isNull());
    elementsAtNext = host.Element().elementsByTagName("sample").size();
    EXPECT_EQ(elementsAtNext, 3);
    const CalibrationAccuracyThread& test = *wndCalibrationAccuracy::Instance().Test();
    ASSERT_EQ(mShown.size(), 8u);
    EXPECT_EQ(mShown[0], QColor(255, 255, 255));
    EXPECT_EQ(mShown[4], QColor(0, 0, 255));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mShown[5 + i], test.originColorsRGB[i]) << i;
        EXPECT_TRUE(std::isfinite(test.deltaE[i])) << i;
    }
    // The reading of the grey device colour saw the grey, not the white before it.
    EXPECT_LT(test.deviceSpaceY[1], 0.8);
    EXPECT_FALSE(wndPatch::Exists() || wndProgress::Exists());
}

// The place-the-sensor prompt closed without OK: the run is abandoned before any patch or reading, the target
// window goes, and nothing is written.
TEST_F(CalibrationAccuracyWindowTest, APlacementPromptClosedWithoutOKMeasuresNothing) {
    ASSERT_TRUE(mSensor.Init());
    RecordingHost host(mSensor, mToken);
    mPlaceSensor = false;
    wndTarget::Show();
    StartAndWait(host, 0);
    EXPECT_EQ(mPrompts, QStringList{"wndPlaceSensor target:1 patch:0 shown:0"});
    EXPECT_EQ(host.calls, QStringList({"hide", "abandon"}));
    EXPECT_TRUE(mShown.empty());
    EXPECT_TRUE(host.Element().isNull());
    EXPECT_FALSE(wndCalibrationAccuracy::Instance().Test()->IsRunning());
    EXPECT_FALSE(wndPatch::Exists() || wndProgress::Exists() || wndTarget::Exists());
}

// Cancel on the progress window during the patches: the run is abandoned, the worker ends at once without a
// further patch, and the document keeps no element.
TEST_F(CalibrationAccuracyWindowTest, CancelDuringThePatchesWritesNothing) {
    ASSERT_TRUE(mSensor.Init());
    RecordingHost host(mSensor, mToken);
    mOnShown = [&] {
        if (mShown.size() == 6)
            wndProgress::Instance().Cancel();
    };
    StartAndWait(host, 0);
    EXPECT_EQ(host.calls.last(), "abandon");
    EXPECT_TRUE(mToken->Cancelled());
    EXPECT_TRUE(host.Element().isNull());
    EXPECT_EQ(mShown.size(), 6u);
    EXPECT_EQ(wndCalibrationAccuracy::Instance().Test()->LastOutcome(), CalibrationAccuracyThread::Outcome::Cancelled);
    EXPECT_FALSE(wndPatch::Exists() || wndProgress::Exists());
}

// A sensor fault mid-run, or no sensor at all: the test says why, abandons the run and writes nothing. A malformed
// file is refused before anything starts.
TEST_F(CalibrationAccuracyWindowTest, FaultsAndBadFilesEndWithAMessage) {
    struct Case {
        const char* what;
        bool fault;
        int row;
        const char* message;
    };
    const Case cases[] = {
        {"a reading fails", true, 0, "no reading"},
        {"a malformed file", false, 1, "Wrong file format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mMessages.clear();
        mShown.clear();
        simulation::World world = simulation::World::BuiltIn();
        if (c.fault)
            world.instrument.faults = {{3, simulation::InstrumentFault::Kind::Fail, 3005}};
        UseWorld(world);
        Measurements sensor;
        ASSERT_TRUE(sensor.Init());
        mToken = std::make_shared<RunToken>();
        RecordingHost host(sensor, mToken);
        StartAndWait(host, c.row);
        ASSERT_EQ(mMessages.size(), 1) << mMessages.join('|').toStdString();
        EXPECT_TRUE(mMessages[0].contains(c.message)) << mMessages[0].toStdString();
        EXPECT_TRUE(host.Element().isNull());
        EXPECT_FALSE(host.calls.contains("next 6"));
        EXPECT_EQ(host.calls.contains("abandon"), c.fault);
        wndCalibrationAccuracy::Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The list: ".txt" files of any case in the folder's own order, never a folder, whatever its name.
TEST_F(CalibrationAccuracyWindowTest, ListsReferenceFilesButNeverFolders) {
    QTemporaryDir folder;
    for (const char* name : {"b.txt", "A.TXT", "notes.md"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("old.txt"));
    RecordingHost host(mSensor, mToken);
    wndCalibrationAccuracy::ShowFor(host, mToken, QDir(folder.path()));
    QComboBox& files = *wndCalibrationAccuracy::Instance().PatchFiles();
    QStringList listed;
    for (int i = 0; i < files.count(); ++i)
        listed << files.itemText(i);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"A.TXT", "b.txt"}));
    EXPECT_EQ(files.currentIndex(), 0);
}

// The window against its layout: the frame's size and title, the list and the two buttons in their places, OK the
// default.
TEST_F(CalibrationAccuracyWindowTest, WindowHasItsLayout) {
    RecordingHost host(mSensor, mToken);
    wndCalibrationAccuracy::ShowFor(host, mToken, QDir(mFolder.path()));
    wndCalibrationAccuracy& window = wndCalibrationAccuracy::Instance();
    EXPECT_EQ(window.size(), QSize(464, 180));
    EXPECT_EQ(window.windowTitle(), globals::GetApplicationName() + ' ' + globals::GetApplicationVersion());
    EXPECT_EQ(window.findChild<QLabel*>("StaticText1")->geometry(), QRect(115, 26, 321, 26));
    EXPECT_EQ(window.findChild<QComboBox*>("mSelectFile")->geometry(), QRect(115, 64, 166, 20));
    EXPECT_EQ(window.findChild<QPushButton*>("Cancel")->geometry(), QRect(189, 135, 115, 22));
    auto* ok = window.findChild<QPushButton*>("cmdOKforMeasurement");
    EXPECT_EQ(ok->geometry(), QRect(320, 135, 116, 22));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(window.findChild<QLabel*>("AlertCanvas")->geometry(), QRect(30, 26, 64, 64));
}

// Without a test run: an empty folder refuses OK; Cancel and a missing folder take the target window away and,
// only when earlier tests have results, ask whether they are kept for the report.
TEST_F(CalibrationAccuracyWindowTest, CancelAndAMissingFolderKeepOrDropEarlierResultsAsTheUserSays) {
    struct Case {
        const char* name;
        bool missingFolder;
        bool earlierResults;
        int answer; // 1 keep, 2 discard, 0 the box closed without a button
        bool asked;
        const char* call; // the host's last call; nullptr: none, the window stays open
    };
    const Case cases[] = {
        {"Cancel, nothing to keep", false, false, 1, false, "abandon"},
        {"Cancel, keep", false, true, 1, true, "next 6"},
        {"Cancel, discard", false, true, 2, true, "abandon"},
        {"Cancel, box closed: back to the window", false, true, 0, true, nullptr},
        {"missing folder, nothing to keep", true, false, 1, false, "abandon"},
        {"missing folder, keep", true, true, 1, true, "next 6"},
        {"missing folder, discard", true, true, 2, true, "abandon"},
        {"missing folder, box closed: kept", true, true, 0, true, "next 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMessages.clear();
        RecordingHost host(mSensor, std::make_shared<RunToken>());
        if (c.earlierResults)
            host.Document().documentElement().appendChild(host.Document().createElement("gamut"));
        bool asked = false;
        OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
            asked = true;
            if (c.answer == 1)
                box.m_OK_Action();
            else if (c.answer == 2)
                box.m_Cancel_Action();
        });
        wndTarget::Show();
        QTemporaryDir empty;
        const QDir folder(c.missingFolder ? empty.filePath("Data/Ravel") : empty.path());
        wndCalibrationAccuracy::ShowFor(host, mToken, folder);
        if (!c.missingFolder) {
            wndCalibrationAccuracy& window = wndCalibrationAccuracy::Instance();
            EXPECT_EQ(window.PatchFiles()->count(), 0);
            EXPECT_FALSE(window.cmdStart_Action());
            EXPECT_EQ(mMessages, QStringList({"You should select the file"}));
            EXPECT_TRUE(TestWindows::Press(window, "Cancel"));
        } else {
            EXPECT_EQ(mMessages, QStringList({"Can't find folder '/Data/Ravel' "}));
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(host.calls.isEmpty() ? QString() : host.calls.last(), c.call ? QString(c.call) : QString());
        // The black target window never stays over the display once the choice is over.
        if (c.call) {
            EXPECT_FALSE(wndTarget::Exists() && wndTarget::Instance().isVisible());
        }
        EXPECT_EQ(wndCalibrationAccuracy::Exists(), c.call == nullptr);
        wndCalibrationAccuracy::Close();
        wndTarget::Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
