/*
 * Tests vcgt decoding, resampling, raw tag reading and the file that stores which profile each
 * display uses. The decoding tests work on tags built in memory, while the others write real files
 * below a PrivateHome. Assignment tests install a FakeBackend with chosen displays and swap it in
 * mid-test to imitate a restart or replugging. They check both what AssignedProfilePath answers
 * and what the JSON file holds, since the two may differ, as with a read-only file. One test
 * starts two child processes that run a disabled test of this same program.
 */
#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/tests/TestProfiles.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/testsupport/ProgramProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <sys/stat.h>

namespace colormgmt {
namespace {

using testing::FakeBackend;
using testing::MakeDisplay;
using testing::MakeProfile;
using testing::PrivateHome;
using testing::VcgtFormula;
using testing::VcgtTable;

// ---- vcgt decoding --------------------------------------------------------------------------------------------

struct Probe {
    int channel; // 0 red, 1 green, 2 blue
    // Has to be below the case's entries, as the test subscripts the channel without a bounds
    // check.
    size_t index;
    double value;
};

// entries and probes have defaults because a case that expects a failure gives just its name, tag
// and status.
struct VcgtCase {
    const char* name;
    QByteArray tag;
    VcgtStatus status;
    size_t entries = 0;
    std::vector<Probe> probes = {};
};

// Takes the bytes by value, so the caller's tag stays whole and can serve other cases.
QByteArray Truncated(QByteArray bytes, qsizetype dropped) {
    bytes.chop(dropped);
    return bytes;
}

QByteArray WithGammaType(uint32_t type) {
    // The explicit length keeps the zero bytes; without it the literal would end at the first one.
    QByteArray tag("vcgt\0\0\0\0", 8);
    testing::AppendU32(tag, type);
    // The padding gives the tag a body after its type, so that it is not refused as cut short
    // before the type is looked at.
    tag.append(QByteArray(64, '\0'));
    return tag;
}

std::vector<VcgtCase> VcgtCases() {
    // 16-bit entries are divided by 65535, so 13107 decodes to 0.2, just as 51 does among the
    // 8-bit entries, where the divisor is 255. The formula cases list gamma, minimum and maximum
    // for each channel: entry 51 of 256 lies at 51/255 = 0.2, and {2.0, 0.25, 0.75} gives 0.25 +
    // 0.5 * 0.2^2 = 0.27 there.
    const QByteArray table16 = VcgtTable(2, {{0, 32768, 65535}, {65535, 0, 0}, {0, 0, 13107}});
    QByteArray wrongSignature = table16;
    // Changes the four signature bytes and nothing else, so the table behind them is still well
    // formed.
    wrongSignature.replace(0, 4, "curv");
    return {
        {"ThreeChannels8Bit",
         VcgtTable(1, {{0, 85, 170, 255}, {255, 170, 85, 0}, {0, 0, 255, 51}}),
         VcgtStatus::Ok,
         4,
         {{0, 1, 85 / 255.0}, {0, 3, 1.0}, {1, 0, 1.0}, {1, 2, 85 / 255.0}, {2, 2, 1.0}, {2, 3, 0.2}}},
        {"ThreeChannels16Bit",
         table16,
         VcgtStatus::Ok,
         3,
         {{0, 1, 32768 / 65535.0}, {0, 2, 1.0}, {1, 0, 1.0}, {1, 1, 0.0}, {2, 2, 0.2}}},
        {"OneChannelServesAllThree",
         VcgtTable(2, {{0, 16384, 65535}}),
         VcgtStatus::Ok,
         3,
         {{0, 1, 16384 / 65535.0}, {1, 1, 16384 / 65535.0}, {2, 1, 16384 / 65535.0}, {2, 2, 1.0}}},
        {"FormulaSampledAt256Points",
         VcgtFormula({1.0, 0.0, 1.0}, {2.0, 0.25, 0.75}, {0.5, 0.0, 0.5}),
         VcgtStatus::Ok,
         256,
         {{0, 0, 0.0},
          {0, 51, 0.2},
          {0, 255, 1.0},
          {1, 0, 0.25},
          {1, 51, 0.25 + 0.5 * 0.04},
          {1, 255, 0.75},
          {2, 255, 0.5},
          {2, 51, 0.5 * std::sqrt(0.2)}}},
        {"TableShorterThanItsHeaderSays", Truncated(table16, 1), VcgtStatus::Malformed},
        {"TableHeaderCut", Truncated(VcgtTable(2, {{0, 1}}), 6), VcgtStatus::Malformed},
        {"FormulaWithoutPositiveGamma", VcgtFormula({1, 0, 1}, {0, 0, 1}, {1, 0, 1}), VcgtStatus::Malformed},
        {"FormulaCut", Truncated(VcgtFormula({1, 0, 1}, {1, 0, 1}, {1, 0, 1}), 1), VcgtStatus::Malformed},
        {"TagShorterThanItsHeader", QByteArray("vcgt\0\0\0\0\0\0", 10), VcgtStatus::Malformed},
        {"EntrySizeFour", VcgtTable(4, {{0, 1}}), VcgtStatus::UnsupportedForm},
        {"TwoChannels", VcgtTable(2, {{0, 1}, {0, 1}}), VcgtStatus::UnsupportedForm},
        {"UnknownGammaType", WithGammaType(2), VcgtStatus::UnsupportedForm},
        {"WrongSignature", wrongSignature, VcgtStatus::Malformed},
        {"Empty", QByteArray(), VcgtStatus::Malformed},
    };
}

TEST(DecodeVcgt, DecodesEachFormAndRefusesBrokenTags) {
    for (const VcgtCase& c : VcgtCases()) {
        SCOPED_TRACE(c.name);
        VideoCardGamma out;
        ASSERT_EQ(DecodeVcgt(c.tag, out), c.status);
        // A refused tag is judged by its status alone; what is left in out is not checked.
        if (c.status != VcgtStatus::Ok)
            continue;
        ASSERT_EQ(out.red.size(), c.entries);
        ASSERT_EQ(out.green.size(), c.entries);
        ASSERT_EQ(out.blue.size(), c.entries);
        const std::vector<double>* channels[3] = {&out.red, &out.green, &out.blue};
        // One 8-bit step is about 0.0039, so an 8-bit entry that is off by one fails this
        // tolerance.
        for (const Probe& p : c.probes)
            EXPECT_NEAR((*channels[p.channel])[p.index], p.value, 1e-4) << "channel " << p.channel << " #" << p.index;
    }
}

// Entry i of the result is read at position i * (n - 1) / (count - 1) of a table with n entries.
// Going from 4 entries to 7, entry 1 falls at 0.5, halfway between 0.0 and 0.5, which gives 0.25;
// entry 6 falls at 3, the last value. A single entry is repeated, and a count of 0 gives an empty
// table.
TEST(Resample, InterpolatesLinearlyKeepingBothEnds) {
    struct Case {
        std::vector<double> table;
        size_t count;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{0.0, 1.0}, 5, {0.0, 0.25, 0.5, 0.75, 1.0}},
        {{0.0, 0.5, 1.0, 1.0}, 7, {0.0, 0.25, 0.5, 0.75, 1.0, 1.0, 1.0}},
        {{0.0, 0.2, 0.4, 0.6, 0.8}, 3, {0.0, 0.4, 0.8}},
        {{0.3}, 3, {0.3, 0.3, 0.3}},
        {{0.0, 1.0}, 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> result = Resample(c.table, c.count);
        // Stops the test on a wrong size, as the loop below subscripts both vectors by the
        // result's length.
        ASSERT_EQ(result.size(), c.expected.size());
        for (size_t i = 0; i < result.size(); ++i)
            EXPECT_NEAR(result[i], c.expected[i], 1e-12) << "entry " << i;
    }
}

// ---- raw tags and files ---------------------------------------------------------------------------------------

class ProfileFiles : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each one gets its own PrivateHome.
    PrivateHome home;
};

TEST_F(ProfileFiles, RawTagsComeBackAsStoredAndBadFilesGiveNothing) {
    const QByteArray vcgt = VcgtTable(2, {{0, 30000, 65535}});
    const QString withVcgt = home.Path("with.icc");
    const QString without = home.Path("without.icc");
    const QString text = home.Path("notes.icc");
    ASSERT_TRUE(testing::WriteFile(withVcgt, MakeProfile(vcgt)));
    ASSERT_TRUE(testing::WriteFile(without, MakeProfile()));
    ASSERT_TRUE(testing::WriteFile(text, "this is not a profile, although it is named like one\n"));

    EXPECT_EQ(ReadRawTagFromFile(withVcgt, "vcgt"), vcgt);
    EXPECT_EQ(ReadRawTag(testing::ReadFile(withVcgt), "vcgt"), vcgt);
    // The wtpt check that follows shows that the file itself is readable, so it is the missing tag
    // that gives nothing here.
    EXPECT_FALSE(ReadRawTagFromFile(without, "vcgt").has_value());
    EXPECT_TRUE(ReadRawTagFromFile(without, "wtpt").has_value());
    EXPECT_FALSE(ReadRawTagFromFile(text, "vcgt").has_value());
    EXPECT_FALSE(ReadRawTagFromFile(home.Path("missing.icc"), "wtpt").has_value());

    VideoCardGamma out;
    EXPECT_EQ(ReadVcgtFromFile(withVcgt, out), VcgtStatus::Ok);
    // The table has one channel, so blue carries the same curve as red and green.
    EXPECT_NEAR(out.blue[1], 30000 / 65535.0, 1e-9);
    // NoTag and Malformed must stay distinct: UseProfile loads the identity for a sound profile
    // without a vcgt, but keeps the current LUT when the tag cannot be decoded.
    EXPECT_EQ(ReadVcgtFromFile(without, out), VcgtStatus::NoTag);
    EXPECT_EQ(ReadVcgtFromFile(text, out), VcgtStatus::Malformed);
}

TEST_F(ProfileFiles, FileLargerThanTheCapIsNotRead) {
    // A valid profile followed by a sparse tail that takes the file past 64 MiB.
    const QString path = home.Path("huge.icc");
    ASSERT_TRUE(testing::WriteFile(path, MakeProfile(VcgtTable(1, {{0, 255}}))));
    // One byte past 64 MiB. The profile at the front is still valid, so its size is the one reason
    // to refuse it.
    ASSERT_TRUE(QFile::resize(path, 64LL * 1024 * 1024 + 1));
    EXPECT_FALSE(ReadRawTagFromFile(path, "vcgt").has_value());
}

TEST_F(ProfileFiles, UserFolderFollowsXdgDataHome) {
    EXPECT_EQ(ProfileFolder(Domain::User), home.Path("data") + "/icc");
    EXPECT_EQ(ProfileFolder(Domain::Local), "/usr/local/share/color/icc");
    EXPECT_EQ(ProfileFolder(Domain::System), "/usr/share/color/icc");
    EXPECT_EQ(AssignmentFile(), home.Path("config") + "/tamsin-colormgmt/assignments.json");
    // Creates the folder as well as naming it, which the next check confirms on disk.
    EXPECT_EQ(EnsureUserProfileFolder(), home.Path("data") + "/icc");
    EXPECT_TRUE(QFileInfo(home.Path("data/icc")).isDir());

    // Without the two variables the paths fall back to the folders below the home folder. The
    // system folders do not depend on them.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ProfileFolder(Domain::User), home.Path("home") + "/.local/share/icc");
    EXPECT_EQ(AssignmentFile(), home.Path("home") + "/.config/tamsin-colormgmt/assignments.json");
}

// ---- assignments -----------------------------------------------------------------------------------------------

class Assignments : public ::testing::Test {
protected:
    // Gives each test displays 7 and 9 with different UUIDs, and two valid profiles whose curves
    // differ.
    void SetUp() override {
        UseDisplays(
            {MakeDisplay(7, "uuid-left", {0, 0, 1920, 1080}), MakeDisplay(9, "uuid-right", {1920, 0, 1920, 1080})});
        first = home.Path("first.icc");
        second = home.Path("second.icc");
        ASSERT_TRUE(testing::WriteFile(first, MakeProfile(VcgtTable(1, {{0, 255}}))));
        ASSERT_TRUE(testing::WriteFile(second, MakeProfile(VcgtTable(1, {{0, 200}}))));
    }
    // The backend is set through a static call and so outlives the fixture; taking the fake out
    // keeps it from reaching the next test.
    void TearDown() override { display::DisplayServices::SetBackend(nullptr); }

