#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/ProfilingInhibition.h"
#include "platform/colormgmt/tests/TestProfiles.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/Edid.h"
#include "platform/testsupport/PrivateColord.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace colormgmt {
namespace {

using testing::FakeBackend;
using testing::MakeDisplay;
using testing::MakeProfile;
using testing::PrivateHome;
using testing::VcgtTable;

// A base EDID block with the "CVN" vendor, a monitor name and a serial text.
QByteArray MakeEdid(const QByteArray& name, const QByteArray& serial) {
    QByteArray edid(128, '\0');
    edid.replace(0, 8, QByteArray("\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8));
    edid[8] = char(0x0E);
    edid[9] = char(0xCE);
    edid.replace(72, 5, QByteArray("\x00\x00\x00\xFF\x00", 5));
    edid.replace(77, serial.size(), serial);
    edid.replace(90, 5, QByteArray("\x00\x00\x00\xFC\x00", 5));
    edid.replace(95, name.size(), name);
    edid[95 + name.size()] = '\n';
    return edid;
}

display::ActiveDisplay DesktopDisplay(uint32_t id, const QString& connector, const QByteArray& edid = {}) {
    display::ActiveDisplay d = MakeDisplay(id, QStringLiteral("uuid-%1").arg(id), {0, 0, 1920, 1080});
    d.outputName = connector;
    d.edid = edid;
    const display::Edid::Identity identity = display::Edid::Parse(edid);
    d.vendorNumber = identity.vendorNumber;
    d.productName = identity.productName;
    return d;
}

QString Md5(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QJsonObject AssignmentsOnDisk() { return QJsonDocument::fromJson(testing::ReadFile(AssignmentFile())).object(); }

// Each test has its own bus, polkitd and colord, and its own folders.
class Colord : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.IsValid());
        QString reason;
        if (!colord.Start(reason))
            GTEST_SKIP() << "no private colord can be started here: " << reason.toStdString();
    }
    void TearDown() override {
        display::DisplayServices::SetBackend(nullptr);
        colord.Stop();
    }
    void UseDisplays(std::vector<display::ActiveDisplay> displays, const QString& backend = "Desktop") {
        display::DisplayServices::SetBackend(std::make_unique<FakeBackend>(backend, std::move(displays)));
    }
    // A profile in the user's profile folder, where a calibration writes it; level makes its bytes its own.
    QString UserProfile(const QString& name, uint32_t level) {
        const QString path = EnsureUserProfileFolder() + QLatin1Char('/') + name;
        EXPECT_TRUE(testing::WriteFile(path, MakeProfile(VcgtTable(1, {{0, level}}))));
        return path;
    }

    PrivateHome home;
    testsupport::PrivateColord colord;
};

TEST_F(Colord, TheDisplaysDeviceIsFoundAsTheDesktopNamesItAndTheCalibrationBecomesItsDefault) {
    const QByteArray edid = MakeEdid("Corvane 27", "SN3");
    struct Case {
        const char* name;
        display::ActiveDisplay display;
        QString deviceId;
        QMap<QString, QString> metadata;
    };
    const Case cases[] = {
        {"EdidDigest",
         DesktopDisplay(1, "DP-1", MakeEdid("Left", "SN1")),
         "xrandr-left-screen",
         {{"OutputEdidMd5", Md5(MakeEdid("Left", "SN1"))}}},
        {"ConnectorName", DesktopDisplay(2, "DP-2"), "xrandr-right-screen", {{"XRANDR_name", "DP-2"}}},
        {"EdidDeviceId", DesktopDisplay(3, "DP-3", edid), "xrandr-CVN-Corvane 27-SN3", {}},
        {"ConnectorDeviceId", DesktopDisplay(4, "HDMI-4"), "xrandr-HDMI-4", {}},
    };
    std::vector<display::ActiveDisplay> displays;
    for (const Case& c : cases) {
        displays.push_back(c.display);
        ASSERT_FALSE(colord.CreateDisplayDevice(c.deviceId, c.metadata).isEmpty()) << c.name;
    }
    UseDisplays(displays);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString profile = UserProfile(QStringLiteral("%1.icc").arg(c.name), 100 + c.display.id);
        ASSERT_TRUE(AssignProfile(c.display.id, profile)) << LastAssignmentFailure().message.toStdString();
        EXPECT_EQ(LastAssignmentFailure().failure, AssignmentFailure::None);
        EXPECT_EQ(colord.DefaultProfileFile(c.deviceId), profile);
        EXPECT_EQ(AssignmentsOnDisk().value(c.display.uuid).toString(), profile);
        EXPECT_EQ(AssignedProfilePath(c.display.id), profile);
    }
    // Reading asks colord first: a default the desktop chose is the display's profile.
    const QString desktops = UserProfile(QStringLiteral("desktop.icc"), 7);
    UseDisplays({displays[3]});
    ASSERT_TRUE(AssignProfile(4, desktops));
    ASSERT_TRUE(testing::WriteFile(AssignmentFile(), "{}"));
    EXPECT_EQ(AssignedProfilePath(4), desktops);
}

