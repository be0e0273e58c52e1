#include "calibrator/app/SplashScreen.h"
#include "calibrator/app/Startup.h"
#include "calibrator/app/StartupChecks.h"
#include "calibrator/app/tests/ShellFixture.h"
#include "calibrator/softproof/engine/LargePicture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/ReadingsLog.h"
#include "calibrator/softproof/engine/LargePicture.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/SharedIdentities.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/network/HttpClient.h"
#include "common/network/tests/LocalHttpServer.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "common/records/MonitorList.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/tests/TestProfiles.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/framework/NamedMutex.h"
#include "platform/modules/tests/WithoutModules.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/ProgramProcess.h"
#include "platform/testsupport/TakenLockFolders.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

class StartupSequence : public ShellFixture {
protected:
    static void SetMode(int64_t mode) {
        Globals::LoadPreferences();
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), mode);
    }
};

TEST_F(StartupSequence, RefusalsComeFirstAndTouchNothing) {
    struct Case {
        const char* held;
        QString message;
    };
    // The profile-management test comes before the single-instance test: with both held its message is shown.
    const Case cases[] = {{"ProfileManagement", BrindleStrings::kProfileManagementOpen()},
                          {"Pelwin", Tolva3_10_Strings::IDS_AlreadyRunning()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        framework::NamedMutex other(QString::fromLatin1(c.held));
        ASSERT_TRUE(other.TryEnter());
        mMessages.clear();
        QString error;
        bool refused = false;
        EXPECT_FALSE(StartUp(error, &refused));
        EXPECT_TRUE(refused);
        EXPECT_EQ(mMessages, QStringList{c.message});
        EXPECT_FALSE(App::fMutexEntered);
        EXPECT_TRUE(other.IsHeld()) << "the other holder keeps its mutex";
        EXPECT_FALSE(QFile::exists(AppPrefsFile())) << "no preference is read or counted";
    }
}

// Where another user has taken every folder the locks could use, the start ends with that said, not with a
// claim that the profile management or another copy is open.
TEST_F(StartupSequence, ALockFolderThatCannotBeMadeIsSaidAsSuch) {
    const testsupport::TakenLockFolders taken(mHome.Path(QStringLiteral("shared-tmp")), true);
    ASSERT_TRUE(taken.IsValid());
    mMessages.clear();
    QString error;
    bool refused = false;
    EXPECT_FALSE(StartUp(error, &refused));
    EXPECT_FALSE(refused) << "no other copy runs";
    EXPECT_EQ(mMessages, QStringList{framework::NamedMutex::FolderProblem()});
    EXPECT_TRUE(error.contains(mHome.CacheDir() + QStringLiteral("/tamsin-locks"))) << error.toStdString();
    EXPECT_FALSE(App::fMutexEntered);
    EXPECT_FALSE(QFile::exists(AppPrefsFile())) << "no preference is read or counted";
}

TEST_F(StartupSequence, CountsTheStartSetsTheModeAndDeletesTheScratchItem) {
    SetMode(0);
    Globals::gNewPrefs->SetValue(QStringLiteral("startupCounter"), int64_t{41});
    // A scratch item left in the cache folder by an earlier run is deleted; the preferences folder holds none.
    const QString scratch = softproof::SoftProofScratchPath(Utils::GetApplicationNameForPrefsFolder());
    ASSERT_TRUE(scratch.startsWith(mHome.CacheDir() + QLatin1Char('/'))) << scratch.toStdString();
    WriteFile(scratch + QStringLiteral("/page"), "x");
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    EXPECT_TRUE(App::fMutexEntered);
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("startupCounter")), QStringLiteral("42"));
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("programMode")), QStringLiteral("2"));
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_EQ(App::fIndexWideLED, 0);
    EXPECT_EQ(App::fIndexMiniLED, 6);
    EXPECT_NE(DisplayInfo::GetValue(Globals::gGamma.get(), QStringLiteral("NewMonitorList"), QString()),
              QStringLiteral("1"));
    // Without the question windows nothing is asked and the questions stay due.
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("firstRun")), QStringLiteral("True"));
}

