/*
 * Exercises the start-up hand-off at two levels: the one-line text that Format makes and Parse
 * reads, and the file that Write leaves in a folder for Take to collect. The text tests are tables
 * of cases that touch no files. The file test runs in the PrefsTest fixture's private home, and
 * its steps build on each other, since each Take must clear the path for the next step.
 */
#include "common/prefs/RavelStartup.h"
#include "common/prefs/tests/PrefsTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using prefstest::PrefsTest;
using RavelStartup::Handoff;

TEST(RavelStartupFormat, WritesOneLineAndReadsItBack) {
    struct Case {
        Handoff handoff;
        QByteArray line;
    } cases[] = {
        {{120, -45, QStringLiteral("Desk Left"), QStringLiteral("1")}, "120,-45,Desk Left,1"},
        {{0, 0, QString(), QStringLiteral("2")}, "0,0,,2"},
        // A name holding commas keeps them; the reader still finds the sensor mode in the last field.
        {{-1920, 30, QStringLiteral("Left, big, 27\""), QStringLiteral("3")}, "-1920,30,Left, big, 27\",3"},
        {{5, 6, QStringLiteral(","), QStringLiteral("1")}, "5,6,,,1"},
        {{7, 8, QStringLiteral("Écran ☀"), QString()}, "7,8,Écran ☀,"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RavelStartup::Format(c.handoff), c.line);
        const std::optional<Handoff> read = RavelStartup::Parse(QString::fromUtf8(c.line));
        // Stops the test before an empty optional would be dereferenced below.
        ASSERT_TRUE(read) << c.line.constData();
        EXPECT_EQ(*read, c.handoff) << c.line.constData();
    }
}

// Numbers are read leniently: "x" gives 0, "12px" gives 12 and a number too large for the field
// gives 0. At least two fields are needed, so "10" is refused while "1,2" is accepted with both
// texts empty.
TEST(RavelStartupFormat, ReadsWhatOtherWritersLeave) {
    struct Case {
        const char* text;
        std::optional<Handoff> expected;
    } cases[] = {
        {"  10,20,Desk,1\n", Handoff{10, 20, QStringLiteral("Desk"), QStringLiteral("1")}},
        {"10", std::nullopt},
        {"", std::nullopt},
        {"x,12px,Desk,1", Handoff{0, 12, QStringLiteral("Desk"), QStringLiteral("1")}},
        {"99999999999999999999,1,Desk,1", Handoff{0, 1, QStringLiteral("Desk"), QStringLiteral("1")}},
        {"1,2,Desk", Handoff{1, 2, QStringLiteral("Desk"), QString()}},
        {"1,2", Handoff{1, 2, QString(), QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RavelStartup::Parse(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_F(PrefsTest, TheFileIsReplacedTakenAndDeleted) {
    const QDir folder(mHome.Path(QStringLiteral("prefs")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("ravel_startup"));
    EXPECT_FALSE(RavelStartup::Take(folder));

    ASSERT_TRUE(RavelStartup::Write(folder, {1, 2, QStringLiteral("old"), QStringLiteral("1")}));
    const Handoff now{-3, 4, QStringLiteral("A, B"), QStringLiteral("2")};
    ASSERT_TRUE(RavelStartup::Write(folder, now));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("-3,4,A, B,2"));
    file.close();
    EXPECT_EQ(RavelStartup::Take(folder), now);
    EXPECT_FALSE(QFileInfo::exists(path));

    // Something that is no hand-off is deleted all the same; a FIFO in its place is neither read nor waited on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Text without a comma has a single field, so Take returns nothing, yet the file must go.
    file.write("no fields");
    file.close();
    EXPECT_FALSE(RavelStartup::Take(folder));
    EXPECT_FALSE(QFileInfo::exists(path));
    // Making the FIFO fails if the path still exists, so this relies on the deletion just checked.
    // Nothing ever opens it for writing, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_FALSE(RavelStartup::Take(folder));
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