// Two displays with identical EDIDs: the desktop's device for that EDID is the first one's; the second one's
// calibration goes to the device of its own connector, never to the first's.
TEST_F(Colord, DisplaysThatShareAnEdidAreFoundByTheirConnectors) {
    const QByteArray edid = MakeEdid("Corvane 24", "SN9");
    ASSERT_FALSE(
        colord.CreateDisplayDevice("xrandr-CVN-Corvane 24-SN9", {{"OutputEdidMd5", Md5(edid)}, {"XRANDR_name", "DP-1"}})
            .isEmpty());
    ASSERT_FALSE(colord.CreateDisplayDevice("xrandr-DP-2", {{"XRANDR_name", "DP-2"}}).isEmpty());
    display::ActiveDisplay left = DesktopDisplay(1, "DP-1", edid), right = DesktopDisplay(2, "DP-2", edid);
    left.uuid = right.uuid = QStringLiteral("uuid-twin");
    UseDisplays({left, right});
    const QString leftProfile = UserProfile(QStringLiteral("left.icc"), 31),
                  rightProfile = UserProfile(QStringLiteral("right.icc"), 32);
    ASSERT_TRUE(AssignProfile(1, leftProfile)) << LastAssignmentFailure().message.toStdString();
    ASSERT_TRUE(AssignProfile(2, rightProfile)) << LastAssignmentFailure().message.toStdString();
    EXPECT_EQ(colord.DefaultProfileFile("xrandr-CVN-Corvane 24-SN9"), leftProfile);
    EXPECT_EQ(colord.DefaultProfileFile("xrandr-DP-2"), rightProfile);
    EXPECT_EQ(AssignedProfilePath(1), leftProfile);
    EXPECT_EQ(AssignedProfilePath(2), rightProfile);
}

TEST_F(Colord, SwitchingRewritingAndClearingKeepColordsDefaultInStep) {
    ASSERT_FALSE(colord.CreateDisplayDevice("xrandr-desk", {{"XRANDR_name", "DP-1"}}).isEmpty());
    UseDisplays({DesktopDisplay(1, "DP-1")});
    const QString low = UserProfile("Desk_low.icc", 80);
    const QString high = UserProfile("Desk_high.icc", 250);

    // Room-light switching between siblings moves the default each way.
    ASSERT_TRUE(AssignProfile(1, low));
    ASSERT_TRUE(AssignProfile(1, high));
    EXPECT_EQ(colord.ProfileFiles("xrandr-desk"), QStringList({high, low}));
    ASSERT_TRUE(AssignProfile(1, low));
    EXPECT_EQ(colord.ProfileFiles("xrandr-desk"), QStringList({low, high}));

    // Tuning rewrites the file in place: colord's profile of the old bytes leaves the device.
    ASSERT_TRUE(testing::WriteFile(low, MakeProfile(VcgtTable(1, {{0, 90}}))));
    ASSERT_TRUE(AssignProfile(1, low));
    EXPECT_EQ(colord.ProfileFiles("xrandr-desk"), QStringList({low, high}));

    // Clearing takes our profile off the device; the desktop's next profile is the default.
    ASSERT_TRUE(ClearAssignment(1));
    EXPECT_EQ(colord.ProfileFiles("xrandr-desk"), QStringList({high}));
    EXPECT_FALSE(AssignmentsOnDisk().contains("uuid-1"));

    // A file outside the profile folders is copied into the user's folder, and the copy is assigned.
    const QString outside = home.Path("Studio.icc");
    ASSERT_TRUE(testing::WriteFile(outside, MakeProfile(VcgtTable(1, {{0, 170}}))));
    ASSERT_TRUE(AssignProfile(1, outside));
    const QString copy = ProfileFolder(Domain::User) + "/Studio.icc";
    EXPECT_EQ(testing::ReadFile(copy), testing::ReadFile(outside));
    EXPECT_EQ(colord.DefaultProfileFile("xrandr-desk"), copy);
    EXPECT_EQ(AssignedProfilePath(1), copy);
    // Another file of that name in the user's folder is kept; the copy takes a name of its own.
    const QString other = home.Path("other/Studio.icc");
    ASSERT_TRUE(QDir().mkpath(home.Path("other")));
    ASSERT_TRUE(testing::WriteFile(other, MakeProfile(VcgtTable(1, {{0, 60}}))));
    ASSERT_TRUE(AssignProfile(1, other));
    EXPECT_EQ(testing::ReadFile(copy), testing::ReadFile(outside));
    const QString second = colord.DefaultProfileFile("xrandr-desk");
    EXPECT_TRUE(second.startsWith(ProfileFolder(Domain::User) + "/Studio-")) << second.toStdString();
    EXPECT_EQ(testing::ReadFile(second), testing::ReadFile(other));
}