    // Replaces the whole list of displays. Tests call it again midway to bring displays back under
    // other ids or connectors, while the assignment file stays.
    static void UseDisplays(std::vector<display::ActiveDisplay> displays) {
        display::DisplayServices::SetBackend(std::make_unique<FakeBackend>("Fake", std::move(displays)));
    }
    // Parses the file anew at each call. A missing or broken file gives an empty object.
    QJsonObject StoredObject() const { return QJsonDocument::fromJson(testing::ReadFile(AssignmentFile())).object(); }

    PrivateHome home;
    QString first, second;
};

// The displays of the two-process test: each process assigns a profile to kDisplaysEach of them, one call each.
constexpr int kDisplaysEach = 25;
// Ids 100 to 149 with uuid-0 to uuid-49. The children and the parent build the same list, so an id
// means the same display in all three processes.
std::vector<display::ActiveDisplay> SharedDisplays() {
    std::vector<display::ActiveDisplay> displays;
    for (int i = 0; i < 2 * kDisplaysEach; ++i)
        displays.push_back(MakeDisplay(100 + i, QStringLiteral("uuid-%1").arg(i), {0, 0, 800, 600}));
    return displays;
}

// Run only as a child of TwoProcessesAssigningDifferentDisplaysLoseNone, in its folders: assigns the profile
// TAMSIN_CHILD_PROFILE to the displays from TAMSIN_CHILD_FIRST on.
TEST(AssignmentsChild, DISABLED_AssignsItsDisplays) {
    // GoogleTest skips names that begin with DISABLED_ in a normal run. The child needs a backend
    // of its own, as the parent's lives in another process.
    display::DisplayServices::SetBackend(std::make_unique<FakeBackend>("Fake", SharedDisplays()));
    const int first = qEnvironmentVariableIntValue("TAMSIN_CHILD_FIRST");
    const QString profile = qEnvironmentVariable("TAMSIN_CHILD_PROFILE");
    // A first of 0 covers ids 100 to 124 and a first of 25 covers 125 to 149, so the children
    // never assign the same display. A failed expectation makes the child's exit code non-zero,
    // which the parent checks.
    for (int i = first; i < first + kDisplaysEach; ++i)
        EXPECT_TRUE(AssignProfile(100 + i, profile)) << LastAssignmentFailure().message.toStdString();
    display::DisplayServices::SetBackend(nullptr);
}

// Two processes assign profiles to different displays at the same time: each reads the other's assignments under
// the file's lock before it writes, and none is lost.
TEST_F(Assignments, TwoProcessesAssigningDifferentDisplaysLoseNone) {
    QProcess children[2];
    // Both children are started before either is waited for, so that their writes can overlap.
    for (int c = 0; c < 2; ++c) {
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("TAMSIN_CHILD_FIRST"), QString::number(c * kDisplaysEach));
        extra.insert(QStringLiteral("TAMSIN_CHILD_PROFILE"), c == 0 ? first : second);
        ASSERT_TRUE(testsupport::StartChildTest(children[c],
                                                QStringLiteral("AssignmentsChild.DISABLED_AssignsItsDisplays"), extra));
    }
    for (QProcess& child : children) {
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    }
    // The fixture's own displays have other ids, so the shared list is needed before the stored
    // assignments can be looked up.
    UseDisplays(SharedDisplays());
    // Collects the missing displays instead of stopping at the first, so a failure shows how the
    // losses are spread.
    QStringList lost;
    for (int i = 0; i < 2 * kDisplaysEach; ++i)
        if (AssignedProfilePath(100 + i) != QFileInfo(i < kDisplaysEach ? first : second).canonicalFilePath())
            lost << QString::number(i);
    EXPECT_TRUE(lost.isEmpty()) << "lost: " << lost.join(QLatin1Char(' ')).toStdString();
}

