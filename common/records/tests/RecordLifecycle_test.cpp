/*
 * Follows display records through repeated program starts: a test attaches simulated panels, calls
 * StartProgram, changes fields with Mark, and starts again to see what the record files kept. A
 * record belongs to a display by its UUID, while its file name is built from the computer, the
 * display's name and its position, so the two can drift apart when panels move. The tests press on
 * that link with swapped, identical and oddly named panels, and on the files themselves with
 * unreadable, read-only and concurrently written ones. The last one fills the record table beyond
 * its capacity. Panels have to be attached before the start that is meant to see them.
 */
#include "common/records/tests/RecordsWorld.h"

#include "common/records/DisplayInfo.h"
#include "common/records/RecordFileName.h"
#include "platform/testsupport/ProgramProcess.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>

#include <atomic>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace {

using DisplayInfo::GetValue;

class RecordLifecycle : public RecordsWorld {
protected:
    // UUID -> marker over every record file of the folder; a UUID found in two files fails the test.
    std::map<QString, QString> MarkersByUuid() const {
        std::map<QString, QString> markers;
        for (const QString& name : Files()) {
            const DisplayRecord record = FileRecord(Folder().filePath(name));
            const QString uuid = record.Value(QStringLiteral("UUID"));
            // Checked ahead of the assignment, which would itself create the entry and hide that
            // two files share a UUID.
            EXPECT_EQ(markers.count(uuid), 0u) << "two files hold the record of " << uuid.toStdString();
            markers[uuid] = record.Value(QStringLiteral("Marker"));
        }
        return markers;
    }
};

TEST_F(RecordLifecycle, RecordsSurviveARestart) {
    Attach({MakePanel(QStringLiteral("Corvane CV24"), QStringLiteral("uuid-a")),
            MakePanel(QStringLiteral("Other 27"), QStringLiteral("uuid-b"))});
    StartProgram();
    // A file name joins the computer, the display's name with its position counted from 1, and a
    // fixed ending: the second panel gives "testhost_Other 27-2_Information.xml".
    ASSERT_EQ(Files(), (QStringList{QStringLiteral("testhost_Corvane CV24-1_Information.xml"),
                                    QStringLiteral("testhost_Other 27-2_Information.xml")}));
    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("FirstCal"), {}), QStringLiteral("1"));
    Mark(0, QStringLiteral("FirstCal"), QStringLiteral("0"));
    Mark(0, QStringLiteral("LastCalibrated"), QStringLiteral("2024-06-11 10:00:00"));
    // The type is a member of the display object and not yet part of its record. UpdateRecord has
    // to carry it over before WriteRecord puts the record into the file, or the old type would be
    // written.
    Display(1)->mDisplayType = 3;
    DisplayInfo::UpdateRecord(Display(1).get());
    DisplayInfo::WriteRecord(kCompany, kApplication, Display(1).get());

    StartProgram();
    // An index of -1 would mean that the display has no record.
    EXPECT_NE(Display(0)->mDI_Index, -1);
    EXPECT_NE(Display(1)->mDI_Index, -1);
    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("FirstCal"), {}), QStringLiteral("0"));
    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("LastCalibrated"), {}), QStringLiteral("2024-06-11 10:00:00"));
    EXPECT_EQ(Display(1)->mDisplayType, 3);
    // The two numberings differ: the stored type 3 comes back as 3, and GetMonitorType answers 2
    // for it.
    EXPECT_EQ(lutrix::Number(Display(1)->GetMonitorType()), 2);
    EXPECT_EQ(Files().size(), 2);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(mErrors.empty());
}

