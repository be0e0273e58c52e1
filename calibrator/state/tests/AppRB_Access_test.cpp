/*
 * Checks what AppRB_Access hands to plug-ins: texts by id, integers and preferences by index, and
 * the answer of the profile name dialog. The tests run over SimulatedProgram and pass arguments
 * already holding a marker value, so a call that leaves its argument alone is told apart from one
 * that answers. What the answers depend on is shared by the whole process: the application
 * version, the preferences, the sensor globals, an environment variable and the installed name
 * dialog. The tests set that state just before asking, and the version and the dialog are put back
 * afterwards because later tests would see them.
 */
#include "calibrator/state/AppRB_Access.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "calibrator/texts/STRs.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/simulation/World.h"
#include "plugins/probex/Probex.h"

#include <QCoreApplication>

namespace {

using RBAccess = SimulatedProgram;
namespace T = Tolva3_10_Strings;

// Makes a new access object for the call, so no answer can rest on what an earlier call left in
// one. An id that was not answered would show as "untouched", which no expected text equals.
QString Text(int64_t id) {
    AppRB_Access access;
    QString text = "untouched";
    access.GetStringVal_(id, text);
    return text;
}

// Ids 2, 4 and 5 are left out because their texts depend on the build and on the sensor; tests of
// their own cover them. Ids 3, -1, 49 and -777 show that a gap in the range and numbers on either
// side of it still give a text, with the number in it.
TEST_F(RBAccess, TextIdsGiveTheProgramsTexts) {
    const struct {
        int64_t id;
        QString expected;
    } cases[] = {
        {0, AppRB_Access::kNotice},
        {1, Utils::GetApplicationName(false)},
        {3, "unknown string 3"},
        {-1, "unknown string -1"},
        {49, "unknown string 49"},
        {-777, "unknown string -777"},
        {6, T::IDS_CMS_ErrGetMonitorProfile()},
        {7, T::IDS_Download()},
        {8, STRs::IDS_ICM_ErrAssociateProfile()},
        {9, T::IDS_ErrProfileCreation()},
        {10, T::IDS_ProfileTitle()},
        {11, T::IDS_ProblemSavingProfile()},
        {12, STRs::IDS_ICM_ErrGetColorDirectory()},
        {13, T::IDS_DisplayItem()},
        {14, T::IDS_ErrMisc()},
        {15, STRs::IDS_ICM_ErrGetMonitorName()},
        {16, "Targets"},
        {17, "Curves"},
        {18, "2.2-6500"},
        {19, T::IDS_GammaItem()},
        {20, T::IDS_UntitledTarget()},
        {21, T::IDS_Text22()},
        {22, T::IDS_AdjustGainAgain()},
        {23, T::IDS_CalcNSF()},
        {24, T::IDS_CalcProblem()},
        {25, T::IDS_ErrInsufficientMemory()},
        {26, T::IDS_ErrSetLinearGamma()},
        {27, T::IDS_PastCalibration()},
        {28, T::IDS_ErrTargetRead()},
        {29, T::IDS_ErrTargetWrite()},
        {30, T::IDS_ICC20()},
        {31, T::IDS_OnlyMonitorProfiles()},
        {32, T::IDS_SaveProfileAs()},
        {33, T::IDS_OpenTargetPrompt()},
        {34, T::IDS_DeviceNotFound()},
        {35, T::IDS_CantDetermineConfig()},
        {36, T::IDS_AllFilesTitle()},
        {37, STRs::IDS_ICM_ErrInstallProfile()},
        {38, T::IDS_ErrProfileOpen()},
        {39, T::IDS_ErrProfileTagMissing()},
        {40, T::IDS_ErrProfileTagLength()},
        {41, T::IDS_ErrProfileMemory()},
        {42, T::IDS_ErrProfileTagData()},
        {43, T::IDS_ErrProfileUnexpectedValues()},
        {44, T::IDS_ErrProfileBadLUT()},
        {45, T::IDS_ErrProfileDownloadLUT()},
        {46, T::IDS_ProfileSelectAnother()},
        {47, T::IDS_ProfileSavedAs()},
        {48, T::IDS_RaskSensorRequired()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.id), c.expected) << "id " << c.id;
        // The comparison above would also hold if a text function itself gave nothing, so
        // emptiness is checked separately.
        EXPECT_FALSE(Text(c.id).isEmpty()) << "id " << c.id;
    }
    // Spot checks against the texts as the plug-ins expect them, placeholders unfilled.
    EXPECT_EQ(Text(27), "The %s is %u days past calibration.");
    // Written out as literals, unlike the table, which calls the same text functions and would
    // follow a change in them. A changed wording shows up here.
    EXPECT_EQ(Text(26), "Sorry, an error ocurred while setting linear gamma.");
    EXPECT_EQ(Text(48), "A Rask sensor is required to use this application");
}