TEST_F(Assignments, SurviveARestartByDisplayUuid) {
    ASSERT_TRUE(AssignProfile(7, first));
    ASSERT_TRUE(AssignProfile(9, second));
    EXPECT_EQ(AssignedProfilePath(7), QFileInfo(first).canonicalFilePath());
    EXPECT_EQ(AssignedProfilePath(9), QFileInfo(second).canonicalFilePath());

    // Next run: the same displays come back under other ids, in another order.
    UseDisplays({MakeDisplay(3, "uuid-right", {0, 0, 1920, 1080}), MakeDisplay(4, "uuid-left", {1920, 0, 800, 600})});
    EXPECT_EQ(AssignedProfilePath(3), QFileInfo(second).canonicalFilePath());
    EXPECT_EQ(AssignedProfilePath(4), QFileInfo(first).canonicalFilePath());
    // Id 7 names no display any more, although its former display still has its entry, now reached
    // through id 4.
    EXPECT_EQ(AssignedProfilePath(7), "");

    ClearAssignment(4);
    EXPECT_EQ(AssignedProfilePath(4), "");
    // Clearing one display must leave the other's entry in place.
    EXPECT_EQ(AssignedProfilePath(3), QFileInfo(second).canonicalFilePath());
}

// Two displays that report one identity (monitors of one model with identical EDIDs) keep their assignments apart
// under their connectors; the entry kept under the shared identity before stays in the file, loaded by neither.
TEST_F(Assignments, DisplaysThatShareAnIdentityKeepTheirOwnAndLeaveTheSharedEntryAlone) {
    const QString old = home.Path("old.icc");
    ASSERT_TRUE(testing::WriteFile(old, MakeProfile(VcgtTable(1, {{0, 150}}))));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(AssignmentFile()).path()));
    // Puts the entry under the shared identity into the file by hand, before any assignment has
    // created the file.
    ASSERT_TRUE(testing::WriteFile(
        AssignmentFile(), QJsonDocument(QJsonObject{{"uuid-twin", QFileInfo(old).canonicalFilePath()}}).toJson()));
    // Both twins get the same UUID and differ by id, connector and position, so the connector is
    // what can keep their entries apart.
    auto twin = [](uint32_t id, const char* connector, int left) {
        display::ActiveDisplay d = MakeDisplay(id, QStringLiteral("uuid-twin"), {left, 0, 1920, 1080});
        d.outputName = QString::fromLatin1(connector);
        return d;
    };
    UseDisplays({twin(7, "DP-1", 0), twin(9, "DP-2", 1920), MakeDisplay(11, "uuid-own", {3840, 0, 800, 600})});
    // The file has an entry for uuid-twin, but it does not say which of the twins it was meant
    // for, so neither may load it.
    EXPECT_EQ(AssignedProfilePath(7), "");
    EXPECT_EQ(AssignedProfilePath(9), "");
    ASSERT_TRUE(AssignProfile(7, first));
    ASSERT_TRUE(AssignProfile(9, second));
    ASSERT_TRUE(AssignProfile(11, first));
    EXPECT_EQ(AssignedProfilePath(7), QFileInfo(first).canonicalFilePath());
    EXPECT_EQ(AssignedProfilePath(9), QFileInfo(second).canonicalFilePath());
    const QJsonObject stored = StoredObject();
    // A sharing display is stored as connector@uuid and any other as the plain UUID. The old
    // shared entry remains beside them.
    EXPECT_EQ(stored.keys(), QStringList({"DP-1@uuid-twin", "DP-2@uuid-twin", "uuid-own", "uuid-twin"}));
    EXPECT_EQ(stored.value("uuid-twin").toString(), QFileInfo(old).canonicalFilePath());
    EXPECT_EQ(StoredAssignment("uuid-twin"), QFileInfo(old).canonicalFilePath());

    // Each left alone, its twin unplugged or off, a display of that identity keeps its own, on its connector, and
    // never loads the entry kept under the identity; so do both together again. A display never sharing its
    // identity keeps the entry under the identity alone.
    UseDisplays({twin(7, "DP-1", 0)});
    EXPECT_EQ(AssignedProfilePath(7), QFileInfo(first).canonicalFilePath());
    UseDisplays({twin(9, "DP-2", 0), MakeDisplay(11, "uuid-own", {1920, 0, 800, 600})});
    EXPECT_EQ(AssignedProfilePath(9), QFileInfo(second).canonicalFilePath());
    EXPECT_EQ(AssignedProfilePath(11), QFileInfo(first).canonicalFilePath());
    // Ids and positions are swapped against the first set, which shows that the assignment follows
    // the connector.
    UseDisplays({twin(3, "DP-2", 0), twin(4, "DP-1", 1920)});
    EXPECT_EQ(AssignedProfilePath(3), QFileInfo(second).canonicalFilePath());
    EXPECT_EQ(AssignedProfilePath(4), QFileInfo(first).canonicalFilePath());
    EXPECT_EQ(StoredAssignment("uuid-twin"), QFileInfo(old).canonicalFilePath());
}