// What an earlier version kept in the preferences folder is in the data and state folders once the program has
// started, before the stores are read; the preferences stay.
TEST_F(StartupSequence, AStartMovesEarlierHistoriesRecordsAndLogsToTheirPlaces) {
    const QString old = QFileInfo(AppPrefsFile()).path();
    const struct {
        QString from;
        QString to;
        QByteArray bytes;
    } files[] = {{old + QStringLiteral("/DisplayHistory/host_Panel_History.xml"),
                  DisplayHistory::HistoryFolder().filePath(QStringLiteral("host_Panel_History.xml")), "history"},
                 {old + QLatin1Char('/') + DisplayInfo::RecordFolderName() + QStringLiteral("/host_Panel.xml"),
                  DisplayInfo::GetRecordFolder().filePath(QStringLiteral("host_Panel.xml")),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DisplayInformation DisplayName=\"Panel\"><Record "
                  "DateTime=\"x\"><DisplayName>Panel</DisplayName></Record></DisplayInformation>"},
                 {old + QStringLiteral("/VireoReadingsLog.csv"), ReadingsLog::ReadingsLogPath(), "Step\n"}};
    for (const auto& f : files)
        WriteFile(f.from, f.bytes);
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    for (const auto& f : files) {
        SCOPED_TRACE(f.to.toStdString());
        EXPECT_FALSE(QFileInfo::exists(f.from));
        QFile moved(f.to);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), f.bytes);
    }
    EXPECT_TRUE(DisplayHistory::HistoryFolder().path().startsWith(mHome.DataDir() + QLatin1Char('/')));
    EXPECT_TRUE(ReadingsLog::ReadingsLogPath().startsWith(mHome.StateDir() + QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo::exists(AppPrefsFile()));
}

// A soft-proof picture's scratch file, as large as the picture, goes when the program quits, not at the next start.
TEST_F(StartupSequence, QuittingDeletesTheScratchItem) {
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    const QString scratch = softproof::SoftProofScratchPath(Utils::GetApplicationNameForPrefsFolder());
    WriteFile(scratch, QByteArray(4096, 'x'));
    ShutDown();
    EXPECT_FALSE(QFileInfo::exists(scratch));
}

// What writes killed midway left beside every store a start writes goes at the start: beside both programs'
// preferences, the records, the histories, the readings logs and the profile assignments.
TEST_F(StartupSequence, AStartSweepsWhatKilledWritesLeftBesideEveryStore) {
    const QStringList folders{
        QFileInfo(AppPrefsFile()).path(),
        PreferencesUtils::GetFolderItemForPreferencesFolder(App::kCompanyName(), QStringLiteral("VireoUtility")).path(),
        DisplayInfo::GetRecordFolder().path(),
        DisplayHistory::HistoryFolder().path(),
        QFileInfo(ReadingsLog::ReadingsLogPath()).path(),
        QFileInfo(colormgmt::AssignmentFile()).path()};
    QStringList leftovers;
    for (const QString& folder : folders) {
        leftovers << folder + QStringLiteral("/.store.xml.tmp-killed");
        WriteFile(leftovers.last(), "part");
        QFile file(leftovers.last());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    for (const QString& leftover : leftovers)
        EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
}

// Starts the program with an older list installed and an update server that announces the shipped list, serving
// it or not; answers whether the records learnt of a new list once the download ended.
bool NewListMarkedAfterStartUp(bool served) {
    QFile shippedFile(MonitorList::ShippedListPath());
    EXPECT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray shipped = shippedFile.readAll();
    const QByteArray announced =
        QCryptographicHash::hash(shipped, QCryptographicHash::Md5).toHex() + "-" + QByteArray::number(shipped.size());
    EXPECT_TRUE(QDir().mkpath(MonitorList::ListFolder().path()));
    QFile old(MonitorList::ListFile().filePath());
    EXPECT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write("an older list");
    old.close();
    network::HttpClient::AllowLoopbackHttpForTests(true);
    testsupport::LocalHttpServer server;
    EXPECT_TRUE(server.IsListening());
    qputenv("TAMSIN_UPDATE_SERVER", server.BaseUrl().toUtf8());
    server.SetReply("/users/di_updates/version.php?0", testsupport::LocalHttpServer::Answer(200, announced));
    if (served)
        server.SetReply("/users/di_updates/spectrum", testsupport::LocalHttpServer::Answer(200, shipped));
    // The user agreed to update checks at an earlier start.
    Globals::LoadPreferences();
    Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), true);
    QString error;
    EXPECT_TRUE(StartUp(error)) << error.toStdString();
    const auto marked = [] {
        return DisplayInfo::GetValue(Globals::gGamma.get(), QStringLiteral("NewMonitorList"), QString()) ==
               QLatin1String("1");
    };
    // The download starts once start-up's checks show their results, after the what's-new and update checks.
    QDeadlineTimer deadline(20000);
    while (StartupChecks::Pending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(StartupChecks::Pending());
    EXPECT_TRUE(MonitorList::FinishDownload(false));
    QCoreApplication::processEvents();
    network::HttpClient::AllowLoopbackHttpForTests(false);
    EXPECT_EQ(server.RequestCount("/users/di_updates/spectrum"), 1);
    return marked();
}