// The version number and text the plug-ins get carry the build number the update windows show (the commit count),
// with the release numbers of the version text.
TEST_F(RBAccess, VersionNumberAndTextCarryTheProgramsBuildNumber) {
    const struct {
        const char* version;
        int64_t build;
        int64_t expected;
    } parsed[] = {{"5.10.2", 7, 5100207}, {"1.0", 0, 1000000}, {"2.3.4.9", 5, 2030405}, {"", 12, 12}};
    for (const auto& c : parsed) {
        const AppRB_Access::VersionNumbers v = AppRB_Access::ParseVersion(c.version, c.build);
        EXPECT_EQ(v.major * 1000000 + v.minor * 10000 + v.revision * 100 + v.nonRelease, c.expected) << c.version;
    }

    const int64_t build = Utils::GetApplicationBuild();
    // Stops the test before the application version is touched, so nothing needs putting back on
    // this way out.
    ASSERT_GT(build, 0) << "built from a git checkout";
    const QString before = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion("5.10.2");
    AppRB_Access access;
    // Index 0 is the version number; the other indexes tried, -888 among them, give -777. The
    // preference indexes use -888 for the same purpose, so the two markers must not be swapped.
    const struct {
        int64_t index;
        int64_t expected;
    } cases[] = {{0, 5100200 + build}, {1, -777}, {-1, -777}, {-888, -777}};
    for (const auto& c : cases) {
        int64_t value = 12345;
        access.GetIntegerVal_(c.index, value);
        EXPECT_EQ(value, c.expected) << "index " << c.index;
    }
    EXPECT_EQ(Text(2).toStdString(), "5.10.2-" + std::to_string(build));
    QCoreApplication::setApplicationVersion(before);
}

// Indexes 0, 1, 3 and 4 stand for CAM_Mode, ICC_FileVersion, sensorType and sensorPort. Index 2
// lies inside the range but has no preference and gives -888 like the numbers outside it.
TEST_F(RBAccess, PreferenceIndexesReadTheStoreAfresh) {
    Globals::LoadPreferences();
    AppRB_Access access;
    const struct {
        int64_t index;
        int64_t expected;
    } defaults[] = {{0, 0}, {1, 0}, {2, -888}, {3, 1}, {4, 0}, {5, -888}, {-1, -888}, {-777, -888}};
    for (const auto& c : defaults) {
        int64_t value = 12345;
        access.GetPrefsVal_(c.index, value);
        EXPECT_EQ(value, c.expected) << "index " << c.index;
    }
    // Another writer of the same file: every call reads the file again.
    XmlPreferences other("Corvane", Utils::GetApplicationNameForPrefsFolder(), "Preferences.xml");
    // The access object exists before these writes and no reload comes between, so values held
    // since its construction would fail below. The writing object is also still alive during the
    // reads, so SetValue has to reach the file without waiting for its destructor.
    other.SetValue("CAM_Mode", int64_t{1});
    other.SetValue("ICC_FileVersion", int64_t{1});
    other.SetValue("sensorType", int64_t{7});
    other.SetValue("sensorPort", int64_t{3});
    const struct {
        int64_t index;
        int64_t expected;
    } changed[] = {{0, 1}, {1, 1}, {2, -888}, {3, 7}, {4, 3}};
    for (const auto& c : changed) {
        int64_t value = 12345;
        access.GetPrefsVal_(c.index, value);
        EXPECT_EQ(value, c.expected) << "index " << c.index;
    }
}