TEST_F(Colord, ARefusedStepKeepsThePreviousProfileInColordAndInOurFile) {
    ASSERT_FALSE(colord.CreateDisplayDevice("xrandr-desk", {{"XRANDR_name", "DP-1"}}).isEmpty());
    UseDisplays({DesktopDisplay(1, "DP-1")});
    const QString before = UserProfile("Before.icc", 120);
    ASSERT_TRUE(AssignProfile(1, before));
    const QByteArray stored = testing::ReadFile(AssignmentFile());
    const QString after = UserProfile("After.icc", 200);

    // colord trusts root alone: the same assignment by an ordinary user without a session is refused. That user
    // may read and write everything the assignment touches, so only colord stands in the way.
    const uid_t nobody = 65534;
    for (const QString& path : {home.Root(), home.ConfigDir(), home.ConfigDir() + "/tamsin-colormgmt", AssignmentFile(),
                                home.DataDir(), ProfileFolder(Domain::User), before, after})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0) << path.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(home.Root()).constData(), 0755), 0);
    QProcess probe;
    probe.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(111);
    });
    probe.start(TAMSIN_COLORD_PROBE, {"uuid-1", "DP-1", after});
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(probe.readAllStandardOutput());
    ASSERT_EQ(probe.exitCode(), 1) << output.toStdString() << probe.readAllStandardError().toStdString();
    EXPECT_TRUE(output.startsWith(QString::number(static_cast<int>(AssignmentFailure::NotAuthorised)) + " "))
        << output.toStdString();

    EXPECT_EQ(colord.ProfileFiles("xrandr-desk"), QStringList({before}));
    EXPECT_EQ(testing::ReadFile(AssignmentFile()), stored);
    EXPECT_EQ(AssignedProfilePath(1), before);
}

TEST_F(Colord, NoDeviceAndASilentColordAreReportedAndKeepThePreviousAssignment) {
    UseDisplays({DesktopDisplay(1, "DP-1")});
    const QString before = UserProfile("Before.icc", 120);
    const QString after = UserProfile("After.icc", 200);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(AssignmentFile()).absolutePath()));
    const QByteArray stored = QJsonDocument(QJsonObject{{"uuid-1", before}}).toJson();
    ASSERT_TRUE(testing::WriteFile(AssignmentFile(), stored));

    // colord runs but the desktop registered no device for the display.
    EXPECT_FALSE(AssignProfile(1, after));
    EXPECT_EQ(LastAssignmentFailure().failure, AssignmentFailure::DeviceNotFound);
    EXPECT_FALSE(LastAssignmentFailure().message.isEmpty());
    EXPECT_EQ(testing::ReadFile(AssignmentFile()), stored);
    EXPECT_EQ(AssignedProfilePath(1), before);

    // colord holds its name but answers nothing.
    ASSERT_FALSE(colord.CreateDisplayDevice("xrandr-desk", {{"XRANDR_name", "DP-1"}}).isEmpty());
    colord.SuspendColord();
    EXPECT_FALSE(AssignProfile(1, after));
    EXPECT_EQ(LastAssignmentFailure().failure, AssignmentFailure::ColordGone);
    // A stopped colord can still be dropped by the bus under a heavy machine load; it is then no colord at all,
    // the case SimulationModeAndAColordThatLeftUseOurOwnFile covers, and the silent case cannot be shown here.
    if (const QString left = colord.WhyColordLeftTheBus(); !left.isEmpty()) {
        colord.ResumeColord();
        GTEST_SKIP() << left.toStdString();
    }
    EXPECT_FALSE(ClearAssignment(1));
    EXPECT_EQ(LastAssignmentFailure().failure, AssignmentFailure::ColordGone);
    colord.ResumeColord();
    EXPECT_EQ(testing::ReadFile(AssignmentFile()), stored);
    EXPECT_TRUE(colord.ProfileFiles("xrandr-desk").isEmpty());
}