// Two panels of one model, swapped, one unplugged, and a third of the same model plugged in front: every display
// keeps its own record and no record file is overwritten by another display's record.
TEST_F(RecordLifecycle, IdenticalPanelsKeepTheirRecordsThroughSwapsAndReplacements) {
    const simulation::Panel a = MakePanel(QStringLiteral("Corvane CV24"), QStringLiteral("uuid-a"), 1);
    const simulation::Panel b = MakePanel(QStringLiteral("Corvane CV24"), QStringLiteral("uuid-b"), 2);
    const simulation::Panel c = MakePanel(QStringLiteral("Corvane CV24"), QStringLiteral("uuid-c"), 3);
    const auto markAll = [this](const QString& suffix) {
        for (int64_t i = 0; i < mTracker->GetCount(); ++i) {
            QString uuid;
            Display(i)->GetDeviceUUIDString(uuid);
            Mark(i, QStringLiteral("Marker"), uuid + suffix);
        }
    };
    // Each marker holds the UUID of the display it was written for, such as "uuid-a-first". A
    // record handed to the wrong panel therefore shows whose it really is, and the suffix shows
    // from which round it comes.
    const auto expectOwnRecords = [this](const QString& suffix) {
        for (int64_t i = 0; i < mTracker->GetCount(); ++i) {
            QString uuid;
            Display(i)->GetDeviceUUIDString(uuid);
            EXPECT_EQ(GetValue(Display(i).get(), QStringLiteral("Marker"), {}), uuid + suffix) << uuid.toStdString();
        }
    };

    Attach({a, b});
    StartProgram();
    EXPECT_EQ(Files().size(), 2);
    markAll(QStringLiteral("-first"));

    // Panel b now has position 1, whose file name was made for a's record. Matching by file name
    // alone would give b the marker "uuid-a-first".
    Attach({b, a});
    StartProgram();
    expectOwnRecords(QStringLiteral("-first"));
    markAll(QStringLiteral("-swapped"));
    EXPECT_EQ(Files().size(), 2);

    // With a unplugged, b moves nowhere but a's record has no display, and its file must outlast
    // this start for the next step to find it.
    Attach({b});
    StartProgram();
    expectOwnRecords(QStringLiteral("-swapped"));

    // The new panel c takes position 1, where b was, and a returns at position 2. So Display(1)
    // must bring back a's marker from two starts ago, while Display(0) must begin afresh with
    // FirstCal 1 and no marker, not inherit b's record.
    Attach({c, a});
    StartProgram();
    EXPECT_EQ(GetValue(Display(1).get(), QStringLiteral("Marker"), {}), QStringLiteral("uuid-a-swapped"));
    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("FirstCal"), {}), QStringLiteral("1"));
    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("Marker"), QStringLiteral("none")), QStringLiteral("none"));

    const std::map<QString, QString> markers = MarkersByUuid();
    // Three records although only two panels are attached: b's file is still there with its last
    // marker. The record of c was never marked, so its value is empty.
    EXPECT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers.at(QStringLiteral("uuid-a")), QStringLiteral("uuid-a-swapped"));
    EXPECT_EQ(markers.at(QStringLiteral("uuid-b")), QStringLiteral("uuid-b-swapped"));
    EXPECT_EQ(markers.at(QStringLiteral("uuid-c")), QString());
}

// Two panels that report identical EDIDs (no serial numbers) report one identity: the display layer tells them apart
// by their connectors, and their names, which carry the display's position, keep their records apart.
TEST_F(RecordLifecycle, PanelsWithOneUuidGetTwoRecords) {
    const simulation::Panel twin = MakePanel(QStringLiteral("Corvane CV24"), QString(), 0);
    Attach({twin, twin});
    StartProgram();
    QString first, second;
    Display(0)->GetDeviceUUIDString(first);
    Display(1)->GetDeviceUUIDString(second);
    EXPECT_NE(first, second);
    // Different indexes mean two slots in the record table, so a change to one twin cannot show up
    // in the other.
    EXPECT_NE(Display(0)->mDI_Index, Display(1)->mDI_Index);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("testhost_Corvane CV24-1_Information.xml"),
                                    QStringLiteral("testhost_Corvane CV24-2_Information.xml")}));
    Mark(0, QStringLiteral("Marker"), QStringLiteral("left"));
    Mark(1, QStringLiteral("Marker"), QStringLiteral("right"));

    // The panels stay in the same order, because connector and position are all that tells these
    // twins apart. Swapping them, as the test above does, would have no identity to follow.
    StartProgram();
    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("Marker"), {}), QStringLiteral("left"));
    EXPECT_EQ(GetValue(Display(1).get(), QStringLiteral("Marker"), {}), QStringLiteral("right"));
    EXPECT_EQ(Files().size(), 2);
}

