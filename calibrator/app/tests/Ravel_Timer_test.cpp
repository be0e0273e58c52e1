/*
 * Checks the hand-over to the separate analysis program and the watch that hides the main window
 * while that program runs. Two kinds of time are in play: the watch follows a ManualClock that the
 * tests advance, while the fake program is a real process and is waited for in real time. The two
 * sides meet in a folder: the start writes ravel_startup, the program answers with seen, and a
 * file named quit tells it to end. Tests wait for seen before moving the clock, so the program has
 * certainly started by the first probe.
 */
#include "calibrator/app/Ravel_Timer.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/NamedMutex.h"
#include "plugins/probex/Probex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The first "debug" in any spelling is cut out and "Ravel" appended. In "TamsinQuell DEBUG Debug"
// just DEBUG goes, which leaves the spaces on both sides of it and the second Debug. An empty name
// gives "Ravel" alone.
TEST(RavelProgramName, FollowsTheApplicationsName) {
    struct Case {
        const char* application;
        const char* program;
    } cases[] = {
        {"TamsinQuell", "TamsinQuellRavel"},      {"TamsinQuellDebug", "TamsinQuellRavel"},
        {"debugTamsinQuell", "TamsinQuellRavel"}, {"TamsinQuell DEBUG Debug", "TamsinQuell  DebugRavel"},
        {"Tamsin Quell", "Tamsin QuellRavel"},    {"", "Ravel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ravel_Timer::AnalysisProgramName(QString::fromUtf8(c.application)), QString::fromUtf8(c.program))
            << c.application;
}

// What the analysis program reads of the window placed in the fixture and the display record it fills in.
const QByteArray kSeen("120\n-45\nDesk, Left\n1");

class RavelWatch : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartGlobals();
        mClock = std::make_shared<framework::ManualClock>();
        mPreviousClock = framework::SetClock(mClock);
        // The error dialog is noted and dismissed at once, as a modal box would otherwise hold up
        // the test.
        mPreviousShowHook = DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mErrors << dialog.msg->text();
            dialog.reject();
        });
        mHandoffFolder = PreferencesUtils::GetFolderItemForPreferencesFolder(QStringLiteral("Corvane"),
                                                                             Utils::GetApplicationNameForPrefsFolder());
        // The fake program is a child process and inherits the environment, which is how it learns
        // the folder.
        qputenv("TAMSIN_FAKE_HANDOFF_DIR", QFile::encodeName(mHandoffFolder.absolutePath()));
        mWindow = std::make_unique<QWidget>();
        mWindow->setGeometry(120, -45, 300, 200);
        mWindow->show();
        App::mMainAppWindow = mWindow.get();
        App::AppDialogExists = true;
        // A platform may place a window elsewhere than asked. The expected hand-off holds 120 and
        // -45, so a moved window is caught here and not as a puzzling mismatch later.
        ASSERT_EQ(mWindow->geometry().topLeft(), QPoint(120, -45));
        // The name and the sensor mode are the third and fourth lines of the expected hand-off.
        // The comma is there to show that the name is not split at it.
        DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("DisplayName"), QStringLiteral("Desk, Left"));
        DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("SensorMode"), QStringLiteral("1"));
    }
    void TearDown() override {
        QFile::remove(mHandoffFolder.filePath(QStringLiteral("quit")));
        qunsetenv("TAMSIN_FAKE_HANDOFF_DIR");
        qunsetenv("TAMSIN_FAKE_HOLD");
        Ravel_Timer::SetProgramPathHook({});
        // Cleared before the window is destroyed, so the global pointer does not dangle.
        App::mMainAppWindow = nullptr;
        App::AppDialogExists = false;
        mWindow.reset();
        // Watches belong to the application and would outlive the test. They are deleted while the
        // manual clock they were started under is still in place.
        for (Ravel_Timer* watch : Watches())
            delete watch;
        DisplayErrorDial::SetShowHook(mPreviousShowHook);
        framework::SetClock(mPreviousClock);
        ShellFixture::TearDown();
    }

    static QList<Ravel_Timer*> Watches() {
        // A watch that ended is released when the event loop comes round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each live watch is a direct child of the application, so this list shows how many are
        // running.
        return QCoreApplication::instance()->findChildren<Ravel_Timer*>(Qt::FindDirectChildrenOnly);
    }
    QString Handoff() const { return mHandoffFolder.filePath(QStringLiteral("ravel_startup")); }
    QString Seen() const { return mHandoffFolder.filePath(QStringLiteral("seen")); }
    // Waits in real time until the fake analysis program has said what it read.
    QByteArray WaitForSeen() const {
        // QElapsedTimer measures real time, which the manual clock does not touch. After 20
        // seconds the wait gives up and the result is empty, which fails a comparison instead of
        // hanging.
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(Seen()) && waited.elapsed() < 20000)
            QThread::msleep(20);
        QFile file(Seen());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool WaitUntilRavelEnds() {
        framework::NamedMutex probe(QStringLiteral("PelwinRavel"));
        QElapsedTimer waited;
        waited.start();
        while (probe.IsHeldElsewhere() && waited.elapsed() < 20000)
            QThread::msleep(20);
        // Asked once more after the loop, so running out of time returns false.
        return !probe.IsHeldElsewhere();
    }

    std::shared_ptr<framework::ManualClock> mClock;
    std::shared_ptr<framework::Clock> mPreviousClock;
    DisplayErrorDial::ShowHook mPreviousShowHook;
    QStringList mErrors;
    QDir mHandoffFolder;
    std::unique_ptr<QWidget> mWindow;
};