// A newer monitor list announced by the update server is fetched in the background; every record learns of it once
// it is installed, and not when the download fails. An unreachable server (the other tests) starts nothing.
// The modules are loaded when their features are first used: a first start in a new home, which installs the
// shipped monitor list, runs whole with every module missing and tells of none.
TEST_F(StartupSequence, AFirstStartAsksForNoModule) {
    const modules::WithoutModules without;
    QStringList told;
    MonitorList::DiagnosticHook previous =
        MonitorList::SetDiagnosticHook([&told](const QString& text) { told.append(text); });
    QString error;
    const bool started = StartUp(error);
    MonitorList::SetDiagnosticHook(std::move(previous));
    ASSERT_TRUE(started) << error.toStdString();
    EXPECT_TRUE(MonitorList::ListFile().exists());
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartupSequence, ANewerMonitorListIsNewsOnceInstalled) { EXPECT_TRUE(NewListMarkedAfterStartUp(true)); }
TEST_F(StartupSequence, AFailedMonitorListDownloadIsNoNews) { EXPECT_FALSE(NewListMarkedAfterStartUp(false)); }

TEST_F(StartupSequence, FirstRunQuestionsAreAskedOnceInOrder) {
    QStringList asked;
    Startup::SetFirstRunQuestions({[&asked] {
                                       asked << QStringLiteral("update");
                                       return false;
                                   },
                                   [&asked] {
                                       asked << QStringLiteral("share");
                                       return true;
                                   }});
    Globals::LoadPreferences();
    Startup::AskFirstRunQuestions();
    Startup::AskFirstRunQuestions();
    Startup::SetFirstRunQuestions({});
    EXPECT_EQ(asked, (QStringList{QStringLiteral("update"), QStringLiteral("share")}));
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_Check")), QStringLiteral("False"));
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("shareInformation")), QStringLiteral("True"));
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("firstRun")), QStringLiteral("False"));
}

TEST_F(StartupSequence, OneClickRequestIsReadFromTheUsersOwnFolderOnly) {
    struct Case {
        const char* what;
        int64_t mode;
        QByteArray content;
        int fileMode;
        int folderMode;
        QString name;
        bool prompt;
        bool fileGone;
        int messages;
    };
    const Case cases[] = {
        {"name and lower-case true", 2, "1\nStudio Left\ntrue\n", 0600, 0700, "Studio Left", true, true, 0},
        {"two lines", 1, "7\r\nStudio Left\r\n", 0600, 0700, "Studio Left", false, true, 0},
        {"empty name", 2, "1\n\nTrue\n", 0600, 0700, "", true, true, 0},
        {"mode 0 leaves the file", 0, "1\nStudio Left\nTrue\n", 0600, 0700, "", false, false, 0},
        {"file writable by others", 2, "1\nStudio Left\nTrue\n", 0666, 0700, "", false, false, 1},
        {"folder writable by others", 2, "1\nStudio Left\nTrue\n", 0600, 0777, "", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMode(c.mode);
        const QString path = Startup::OneClickFilePath();
        WriteFile(path, c.content, c.fileMode);
        ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), mode_t(c.folderMode)), 0);
        mMessages.clear();
        App::fOneClickCalibrationPromptForName = false;
        Startup::ReadOneClickRequest();
        ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0700);
        EXPECT_EQ(App::fOneClickCalibrationDisplayName, c.name);
        EXPECT_EQ(App::fOneClickCalibrationPromptForName, c.prompt);
        EXPECT_EQ(!QFile::exists(path), c.fileGone);
        EXPECT_EQ(mMessages.size(), c.messages) << mMessages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(App::IsOneClickCalibration(), !c.name.isEmpty());
        QFile::remove(path);
    }
}

// Counts the splash windows shown while it lives.
class SplashWatch : public QObject {
public:
    SplashWatch() { qApp->installEventFilter(this); }
    ~SplashWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && dynamic_cast<SplashScreen*>(watched))
            ++shown;
        return false;
    }
    int shown = 0;
};