TEST_F(RecordLifecycle, HostileDisplayNamesMakeSafeFileNames) {
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"control characters", QStringLiteral("Ev\x01il\tPanel\nX\x7f")},
        {"path separators and parent folders", QStringLiteral("../../../outside/..\\x:y*z?\"<>|")},
        {"only dots", QStringLiteral("....")},
        {"1,000 characters", QString(1000, QLatin1Char('W'))},
        {"1,000 wide characters", QString(1000, QChar(0x6F22))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one UUID, so a record left by the previous name would be found again and
        // the expectation of a single file would no longer test the new name.
        QDir(Folder()).removeRecursively();
        Attach({MakePanel(c.name, QStringLiteral("uuid-hostile"))});
        StartProgram();
        const QStringList files = Files();
        ASSERT_EQ(files.size(), 1);
        const QString file = files.front();
        // The limit of 255 counts bytes, not characters. The wide character takes three bytes in
        // UTF-8, so 1,000 of them need 3,000. The beginning and ending checked below use 9 and 16
        // bytes, which leaves 230, or at most 76 wide characters.
        EXPECT_LE(file.toUtf8().size(), 255);
        EXPECT_TRUE(file.startsWith(QStringLiteral("testhost_")));
        EXPECT_TRUE(file.endsWith(QStringLiteral("_Information.xml")));
        EXPECT_FALSE(file.contains(QStringLiteral("..")));
        for (const QChar ch : file)
            EXPECT_FALSE(ch.category() == QChar::Other_Control || QStringLiteral("\\/:*?\"<>|").contains(ch));
        // Nothing was written outside the record folder.
        EXPECT_FALSE(QFileInfo::exists(mHome.ConfigDir() + QStringLiteral("/outside")));
        EXPECT_FALSE(QFileInfo::exists(mHome.Root() + QStringLiteral("/outside")));

        // The cleaned or shortened name has to come out the same at the next start. Otherwise the
        // marker would be lost or a second file would appear beside the first.
        Mark(0, QStringLiteral("Marker"), QStringLiteral("kept"));
        StartProgram();
        EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("Marker"), {}), QStringLiteral("kept"));
        EXPECT_EQ(Files().size(), 1);
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(RecordLifecycle, UnreadableRecordsAreKeptAsBadAndAFreshRecordIsMade) {
    StartProgram();
    const QString own = Files().front();
    Mark(0, QStringLiteral("Marker"), QStringLiteral("old"));
    // The damaged contents are a record cut off in the middle, bytes that are no XML, a document
    // with entities, which is refused although it is well-formed, and an unclosed element. A case
    // without a keptAs is the display's own file, whose .BAD name is worked out after the start.
    const struct {
        QString file;
        QByteArray content;
        QString keptAs;
    } cases[] = {
        {own, "<?xml version=\"1.0\"?><DisplayInformation><Record><UUID>uuid-a</UUID>", {}},
        {QStringLiteral("junk.XML"), QByteArrayLiteral("\x00\x01 not xml"), QStringLiteral("junk.BAD")},
        {QStringLiteral("entities.xml"),
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
         "<DisplayInformation><Record><UUID>&b;</UUID></Record></DisplayInformation>",
         QStringLiteral("entities.BAD")},
        {QStringLiteral("name.xml.copy.xml"), "<unclosed>", QStringLiteral("name.xml.copy.BAD")},
    };
    for (const auto& c : cases) {
        QFile out(Folder().filePath(c.file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.content);
    }
    // The name "junk.BAD" is already taken when junk.XML turns out unreadable. The newer file
    // replaces it, since the loop below expects the new bytes under that name.
    QFile earlier(Folder().filePath(QStringLiteral("junk.BAD")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier unreadable file");
    earlier.close();

    StartProgram();
    // Cuts the four characters of ".xml". As "name.xml.copy.xml" shows, only the last ending
    // changes and an earlier ".xml" within the name stays.
    const QString ownBad = own.left(own.size() - 4) + QStringLiteral(".BAD");
    for (const auto& c : cases) {
        const QString kept = c.keptAs.isEmpty() ? ownBad : c.keptAs;
        QFile in(Folder().filePath(kept));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << kept.toStdString();
        EXPECT_EQ(in.readAll(), c.content) << kept.toStdString();
    }
    // Four files became unreadable, so at least four messages are due.
    EXPECT_GE(mMessages.size(), 4);
    // The display got a fresh record in its own file again.
    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("FirstCal"), {}), QStringLiteral("1"));
    // The old marker went away with the damaged file, so the fresh record has to answer the
    // default.
    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("Marker"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_TRUE(Files().contains(own));
    EXPECT_EQ(FileRecord(Folder().filePath(own)).Value(QStringLiteral("UUID")), QStringLiteral("uuid-a"));
}

// A record file the user made read-only stays as the user left it through two starts of the program (the superuser,
// as CI runs the tests, could write it): each start reads it, the record's changes live on in memory, and the user
// is told once in words.
TEST_F(RecordLifecycle, AReadOnlyRecordFileIsLeftAsItIsOverTwoStarts) {
    StartProgram();
    Mark(0, QStringLiteral("Marker"), QStringLiteral("user's"));
    const QStringList files = Files();
    ASSERT_EQ(files.size(), 1);
    const QString path = Folder().filePath(files.front());
    const auto bytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken after the marker was written, so these bytes hold "user's" and are what both starts
    // must leave in place.
    const QByteArray mine = bytes();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    // The count at the end covers both starts together, so messages from before the file became
    // read-only must not be in it.
    mMessages.clear();

    for (const QString& day : {QStringLiteral("day one"), QStringLiteral("day two")}) {
        SCOPED_TRACE(day.toStdString());
        StartProgram();
        // On the second day this is the telling check: "day one" was set in memory only, so the
        // start has to read "user's" from the file again.
        EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("Marker"), {}), QStringLiteral("user's"));
        Mark(0, QStringLiteral("Marker"), day);
        Mark(0, QStringLiteral("LastCalibrated"), QStringLiteral("2024-06-11 10:00:00"));
        EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("Marker"), {}), day) << "memory holds the change";
        EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("LastCalibrated"), {}),
                  QStringLiteral("2024-06-11 10:00:00"));
        // Catches a write into the file, while the inode below catches a replacement by a new file
        // with equal contents and mode.
        EXPECT_EQ(bytes(), mine);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one of the same mode";
        EXPECT_EQ(after.st_mode & 0777, 0444u);
        EXPECT_EQ(Files(), files);
    }
    // Four Mark calls over two starts could not be written, yet one message is expected: the
    // notice is not repeated at the second start.
    ASSERT_EQ(mMessages.size(), 1) << mMessages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(mMessages[0].contains(QStringLiteral("\"%1\" could not be written: it is read-only, so it is not "
                                                     "replaced")
                                          .arg(path)))
        << mMessages[0].toStdString();
    EXPECT_TRUE(mErrors.empty());
}