TEST_F(Assignments, StoreTheCanonicalPathAndReadTheFileAfreshEachTime) {
    // The folder has to exist, or "sub/../first.icc" would not resolve to a file.
    ASSERT_TRUE(QDir().mkpath(home.Path("sub")));
    ASSERT_TRUE(AssignProfile(7, home.Path("sub/../first.icc")));
    EXPECT_EQ(StoredObject().value("uuid-left").toString(), QFileInfo(first).canonicalFilePath());

    // Another process changes the file; the next call sees it.
    QJsonObject changed;
    changed.insert("uuid-left", QFileInfo(second).canonicalFilePath());
    ASSERT_TRUE(testing::WriteFile(AssignmentFile(), QJsonDocument(changed).toJson()));
    EXPECT_EQ(AssignedProfilePath(7), QFileInfo(second).canonicalFilePath());

    // An assigned file that has gone away is no assignment.
    ASSERT_TRUE(QFile::remove(second));
    // The entry is still in the file, but a path that leads nowhere is not handed out.
    EXPECT_EQ(AssignedProfilePath(7), "");
}

TEST_F(Assignments, AreReplacedWholeNeverRewrittenInPlace) {
    ASSERT_TRUE(AssignProfile(7, first));
    QFile reader(AssignmentFile());
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    // Read through a second handle, so reader is still at its start when the file is replaced.
    const QByteArray before = testing::ReadFile(AssignmentFile());

    ASSERT_TRUE(AssignProfile(9, second));
    // A reader that opened the old file still reads it whole: the new file was renamed over it.
    EXPECT_EQ(reader.readAll(), before);
    // No temporary file may be left lying beside the new one.
    EXPECT_EQ(QDir(QFileInfo(AssignmentFile()).absolutePath()).entryList(QDir::Files), QStringList{"assignments.json"});
    EXPECT_EQ(StoredObject().size(), 2);
}