// Id 4 gives the instrument's version and id 5 its serial number, and both write gSensorSerial as
// a side effect. Without a device they differ there: id 4 leaves the serial empty, id 5 stores
// "not present".
TEST_F(RBAccess, SensorIdsAnswerNotPresentWithoutSensorObjectOrDevice) {
    const simulation::World world = simulation::World::BuiltIn();
    struct Case {
        const char* label;
        bool sensor;     // a sensor object exists
        bool simulation; // simulation mode on: a device answers
        QString id4, serialAfter4, id5, serialAfter5;
    };
    const Case cases[] = {
        {"no sensor object yet", false, true, "not present", "", "not present", "not present"},
        {"sensor without device", true, false, "not present", "", "not present", "not present"},
        {"sensor with device", true, true, world.instrument.version, world.instrument.serial, world.instrument.serial,
         world.instrument.serial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before the sensor is opened, because it decides whether a device answers. The first
        // case has simulation on but no sensor object, so the missing object alone must lead to
        // "not present".
        if (c.simulation)
            qputenv("TAMSIN_SIMULATION", "default");
        else
            qunsetenv("TAMSIN_SIMULATION");
        if (c.sensor)
            Globals::OpenSensor(int64_t{1});
        else
            Globals::gSensor.reset();
        Globals::gSensorSerial = "stale";
        EXPECT_EQ(Text(4), c.id4);
        EXPECT_EQ(Globals::gSensorSerial, c.serialAfter4);
        // Made stale again because id 4 has just written it; otherwise its value could pass for
        // the work of id 5.
        Globals::gSensorSerial = "stale";
        EXPECT_EQ(Text(5), c.id5);
        EXPECT_EQ(Globals::gSensorSerial, c.serialAfter5);
    }
}

// The plug-in gets the dialog's answer and its text, cleaned as the profile writer requires; a name that cleans to
// nothing is a Cancel.
TEST_F(RBAccess, ProfileNameHandsBackTheCleanedNameWithTheAnswer) {
    // In "  ../up/Desk: left\t  " the outer blanks, the leading dots, the slashes, the colon and
    // the tab go, and the blank inside stays: "upDesk left". A tab is dropped rather than turned
    // into a blank. With answer 2 the typed name still comes back, and a name that cleans to
    // nothing turns answer 1 into 2.
    AppRB_Access access;
    const struct {
        const char* typed;
        int64_t answer;
        int64_t expected;
        const char* name;
    } cases[] = {
        {"Edited name", 1, 1, "Edited name"},
        {"Edited name", 2, 2, "Edited name"},
        {"  ../up/Desk: left\t  ", 1, 1, "upDesk left"},
        {"..hidden", 1, 1, "hidden"},
        {"Tab\tname", 1, 1, "Tabname"},
        {"", 1, 2, ""},
        {" / . ", 1, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString seen;
        const AppRB_Access::ProfileNameDialog previous = AppRB_Access::SetProfileNameDialog([&](QString& name) {
            seen = name;
            name = QString::fromUtf8(c.typed);
            return c.answer;
        });
        QString name = "My Display";
        EXPECT_EQ(access.ProfileName_(name), c.expected);
        AppRB_Access::SetProfileNameDialog(previous);
        EXPECT_EQ(seen, "My Display");
        EXPECT_EQ(name, QString::fromUtf8(c.name));
    }
    // A long name is cut to the writer's limit, never inside a character.
    const AppRB_Access::ProfileNameDialog previous = AppRB_Access::SetProfileNameDialog([](QString& name) {
        // A character that takes two bytes in UTF-8: of the 300 given, 100 whole ones remain,
        // which is 200 bytes.
        name = QString(300, QChar(0x00E9));
        return int64_t{1};
    });
    QString name;
    EXPECT_EQ(access.ProfileName_(name), 1);
    EXPECT_EQ(name, QString(100, QChar(0x00E9)));
    // Without a dialog the answer is Cancel and the name stays.
    AppRB_Access::SetProfileNameDialog({});
    name = "Kept";
    EXPECT_EQ(access.ProfileName_(name), 2);
    EXPECT_EQ(name, "Kept");
    AppRB_Access::SetProfileNameDialog(previous);
}

} // namespace