// Another program rewriting a record file while this one reads the folder: the writes replace the file whole,
// so the reader always sees a complete record and never renames it out of use.
TEST_F(RecordLifecycle, AConcurrentWriterNeverMakesARecordBad) {
    StartProgram();
    const QString path = Folder().filePath(Files().front());
    const DisplayRecord record = FileRecord(path);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        // The thread changes its own copy, so the atomic flag is the only thing both threads alter
        // or watch together.
        DisplayRecord mine = record;
        for (int i = 0; !stop; ++i) {
            mine.SetValue(QStringLiteral("Counter"), QString::number(i));
            // The padding runs from 4,096 to 4,607 characters, so the file's length keeps
            // changing. A reader that met a half-written file would find a cut or mixed document.
            mine.SetValue(QStringLiteral("Padding"), QString(4096 + i % 512, QLatin1Char('p')));
            // QSaveFile writes to a temporary file and commit() renames it over the record.
            // Writing into the path directly would let the reader see partial contents.
            QSaveFile out(path);
            if (out.open(QIODevice::WriteOnly)) {
                out.write(DisplayInfo::RecordFileText(mine, QStringLiteral("Corvane CV24-1")));
                out.commit();
            }
        }
    });
    {
        // The writer holds this test's locals: it stops and is joined whatever the rounds' expectations do.
        const auto stopWriter = qScopeGuard([&] {
            stop = true;
            writer.join();
        });
        for (int round = 0; round < 200; ++round) {
            DisplayInfo::ReadDatabase(kCompany, kApplication);
            // Exactly one record each round: the file is neither missed while it is being replaced
            // nor counted twice.
            ASSERT_EQ(DisplayInfo::numRecords, 1) << "round " << round;
        }
    }
    // One file under its old name shows that no round renamed the record to .BAD.
    EXPECT_EQ(Files(), QStringList{QFileInfo(path).fileName()});
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QStringLiteral(" | ")).toStdString();
}