// An assignment file the user made read-only stays as the user left it (the superuser, as CI runs the tests, could
// write it), and is said so once in words: the assignments made meanwhile hold in this process, over the file's, and
// go into the file with the first assignment after it was made writable again.
TEST_F(Assignments, AReadOnlyFileIsLeftAsItIsAndTheAssignmentsHoldInMemory) {
    QStringList said;
    const framework::MessageBoxHook previous =
        framework::SetMessageBoxHook([&said](const QString& text) { said << text; });
    ASSERT_TRUE(AssignProfile(7, first));
    const QString path = AssignmentFile();
    // The file's bytes are kept here and its inode below: equal bytes alone would not show that
    // the file was left in place, as a rewritten copy could match them.
    const QByteArray mine = testing::ReadFile(path);
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chmod(native.constData(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);

    // Succeeds although the file cannot take the change, because the assignment is held in memory
    // and wins over the file's entry for the same display.
    EXPECT_TRUE(AssignProfile(7, second)) << LastAssignmentFailure().message.toStdString();
    EXPECT_TRUE(AssignProfile(9, first)) << LastAssignmentFailure().message.toStdString();
    EXPECT_EQ(AssignedProfilePath(7), QFileInfo(second).canonicalFilePath());
    EXPECT_EQ(AssignedProfilePath(9), QFileInfo(first).canonicalFilePath());
    // The same displays under other ids, as the next start finds them: still this process's assignments.
    UseDisplays({MakeDisplay(3, "uuid-right", {0, 0, 1920, 1080}), MakeDisplay(4, "uuid-left", {1920, 0, 800, 600})});
    EXPECT_EQ(AssignedProfilePath(4), QFileInfo(second).canonicalFilePath());
    // Display 3 is uuid-right, whose assignment exists in memory alone, so clearing has to work
    // there too.
    EXPECT_TRUE(ClearAssignment(3));
    EXPECT_EQ(AssignedProfilePath(3), "");
    EXPECT_EQ(testing::ReadFile(path), mine);
    struct stat after {};
    ASSERT_EQ(::stat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one of the same mode";
    EXPECT_EQ(after.st_mode & 0777, 0444u);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"assignments.json"});
    // Two assignments and a clearing met the read-only file, yet the user is told once.
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("\"%1\" is read-only").arg(path))) << said[0].toStdString();

    ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    // Names uuid-right alone, but the write also brings uuid-left's pending assignment into the
    // file, as the next check shows.
    EXPECT_TRUE(AssignProfile(3, second));
    EXPECT_EQ(StoredObject().value("uuid-left").toString(), QFileInfo(second).canonicalFilePath());
    EXPECT_EQ(StoredObject().value("uuid-right").toString(), QFileInfo(second).canonicalFilePath());
    EXPECT_EQ(said.size(), 1);
    framework::SetMessageBoxHook(previous);
}

