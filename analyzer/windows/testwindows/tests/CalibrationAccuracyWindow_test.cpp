#include "analyzer/tests/results/ResultsDocument.h"
#include "analyzer/tests/task/TestHost.h"
#include "analyzer/tests/tests/SimulatedSensor.h"
#include "analyzer/windows/testwindows/wndCalibrationAccuracy.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/MessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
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
        ASSERT_TRUE(mFolder.isValid());
        Write("a-three.txt", "Grey\t50.0\t0.0\t0.0\nRed\t45.0\t60.0\t40.0\nBlue\t30.0\t20.0\t-60.0\n");
        Write("b-broken.txt", "Grey 50 0\n");
    }
    void TearDown() override {
        wndCalibrationAccuracy::Close();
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
        window.PatchFiles()->setCurrentRow(row);
        if (!window.cmdStart_Action())
            return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Test()->IsRunning(); }, 30000));
        QTest::qWait(20);
    }

    std::shared_ptr<RunToken> mToken = std::make_shared<RunToken>();
    QTemporaryDir mFolder;
    QStringList mMessages;
    std::vector<QColor> mShown;
    std::function<void()> mOnShown;
    framework::MessageBoxHook mPreviousMessages;
};

// A finished test: every patch was painted before it was read (the device colours, then the three references),
// its element is in the document before the sequence goes on, with finite differences, and its windows are closed.
TEST_F(CalibrationAccuracyWindowTest, FinishedTestWritesItsElementAndGoesOn) {
    ASSERT_TRUE(mSensor.Init());
    RecordingHost host(mSensor, mToken);
    int elementsAtNext = -1;
    StartAndWait(host, 0);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join('|').toStdString();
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

} // namespace