TEST_F(RavelWatch, AMissingProgramIsReportedAndChangesNothing) {
    const QString notExecutable = mHome.Path(QStringLiteral("install/plain"));
    WriteFile(notExecutable, "#!/bin/sh\n", 0644);
    // Among these are a path to nothing, a folder, a file whose mode 0644 lets nobody run it, and
    // an empty path. Each must bring the same message.
    for (const QString& path : {mHome.Path(QStringLiteral("install/none")), mHome.Path(QStringLiteral("install")),
                                notExecutable, QStringLiteral(TAMSIN_FAKE_ANALYSIS_NAME), QString()}) {
        mErrors.clear();
        Ravel_Timer::SetProgramPathHook([path] { return path; });
        const std::shared_ptr<Probex> sensor = Globals::gSensor;
        Ravel_Timer::Start();
        EXPECT_EQ(mErrors, QStringList{QStringLiteral("Advanced Analysis could not be performed at this time (missing "
                                                      "Ravel components).")})
            << path.toStdString();
        // The sensor object is replaced on a successful start, so a failed one must leave the very
        // same object in place and no hand-off file behind.
        EXPECT_EQ(Globals::gSensor, sensor) << path.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Handoff())) << path.toStdString();
        EXPECT_TRUE(Watches().isEmpty()) << path.toStdString();
    }
}

TEST_F(RavelWatch, TheWindowStepsAsideWhileTheProgramRunsAndComesBack) {
    // Makes the fake program keep running, and keep its mutex, until the quit file appears.
    qputenv("TAMSIN_FAKE_HOLD", "1");
    Ravel_Timer::SetProgramPathHook([] { return QStringLiteral(TAMSIN_FAKE_ANALYSIS_EXE); });
    // Holding the old object keeps its memory in use, so the new sensor cannot land at the same
    // address and the comparison below is meaningful.
    const std::shared_ptr<Probex> sensor = Globals::gSensor;
    const int64_t sensorType = sensor->GetSensorType();
    Ravel_Timer::Start();
    // The program reads the hand-off (a name holding a comma whole) and holds its mutex.
    EXPECT_EQ(WaitForSeen(), kSeen);
    // The hand-off is gone once it has been read, so a later start does not meet an old one.
    EXPECT_FALSE(QFileInfo::exists(Handoff()));
    ASSERT_TRUE(Globals::gSensor);
    EXPECT_NE(Globals::gSensor, sensor) << "the sensor object is made anew";
    EXPECT_EQ(Globals::gSensor->GetSensorType(), sensorType);
    // A second start gives a second watch; its program finds the first one running and ends.
    QFile::remove(Seen());
    Ravel_Timer::Start();
    WaitForSeen();
    ASSERT_EQ(Watches().size(), 2);

    // One millisecond short of the first probe and then that last one, which pins the moment the
    // window goes.
    mClock->Advance(Ravel_Timer::kFirstProbeMs - 1);
    EXPECT_TRUE(mWindow->isVisible()) << "nothing happens in the first 15 seconds";
    mClock->Advance(1);
    EXPECT_FALSE(mWindow->isVisible());
    mClock->Advance(5 * Ravel_Timer::kPollMs);
    EXPECT_FALSE(mWindow->isVisible()) << "each probe finds it running and changes nothing";
    EXPECT_EQ(Watches().size(), 2);

    WriteFile(mHandoffFolder.filePath(QStringLiteral("quit")), "");
    // The mutex has to be free before the clock moves, otherwise the next probe could still find
    // the program running and leave the window hidden.
    ASSERT_TRUE(WaitUntilRavelEnds());
    // Both watches were started at the same manual time, so a single interval brings the probe
    // that ends each of them.
    mClock->Advance(Ravel_Timer::kPollMs);
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_TRUE(Watches().isEmpty()) << "both watches ended";
    // Ten further intervals show that nothing is left that would hide the window again.
    mClock->Advance(10 * Ravel_Timer::kPollMs);
    EXPECT_TRUE(mWindow->isVisible());
}

// Without the hold variable the program answers and ends by itself. The first probe then finds no
// mutex held, so the window stays visible and the watch is released.
TEST_F(RavelWatch, AProgramThatNeverTookItsMutexEndsTheWatchAtTheFirstProbe) {
    Ravel_Timer::SetProgramPathHook([] { return QStringLiteral(TAMSIN_FAKE_ANALYSIS_EXE); });
    Ravel_Timer::Start();
    EXPECT_EQ(WaitForSeen(), kSeen);
    ASSERT_EQ(Watches().size(), 1);
    mClock->Advance(Ravel_Timer::kFirstProbeMs);
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_TRUE(Watches().isEmpty());
}

} // namespace