// A damaged file gives no assignment, and the next assignment moves it aside and starts a new one.
// The cases run from broken JSON to well-formed JSON with a value that is no absolute path.
TEST_F(Assignments, MalformedFileReadsAsNoneAndIsKeptAsBad) {
    const QByteArray garbage = "{\"uuid-left\": \"/tmp/x.icc\", broken";
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        {"NotJson", garbage},
        {"NotAnObject", "[\"uuid-left\"]"},
        {"PathNotAText", "{\"uuid-left\": 12}"},
        {"RelativePath", "{\"uuid-left\": \"first.icc\"}"},
    };
    const QString workingFolder = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(AssignmentFile()).absolutePath()));
        // From the second case on, this overwrites the sound file that the assignment at the end
        // of the previous round left behind.
        ASSERT_TRUE(testing::WriteFile(AssignmentFile(), c.content));
        // The working folder holds a file of the relative name: it must not be taken for the assigned profile.
        ASSERT_TRUE(QDir::setCurrent(home.Root()));
        EXPECT_EQ(AssignedProfilePath(7), "");
        // Put back right after the lookup, so the rest of the round does not run from the changed
        // folder.
        QDir::setCurrent(workingFolder);

        ASSERT_TRUE(AssignProfile(9, second));
        EXPECT_EQ(testing::ReadFile(AssignmentFile() + ".bad"), c.content);
        // Just display 9's entry: nothing of the damaged file is carried over, even where its JSON
        // could be parsed.
        EXPECT_EQ(StoredObject().size(), 1);
        EXPECT_EQ(AssignedProfilePath(9), QFileInfo(second).canonicalFilePath());
    }
    // Each damaged file is kept: the earlier ones under their dated names beside the newest.
    QList<QByteArray> kept, damaged;
    const QDir folder = QFileInfo(AssignmentFile()).absoluteDir();
    // The pattern matches both the plain assignments.json.bad and the names with something between
    // json and bad.
    for (const QString& name : folder.entryList({QStringLiteral("assignments.json*.bad")}, QDir::Files))
        kept << testing::ReadFile(folder.filePath(name));
    for (const Case& c : cases)
        damaged << c.content;
    // The folder lists the files by name, not in the order of the cases, so both lists are sorted
    // before they are compared.
    std::sort(kept.begin(), kept.end());
    std::sort(damaged.begin(), damaged.end());
    EXPECT_EQ(kept, damaged);
}