TEST_F(Colord, SimulationModeAndAColordThatLeftUseOurOwnFile) {
    ASSERT_FALSE(colord.CreateDisplayDevice("xrandr-desk", {{"XRANDR_name", "DP-1"}}).isEmpty());
    const QString profile = UserProfile("Sim.icc", 140);
    UseDisplays({DesktopDisplay(1, "DP-1")}, "Virtual");
    ASSERT_TRUE(AssignProfile(1, profile));
    EXPECT_TRUE(colord.ProfileFiles("xrandr-desk").isEmpty());
    EXPECT_EQ(AssignmentsOnDisk().value("uuid-1").toString(), profile);
    {
        ProfilingInhibition inhibition(1);
        EXPECT_FALSE(inhibition.Held());
        EXPECT_TRUE(colord.Inhibitors("xrandr-desk").isEmpty());
    }

    // A colord that has left the bus (and that the bus cannot start) is no colord: our file holds.
    colord.StopColord();
    UseDisplays({DesktopDisplay(1, "DP-1")});
    const QString other = UserProfile("Other.icc", 30);
    ASSERT_TRUE(AssignProfile(1, other));
    EXPECT_EQ(LastAssignmentFailure().failure, AssignmentFailure::None);
    EXPECT_EQ(AssignmentsOnDisk().value("uuid-1").toString(), other);
    EXPECT_EQ(AssignedProfilePath(1), other);
}

// No bus at all (the tests' system bus address leads nowhere): nothing to report, our own file holds.
TEST(ColordAbsent, OurOwnFileHoldsAndNothingIsInhibited) {
    PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    display::DisplayServices::SetBackend(
        std::make_unique<FakeBackend>("Desktop", std::vector<display::ActiveDisplay>{DesktopDisplay(1, "DP-1")}));
    const QString profile = home.Path("Desk.icc");
    ASSERT_TRUE(testing::WriteFile(profile, MakeProfile(VcgtTable(1, {{0, 200}}))));
    EXPECT_TRUE(AssignProfile(1, profile));
    EXPECT_EQ(LastAssignmentFailure().failure, AssignmentFailure::None);
    EXPECT_EQ(AssignmentsOnDisk().value("uuid-1").toString(), profile); // not copied: colord is not there to tell
    EXPECT_EQ(AssignedProfilePath(1), profile);
    {
        ProfilingInhibition inhibition(1);
        EXPECT_FALSE(inhibition.Held());
        EXPECT_EQ(inhibition.Outcome().status, colord::Status::NotRunning);
    }
    EXPECT_TRUE(ClearAssignment(1));
    EXPECT_EQ(AssignedProfilePath(1), "");
    EXPECT_FALSE(AssignProfile(2, profile));
    EXPECT_EQ(LastAssignmentFailure().failure, AssignmentFailure::NoDisplay);
    display::DisplayServices::SetBackend(nullptr);
}

TEST_F(Colord, AMeasuringRunHoldsTheInhibitionUntilItEndsHoweverItEnds) {
    ASSERT_FALSE(colord.CreateDisplayDevice("xrandr-desk", {{"XRANDR_name", "DP-1"}}).isEmpty());
    UseDisplays({DesktopDisplay(1, "DP-1"), DesktopDisplay(2, "DP-2")});
    {
        ProfilingInhibition inhibition(1);
        EXPECT_TRUE(inhibition.Held()) << inhibition.Outcome().message.toStdString();
        EXPECT_EQ(colord.Inhibitors("xrandr-desk").size(), 1);
    }
    EXPECT_TRUE(colord.Inhibitors("xrandr-desk").isEmpty());

    try {
        ProfilingInhibition inhibition(1);
        ASSERT_EQ(colord.Inhibitors("xrandr-desk").size(), 1);
        throw std::runtime_error("the run failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(colord.Inhibitors("xrandr-desk").isEmpty());

    // A display colord has no device for is measured all the same; the reason is told.
    ProfilingInhibition none(2);
    EXPECT_FALSE(none.Held());
    EXPECT_EQ(none.Outcome().status, colord::Status::DeviceNotFound);
}

} // namespace
} // namespace colormgmt