TEST_F(StartupSequence, TheWelcomePageAndTheSplashAreShownExceptForAOneClickStart) {
    for (const bool oneClick : {false, true}) {
        SCOPED_TRACE(oneClick ? "one-click" : "normal");
        SetMode(2);
        if (oneClick)
            WriteFile(Startup::OneClickFilePath(), "1\nStudio Left\nfalse\n");
        SplashWatch watch;
        mWelcomeShown = 0;
        QString error;
        ASSERT_TRUE(StartUp(error)) << error.toStdString();
        EXPECT_EQ(watch.shown, oneClick ? 0 : 1);
        // The shipped welcome page opens at a normal start.
        EXPECT_EQ(mWelcomeShown, oneClick ? 0 : 1);
        EXPECT_TRUE(QApplication::topLevelWidgets().end() ==
                    std::find_if(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                                 [](QWidget* w) { return dynamic_cast<SplashScreen*>(w) != nullptr; }))
            << "start-up closes its splash window";
        App::fMutex.reset();
        App::fOneClickCalibrationDisplayName.clear();
    }
}

TEST_F(StartupSequence, OneClickDisplayIsChosenByItsUserName) {
    simulation::World world = simulation::World::BuiltIn();
    simulation::Panel side = world.panels.front();
    side.name = QStringLiteral("Side panel");
    side.serialNumber = 77;
    side.uuid = QStringLiteral("side-panel");
    side.bounds = QRect(1920, 0, 1024, 768);
    world.panels.push_back(side);
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    StartGlobals();
    auto second = Globals::gGammaTracker->GetNextGammaObject(Globals::gGammaTracker->GetFirstGammaObject());
    ASSERT_TRUE(second);
    DisplayInfo::SetValue(second.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Studio Right"));
    Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t{2});
    const auto first = Globals::gGamma;

    App::fOneClickCalibrationDisplayName = QStringLiteral("no such display");
    Startup::SelectOneClickDisplay();
    EXPECT_EQ(Globals::gGamma, first);

    App::fOneClickCalibrationDisplayName = QStringLiteral("STUDIO right");
    Startup::SelectOneClickDisplay();
    EXPECT_EQ(Globals::gGamma, second);
    EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaObject(), second);
}

// At start a display still linear gets its assigned profile's calibration, as the desktop loads it at login; a
// display holding a table loaded before (by this program in an earlier run, or another one) keeps it, and so does
// one whose profile carries no calibration.
TEST_F(StartupSequence, DisplaysStillLinearGetTheirAssignedCalibration) {
    simulation::World world = simulation::World::BuiltIn();
    for (int i = 1; i < 3; ++i) {
        simulation::Panel panel = world.panels.front();
        panel.name = QStringLiteral("Panel %1").arg(i + 1);
        panel.serialNumber += i;
        panel.uuid = QStringLiteral("panel-%1").arg(i + 1);
        panel.bounds = QRect(1920 * i, 0, 1920, 1080);
        world.panels.push_back(panel);
    }
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    ASSERT_EQ(displays.size(), 3u);

    // A calibration of 256 16-bit entries a channel: red and blue lowered, green a bent curve.
    std::vector<std::vector<uint32_t>> channels(3);
    for (uint32_t i = 0; i < 256; ++i) {
        const double v = i / 255.0;
        channels[0].push_back(uint32_t(std::lround(v * 0.92 * 65535)));
        channels[1].push_back(uint32_t(std::lround(std::pow(v, 1.1) * 65535)));
        channels[2].push_back(uint32_t(std::lround(v * 0.85 * 65535)));
    }
    const QString folder = colormgmt::EnsureUserProfileFolder();
    const QString calibrated = folder + QStringLiteral("/calibrated.icc");
    const QString plain = folder + QStringLiteral("/plain.icc");
    ASSERT_TRUE(colormgmt::testing::WriteFile(
        calibrated, colormgmt::testing::MakeProfile(colormgmt::testing::VcgtTable(2, channels))));
    ASSERT_TRUE(colormgmt::testing::WriteFile(plain, colormgmt::testing::MakeProfile()));
    ASSERT_TRUE(colormgmt::AssignProfile(displays[0].id, calibrated));
    ASSERT_TRUE(colormgmt::AssignProfile(displays[1].id, calibrated));
    ASSERT_TRUE(colormgmt::AssignProfile(displays[2].id, plain));
    // The second display holds a table loaded before this start.
    const uint32_t size = display::DisplayServices::GammaTableCapacity(displays[1].id);
    std::vector<float> held(size);
    for (uint32_t i = 0; i < size; ++i)
        held[i] = float(std::pow(i / double(size - 1), 1.3));
    ASSERT_EQ(display::DisplayServices::SetTransferByTable(displays[1].id, size, held.data(), held.data(), held.data()),
              display::kSuccess);
    EXPECT_TRUE(Startup::HoldsLinearTable(displays[0].id));
    EXPECT_FALSE(Startup::HoldsLinearTable(displays[1].id));
    EXPECT_FALSE(Startup::HoldsLinearTable(0x1234)) << "no such display";

    StartGlobals();
    Startup::LoadAssignedCalibrations();

    const auto table = [](uint32_t id) {
        const uint32_t n = display::DisplayServices::GammaTableCapacity(id);
        std::vector<float> r(n), g(n), b(n);
        uint32_t count = 0;
        EXPECT_EQ(display::DisplayServices::GetTransferByTable(id, n, r.data(), g.data(), b.data(), count),
                  display::kSuccess);
        return std::array<std::vector<float>, 3>{r, g, b};
    };
    const auto first = table(displays[0].id);
    ASSERT_GE(first[0].size(), 2u);
    EXPECT_NEAR(first[0].back(), 0.92, 1e-3);
    EXPECT_NEAR(first[1].back(), 1.0, 1e-3);
    EXPECT_NEAR(first[2].back(), 0.85, 1e-3);
    const size_t middle = first[1].size() / 2;
    EXPECT_NEAR(first[1][middle], std::pow(middle / double(first[1].size() - 1), 1.1), 2e-3);
    EXPECT_EQ(table(displays[1].id)[0], held);
    EXPECT_TRUE(Startup::HoldsLinearTable(displays[2].id));
}