// The folders a two-process child takes over from its parent, and the fields each child writes.
constexpr const char* kSharedFolders[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                                          "XDG_CACHE_HOME"};
constexpr int kFieldsEach = 25;

// Run only as a child of TwoProcessesWritingDifferentFieldsLoseNone, in its folders: starts the program's records
// and writes the fields TAMSIN_CHILD_PREFIX0 to TAMSIN_CHILD_PREFIX24 of the display's record, one write each.
TEST_F(RecordLifecycle, DISABLED_ChildWritesItsFields) {
    // Has to come before StartProgram, since it points this process at the parent's folders.
    // Otherwise each child would write a record of its own and nothing would be contested.
    for (const char* name : kSharedFolders)
        qputenv(name, qgetenv(QByteArray("TAMSIN_CHILD_") + name));
    StartProgram();
    const QString prefix = qEnvironmentVariable("TAMSIN_CHILD_PREFIX");
    // Writing the fields one at a time gives the two processes 25 chances each to meet, where a
    // single write could slip past the other.
    for (int i = 0; i < kFieldsEach; ++i)
        Mark(0, prefix + QString::number(i), QString::number(i));
    // A failure here reaches the parent through the exit code, which it checks after waiting.
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QStringLiteral(" | ")).toStdString();
}

// Two processes write different fields of one display's record at the same time: each write takes what the other
// wrote into the fields it has not changed, under the record's lock, and none is lost.
TEST_F(RecordLifecycle, TwoProcessesWritingDifferentFieldsLoseNone) {
    // Makes the record file before the children start, so both begin with an existing record and
    // neither has to create it.
    StartProgram();
    QProcess children[2];
    const QString prefixes[] = {QStringLiteral("First"), QStringLiteral("Second")};
    // Both children are started before either is waited for; waiting inside this loop would run
    // them one after the other.
    for (int c = 0; c < 2; ++c) {
        QProcessEnvironment extra;
        for (const char* name : kSharedFolders)
            extra.insert(QStringLiteral("TAMSIN_CHILD_") + QLatin1String(name), qEnvironmentVariable(name));
        extra.insert(QStringLiteral("TAMSIN_CHILD_PREFIX"), prefixes[c]);
        ASSERT_TRUE(testsupport::StartChildTest(
            children[c], QStringLiteral("RecordLifecycle.DISABLED_ChildWritesItsFields"), extra));
    }
    for (QProcess& child : children) {
        // The wait is in milliseconds, so a child has two minutes before the test gives up.
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    }
    ASSERT_EQ(Files().size(), 1) << Files().join(QStringLiteral(" | ")).toStdString();
    const DisplayRecord record = FileRecord(Folder().filePath(Files().front()));
    // Gathers the missing fields out of 2 × 25 = 50, so a failure names them all instead of
    // stopping at the first.
    QStringList lost;
    for (const QString& prefix : prefixes)
        for (int i = 0; i < kFieldsEach; ++i)
            if (record.Value(prefix + QString::number(i)) != QString::number(i))
                lost << prefix + QString::number(i);
    EXPECT_TRUE(lost.isEmpty()) << "lost: " << lost.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(record.Value(QStringLiteral("UUID")), QStringLiteral("uuid-a"));
}

