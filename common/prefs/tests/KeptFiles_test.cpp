#include "common/prefs/KeptFiles.h"
#include "common/prefs/tests/PrefsTestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using prefstest::PrefsTest;

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// What a program keeps for its next start goes into its own folder under the state folder, whole, and never
// replaces another kept file: a taken name gets " 2", " 3", ...; the kept file the work came from is written again
// in place. The listing gives the kept files with the suffix, not the leftovers of writes killed midway.
TEST_F(PrefsTest, KeptFilesNeverReplaceOneAnotherAndListWhatIsKept) {
    const QString program = QStringLiteral("TamsinQuell/Ravel");
    const QDir folder = KeptFiles::Folder(program);
    EXPECT_EQ(folder.absolutePath(), mHome.StateDir() + QStringLiteral("/TamsinQuell/Ravel/kept"));
    const struct {
        const char* name;
        const char* bytes;
        const char* expected; // the file's name in the folder
    } cases[] = {{"Desk.xml", "first", "Desk.xml"},
                 {"Desk.xml", "second", "Desk 2.xml"},
                 {"Desk.xml", "third", "Desk 3.xml"},
                 {"Laptop", "no suffix", "Laptop"},
                 {"..Hidden.xml", "no dots first", "Hidden.xml"}};
    QStringList written;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        QString error;
        const QString kept = KeptFiles::Keep(program, QLatin1String(c.name), c.bytes, {}, &error);
        EXPECT_EQ(kept, folder.filePath(QLatin1String(c.expected))) << error.toStdString();
        EXPECT_EQ(Content(kept), c.bytes);
        written << kept;
    }
    EXPECT_EQ(Content(written[0]), "first") << "an earlier kept file stays as it was";
    EXPECT_EQ(KeptFiles::Keep(program, QStringLiteral("Desk.xml"), "again", written[1]), written[1]);
    EXPECT_EQ(Content(written[1]), "again");

    QFile leftover(folder.filePath(QStringLiteral(".Desk 4.xml.tmp-abc")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    QStringList listed = KeptFiles::Files(program, QStringLiteral(".xml"));
    QStringList expected = written.mid(0, 3) << written[4];
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed.join(u'|').toStdString(), expected.join(u'|').toStdString());

    // A kept folder that cannot be made: nothing is written, and the error says why.
    QString error;
    const QString elsewhere = QStringLiteral("Blocked");
    QFile blocker(mHome.StateDir() + QStringLiteral("/Blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(KeptFiles::Keep(elsewhere, QStringLiteral("Desk.xml"), "lost?", {}, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