// The assignment file as a FIFO, a link to one, or a link to a regular file elsewhere: nothing hangs, nothing but
// the regular file behind a link is replaced, and a malformed file behind a link is kept aside as its bytes.
TEST_F(Assignments, SpecialFilesInPlaceOfTheFileNeitherHangNorAreFollowed) {
    const QString path = AssignmentFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const QString fifo = home.Path("assignments.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "link to a FIFO" : "FIFO");
        // Clears what the previous round put there. Removing a link leaves the file it points to.
        QFile::remove(path);
        ASSERT_TRUE(linked ? QFile::link(fifo, path) : ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
        // plain open would hang the test.
        EXPECT_EQ(AssignedProfilePath(7), "");
        EXPECT_FALSE(AssignProfile(7, first));
        // The refused assignment must leave the entry as it was, neither turning a link into a
        // file nor putting a regular file in the FIFO's place.
        EXPECT_EQ(QFileInfo(path).isSymLink(), linked);
        EXPECT_FALSE(QFileInfo(path).isFile());
    }

    const QString target = home.Path("kept/assignments.json");
    ASSERT_TRUE(QDir().mkpath(home.Path("kept")));
    ASSERT_TRUE(testing::WriteFile(target, "broken"));
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(target, path));
    ASSERT_TRUE(AssignProfile(7, first));
    // The link itself stays, and the new content lands in the file it points to.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QJsonDocument::fromJson(testing::ReadFile(target)).object().value("uuid-left").toString(),
              QFileInfo(first).canonicalFilePath());
    // The copy kept aside lies beside the link, not beside the target, and has to be a regular
    // file with the old bytes: a renamed link would still point at the target, which now holds the
    // new content.
    const QFileInfo bad(path + ".bad");
    EXPECT_TRUE(bad.isFile() && !bad.isSymLink());
    EXPECT_EQ(testing::ReadFile(bad.filePath()), "broken");
}