TEST_F(RecordLifecycle, AFolderOfTwoThousandRecordsLosesNothing) {
    StartProgram();
    Mark(0, QStringLiteral("Marker"), QStringLiteral("mine"));
    const QString own = Files().front();

    // 2,000 records of displays seen long ago, written before the attached display's record.
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    for (int i = 0; i < 2000; ++i) {
        DisplayRecord other;
        other.SetValue(QStringLiteral("UUID"), QStringLiteral("old-%1").arg(i));
        other.SetValue(QStringLiteral("DisplayName"), QStringLiteral("Old %1-1").arg(i));
        const QString name = RecordFileName::For(kComputer, QStringLiteral("Old %1-1").arg(i));
        QFile out(Folder().filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(DisplayInfo::RecordFileText(other, QStringLiteral("Old %1-1").arg(i)));
        // The buffered bytes have to be in the file before its time is set. Written later, when
        // the file closes, they would move the modification time back to the present.
        out.flush();
        out.setFileTime(old.addSecs(i), QFileDevice::FileModificationTime);
    }
    // The digests stand for the contents of 2,000 files, so one comparison of maps finds a changed
    // file by its name.
    const auto digest = [this](const QStringList& files) {
        std::map<QString, QByteArray> sums;
        for (const QString& name : files) {
            QFile in(Folder().filePath(name));
            EXPECT_TRUE(in.open(QIODevice::ReadOnly));
            sums[name] = QCryptographicHash::hash(in.readAll(), QCryptographicHash::Md5);
        }
        return sums;
    };
    QStringList others = Files();
    // The attached display's own record may be rewritten by the start, so it is left out of the
    // comparison.
    others.removeOne(own);
    const auto before = digest(others);

    // The attached display, two displays never seen before and a full table.
    Attach({MakePanel(QStringLiteral("Corvane CV24"), QStringLiteral("uuid-a")),
            MakePanel(QStringLiteral("New 1"), QStringLiteral("uuid-new1")),
            MakePanel(QStringLiteral("New 2"), QStringLiteral("uuid-new2"))});
    mMessages.clear();
    StartProgram();

    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("Marker"), {}), QStringLiteral("mine"));
    // The folder holds far more records than the table has slots. The attached display still finds
    // its own, the first new display gets the slot at index kMaxDisplayInfoRecords, and the second
    // gets -1 because none is left.
    EXPECT_EQ(DisplayInfo::numRecords, DisplayInfo::kRecordSlots);
    EXPECT_EQ(Display(1)->mDI_Index, DisplayInfo::kMaxDisplayInfoRecords);
    EXPECT_EQ(Display(2)->mDI_Index, -1);
    // The message is expected once for the whole folder, not once for each record that found no
    // room.
    EXPECT_EQ(mMessages.count(QStringLiteral("DisplayInfo.ReadDatabase - numRecords >= kMaxDisplayInfoRecords "
                                             "DisplayInformation")),
              1);
    // The 2,000 old files, the attached display's file and one for "New 1" make 2,002. "New 2" has
    // no slot and so gets no file.
    EXPECT_EQ(Files().size(), 2002);
    EXPECT_TRUE(Files().contains(QStringLiteral("testhost_New 1-2_Information.xml")));
    EXPECT_TRUE(Files().filter(QStringLiteral(".BAD")).isEmpty());
    // Old records that did not fit into the table must still have their files, byte for byte.
    EXPECT_EQ(digest(others), before);
}

} // namespace