// Two panels of one model that report one identity and serial number, on the connectors their world file names, each
// calibrated: the second started alone, first in its list, keeps its connector's key and loads its own calibration,
// as the display holds it, never its twin's; nothing is said of a twin alone.
TEST_F(StartupSequence, ATwinStartedAloneLoadsItsOwnCalibration) {
    const QString both = QStringLiteral(TAMSIN_SOURCE_RESOURCES) + QStringLiteral("/simulation/twin-panels.json");
    QFile shipped(both);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QJsonObject world = QJsonDocument::fromJson(shipped.readAll()).object();
    QJsonObject second = world.value(QStringLiteral("panels")).toArray().at(1).toObject();
    second.insert(QStringLiteral("bounds"), QJsonObject{{QStringLiteral("x"), 0}, {QStringLiteral("y"), 0}});
    world.insert(QStringLiteral("panels"), QJsonArray{second});
    const QString alone = mHome.Path(QStringLiteral("second-alone.json"));
    WriteFile(alone, QJsonDocument(world).toJson());

    simulation::World::SetCurrent(simulation::World::FromFile(both));
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    ASSERT_EQ(displays.size(), 2u);
    const QString identity = displays[0].identity;
    EXPECT_EQ(displays[0].uuid, QStringLiteral("DP-1@") + identity);
    EXPECT_EQ(displays[1].uuid, QStringLiteral("DP-2@") + identity);
    // Each twin's calibration lowers red to a top of its own.
    const double tops[] = {0.92, 0.85};
    QStringList profiles;
    for (size_t d = 0; d < 2; ++d) {
        std::vector<std::vector<uint32_t>> channels(3);
        for (uint32_t i = 0; i < 256; ++i)
            for (size_t c = 0; c < 3; ++c)
                channels[c].push_back(uint32_t(std::lround(i / 255.0 * (c == 0 ? tops[d] : 1.0) * 65535)));
        profiles << colormgmt::EnsureUserProfileFolder() + QStringLiteral("/twin-%1.icc").arg(d + 1);
        ASSERT_TRUE(colormgmt::testing::WriteFile(
            profiles.back(), colormgmt::testing::MakeProfile(colormgmt::testing::VcgtTable(2, channels))));
        ASSERT_TRUE(colormgmt::AssignProfile(displays[d].id, profiles.back()));
    }
    StartGlobals();
    SharedIdentities::TellOnce(*Globals::gNewPrefs);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].contains(QStringLiteral("report the same identity and the same serial number, 20240611")))
        << mMessages[0].toStdString();

    ReleaseProgramGlobals();
    simulation::World::SetCurrent(simulation::World::FromFile(alone));
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    StartGlobals();
    Startup::LoadAssignedCalibrations();
    SharedIdentities::TellOnce(*Globals::gNewPrefs);
    const std::vector<display::ActiveDisplay> left = display::DisplayServices::ActiveDisplays();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].uuid, QStringLiteral("DP-2@") + identity);
    const uint32_t size = display::DisplayServices::GammaTableCapacity(left[0].id);
    std::vector<float> r(size), g(size), b(size);
    uint32_t count = 0;
    ASSERT_EQ(display::DisplayServices::GetTransferByTable(left[0].id, size, r.data(), g.data(), b.data(), count),
              display::kSuccess);
    ASSERT_EQ(count, size);
    EXPECT_NEAR(r.back(), tops[1], 1e-3) << "the twin holds its twin's calibration";
    EXPECT_NEAR(g.back(), 1.0, 1e-3);
    EXPECT_EQ(colormgmt::AssignedProfilePath(left[0].id), profiles[1]);
    EXPECT_EQ(mMessages.size(), 1) << mMessages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartupSequence, DebugFlagsComeOnlyFromAnUnwritableApplicationFolder) {
    struct Case {
        const char* what;
        QByteArray content;
        int fileMode;
        int folderMode;
        int64_t replay, realCRT, alwaysRestore;
        QStringList messages;
    };
    const QString refusal = QStringLiteral("writable by other users");
    const Case cases[] = {
        {"two words", "Replay\nalwaysrestore\n", 0644, 0755, 1, 0, 1, {QStringLiteral("Replay AlwaysRestore")}},
        {"one word", "realcrt", 0644, 0755, 0, 1, 0, {QStringLiteral("RealCRT ")}},
        {"trailing blank and split word", "realcrt \nreal crt\n", 0644, 0755, 0, 0, 0, {}},
        {"empty file", "", 0644, 0755, 0, 0, 0, {}},
        {"file writable by others", "replay\n", 0666, 0755, 0, 0, 0, {refusal}},
        {"folder writable by others", "replay\n", 0644, 0777, 0, 0, 0, {refusal}},
    };
    const QString folder = mHome.Path(QStringLiteral("app"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(folder + QStringLiteral("/xyzzy.txt"), c.content, c.fileMode);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode_t(c.folderMode)), 0);
        App::fAppFolder = QDir(folder);
        Globals::gReplay = Globals::gRealCRT = Globals::gAlwaysRestore = 0;
        mMessages.clear();
        Startup::FlagsInit();
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        EXPECT_EQ(Globals::gReplay, c.replay);
        EXPECT_EQ(Globals::gRealCRT, c.realCRT);
        EXPECT_EQ(Globals::gAlwaysRestore, c.alwaysRestore);
        ASSERT_EQ(mMessages.size(), c.messages.size()) << mMessages.join(QLatin1Char('|')).toStdString();
        for (qsizetype i = 0; i < mMessages.size(); ++i)
            EXPECT_TRUE(mMessages[i].contains(c.messages[i])) << mMessages[i].toStdString();
    }
    // No file: nothing set, nothing shown.
    QFile::remove(folder + QStringLiteral("/xyzzy.txt"));
    mMessages.clear();
    Startup::FlagsInit();
    EXPECT_TRUE(mMessages.isEmpty());
    App::fAppFolder.reset();
}