TEST_F(Assignments, RefuseWhatIsNoProfileAndKeepTheOldOne) {
    ASSERT_TRUE(AssignProfile(7, first));
    const QString text = home.Path("readme.icc");
    const QString truncated = home.Path("truncated.icc");
    ASSERT_TRUE(testing::WriteFile(text, "plain text\n"));
    // An ICC header alone takes 128 bytes, so the first 100 cannot make a profile.
    ASSERT_TRUE(testing::WriteFile(truncated, MakeProfile().left(100)));
    ASSERT_TRUE(QDir().mkpath(home.Path("folder.icc")));
    const QString huge = home.Path("huge.icc");
    ASSERT_TRUE(testing::WriteFile(huge, MakeProfile()));
    ASSERT_TRUE(QFile::resize(huge, 64LL * 1024 * 1024 + 1));
    // Like the special files above, this would block a plain open, so it also checks that the
    // file's kind is looked at first.
    const QString fifo = home.Path("fifo.icc");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    for (const QString& path :
         {text, truncated, huge, fifo, home.Path("missing.icc"), home.Path("folder.icc"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(AssignProfile(7, path));
        // Checked after each refusal, so a path that wrongly replaced or cleared the assignment is
        // named by the trace.
        EXPECT_EQ(AssignedProfilePath(7), QFileInfo(first).canonicalFilePath());
    }
    // The profile is valid here, so it is the unknown display that makes the call fail.
    EXPECT_FALSE(AssignProfile(12345, second)); // no such display
    EXPECT_EQ(AssignedProfilePath(12345), "");
}

} // namespace
} // namespace colormgmt