// Another process that keeps the stores' locks (a hung copy, a sync tool) costs a start and quit one short wait per
// store, not a long wait for every write; nothing is written past a kept lock while the program runs, and what the run
// set reaches its store all the same at the quit, which names each store it wrote without the lock. A file left in an
// earlier place moves all the same: no move replaces anything.
TEST_F(StartupSequence, AStartWithEveryStoreLockKeptElsewhereWaitsOncePerStore) {
    const QString prefs = mHome.ConfigDir() + QStringLiteral("/Corvane/TamsinQuell/Preferences.xml");
    WriteFile(prefs, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences App=\"TamsinQuell\">"
                     "<dontShowAgain_FirstTimeVideo>True</dontShowAgain_FirstTimeVideo></Preferences>\n");
    QString errors;
    const auto startAndQuit = [&errors] {
        QProcess program;
        QElapsedTimer spent;
        spent.start();
        EXPECT_TRUE(testsupport::StartProgram(program, QStringLiteral(TAMSIN_QUELL_EXE), 1));
        EXPECT_TRUE(program.waitForFinished(120000));
        errors = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
        return spent.elapsed();
    };
    const qint64 free = startAndQuit();
    ASSERT_EQ(FileValue(prefs, QStringLiteral("startupCounter")), QStringLiteral("1"));
    const QString records = mHome.DataDir() + QStringLiteral("/TamsinQuell/DisplayInformation");
    const QStringList recordFiles = QDir(records).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_EQ(recordFiles.size(), 1);
    const QString record = records + QLatin1Char('/') + recordFiles.front();

    // A history an earlier version left in the preferences folder, and the locks of the stores the first run did not
    // write: the file moves' and the profile assignments'.
    const QString earlierHistory =
        mHome.ConfigDir() + QStringLiteral("/Corvane/TamsinQuell/DisplayHistory/vm_Earlier_History.xml");
    WriteFile(earlierHistory, "<DisplayHistory/>");
    WriteFile(mHome.DataDir() + QStringLiteral("/TamsinQuell/.FileMoves.lock"), "");
    WriteFile(QFileInfo(colormgmt::AssignmentFile()).path() + QStringLiteral("/.assignments.json.lock"), "");
    // Every store has its lock file beside it; another process keeps them all.
    std::vector<int> kept;
    QDirIterator locks(mHome.Root(), {QStringLiteral(".*.lock")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (locks.hasNext()) {
        const int fd = ::open(QFile::encodeName(locks.next()).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << locks.filePath().toStdString();
        kept.push_back(fd);
    }
    // Both programs' preferences, the display record, the moves and the assignments at least.
    ASSERT_GE(kept.size(), 5u);
    const qint64 held = startAndQuit();
    for (const int fd : kept)
        ::close(fd);
    // One short wait per store, and room for a loaded machine (half the free start again); a long wait for every
    // write (seconds each) is more.
    EXPECT_LT(held - free, qint64(kept.size()) * Preferences::kLockWaitMs + 2500 + free / 2)
        << kept.size() << " locks kept; " << free << " ms without, " << held << " ms with them";
    EXPECT_EQ(FileValue(prefs, QStringLiteral("startupCounter")), QStringLiteral("2")) << "written at the quit";
    for (const QString& store : {prefs, record})
        EXPECT_TRUE(errors.contains(store + QStringLiteral(": written without its lock")))
            << store.toStdString() << "\n"
            << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(earlierHistory));
    EXPECT_TRUE(
        QFileInfo::exists(mHome.DataDir() + QStringLiteral("/TamsinQuell/DisplayHistory/vm_Earlier_History.xml")))
        << "moved";
}

// Two copies of the program: the second one started beside the first says so and ends with code 0, and the first
// keeps its mutex and its start count.
TEST_F(StartupSequence, SecondCopyOfTheProgramIsRefused) {
    const auto start = [](QProcess& process, int quitAfterMs) {
        return testsupport::StartProgram(process, QStringLiteral(TAMSIN_QUELL_EXE), quitAfterMs);
    };
    // A user who has seen the welcome page: the first copy runs through its start without waiting for it.
    const QString prefs = mHome.ConfigDir() + QStringLiteral("/Corvane/TamsinQuell/Preferences.xml");
    WriteFile(prefs, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences App=\"TamsinQuell\">"
                     "<dontShowAgain_FirstTimeVideo>True</dontShowAgain_FirstTimeVideo></Preferences>\n");
    QProcess first;
    ASSERT_TRUE(start(first, 60000));
    framework::NamedMutex probe(QStringLiteral("Pelwin"));
    QDeadlineTimer deadline(30000);
    // The first copy is through its start once it has counted the start.
    while (!deadline.hasExpired() && FileValue(prefs, QStringLiteral("startupCounter")) != "1")
        QThread::msleep(50);
    ASSERT_TRUE(probe.IsHeldElsewhere());

    QProcess second;
    ASSERT_TRUE(start(second, 1000));
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).contains(Tolva3_10_Strings::IDS_AlreadyRunning()));
    EXPECT_TRUE(probe.IsHeldElsewhere()) << "the first copy keeps its mutex";
    EXPECT_EQ(FileValue(prefs, QStringLiteral("startupCounter")), QStringLiteral("1"));

    first.terminate();
    first.waitForFinished(30000);
}

} // namespace
