/*
 * These tests append calibration runs to a display's XML history file through DisplayHistory and
 * check the result as raw bytes, as a parsed document and as records reloaded by HistoryReader.
 * The fixture supplies WriteRun, the file's path and mMessages, the list of texts reported to the
 * user, which a test clears when it wants to count only what follows. Much of the code is about
 * writes that cannot go ahead: damaged files, special files, read-only files and folders that take
 * no new file. Two of the tests work as a pair, one starting the other in two child processes to
 * append at the same time.
 */
#include "calibrator/history/DisplayHistory.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/history/HistoryReader.h"
#include "calibrator/history/tests/HistoryFixture.h"
#include "calibrator/state/Globals.h"
#include "common/records/RecordFileName.h"
#include "platform/framework/RuntimeException.h"
#include "platform/testsupport/ProgramProcess.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <optional>
#include <set>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using DisplayHistoryWriter = HistoryFixture;

QDomDocument Parse(const QByteArray& bytes) {
    QDomDocument document;
    // EXPECT rather than ASSERT, because the fatal macros of GoogleTest return without a value and
    // so cannot be used in a function that returns one. After a failure the caller goes on with
    // whatever the document holds. The bool() lets the line accept a result object as well as a
    // plain bool.
    EXPECT_TRUE(bool(document.setContent(bytes)));
    return document;
}

// The white luminances of the file's records, in the file's order.
std::vector<double> Whites(const QString& path) {
    // A damaged file still yields the records read before the damage, so the error text is checked
    // too and not just the values.
    const HistoryReader::Result result = HistoryReader::ReadFile(path);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    std::vector<double> whites;
    for (const auto& record : result.records)
        whites.push_back(record.white.Y);
    return whites;
}

// Keeps a folder from taking new files while it lives: read-only, or for the superuser, whom mode bits do not bind,
// immutable. Held() is false where neither takes effect.
class UnwritableFolder {
public:
    // An ordinary user is stopped by mode 0555. The superuser needs the immutable flag instead,
    // which takes both a file system that supports it and the privilege to set it; where either is
    // missing, mImmutable stays false and the folder stays writable.
    explicit UnwritableFolder(const QString& folder) : mFolder(folder), mNative(QFile::encodeName(folder)) {
        if (::geteuid() == 0) {
            // The descriptor stays open for the object's whole life, since the destructor needs it
            // to take the flag off again.
            mFd = ::open(mNative.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            int flags = 0;
            if (mFd >= 0 && ::ioctl(mFd, FS_IOC_GETFLAGS, &flags) == 0) {
                // The flag is added to those just read, because the set call replaces the folder's
                // whole set of flags.
                flags |= FS_IMMUTABLE_FL;
                mImmutable = ::ioctl(mFd, FS_IOC_SETFLAGS, &flags) == 0;
            }
        } else {
            ::chmod(mNative.constData(), 0555);
        }
    }
    // The order matters: an immutable folder refuses a change of mode, so the flag has to go
    // before the chmod. The folder ends at mode 0755 whichever way it was held.
    ~UnwritableFolder() {
        if (mImmutable) {
            int flags = 0;
            ::ioctl(mFd, FS_IOC_GETFLAGS, &flags);
            // Only the immutable bit is cleared, so the folder's other flags survive.
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(mFd, FS_IOC_SETFLAGS, &flags);
        }
        if (mFd >= 0)
            ::close(mFd);
        ::chmod(mNative.constData(), 0755);
    }
    // A copy would close the same descriptor a second time and could lift the hold while the other
    // object still relies on it.
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Finds out by trying to create a file, so the answer holds for either way of blocking the
    // folder and does not depend on what the constructor believes it achieved.
    bool Held() const {
        QFile probe(mFolder + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        // The folder took the file, so the probe is removed to leave the folder as the test
        // expects it.
        probe.remove();
        return false;
    }

private:
    QString mFolder;
    QByteArray mNative;
    // Stays -1 for an ordinary user, who needs no descriptor; the destructor closes it only when
    // it was opened.
    int mFd = -1;
    // True only when the flag was really set, so the destructor does not touch the flags
    // otherwise.
    bool mImmutable = false;
};

// Lists direct child elements in document order, skipping text and comments. A null element gives
// an empty list, so an absent element and one without children look the same here.
QStringList ChildNames(const QDomElement& element) {
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names.append(child.tagName());
    return names;
}

// Written under a German locale: the dates are in the one fixed form all the same.
TEST_F(DisplayHistoryWriter, FirstRunCreatesTheFolderAndAWholeDocument) {
    Globals::gGamma->mLuminanceMode = 2;
    ASSERT_FALSE(QDir(FolderPath()).exists());
    // A default-constructed QLocale is a copy of the present default, which is what has to be put
    // back afterwards.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool written = WriteRun({95.047, 100.0, 108.883}, 3);
    // Restored before the result is asserted, because a failed ASSERT leaves the test at once and
    // would carry the German locale into later tests.
    QLocale::setDefault(saved);
    ASSERT_TRUE(written);
    EXPECT_TRUE(mMessages.isEmpty());

    const QByteArray bytes = ReadBytes(CurrentFile());
    EXPECT_TRUE(bytes.endsWith(DisplayHistory::kEndTag));
    const QDomElement root = Parse(bytes).documentElement();
    bool flag = true;
    EXPECT_EQ(root.tagName(), "DisplayHistory");
    EXPECT_EQ(root.attribute("DisplayName"),
              DeviceSupport::GetMonitorNameNEW(Globals::gGamma->GetMonitorHandle(), flag));
    ASSERT_EQ(ChildNames(root), QStringList{"Record"});

    const QDomElement record = root.firstChildElement();
    const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(iso.match(record.attribute("DateTime")).hasMatch()) << record.attribute("DateTime").toStdString();
    // The date and time elements joined by a T must equal the attribute, so all three have to come
    // from one reading of the clock.
    EXPECT_EQ(record.firstChildElement("DateCreated").text() + 'T' + record.firstChildElement("TimeCreated").text(),
              record.attribute("DateTime"));
    // The comparison covers order as well as names, so an element that is added, dropped or moved
    // in the record fails here.
    const QStringList expected = {"Version",
                                  "DateCreated",
                                  "TimeCreated",
                                  "SerialNumber",
                                  "Manufacturer",
                                  "ModelName",
                                  "DisplayName",
                                  "ComputerName",
                                  "DisplayType",
                                  "DisplayTechnology",
                                  "BacklightTechnology",
                                  "ApplicationID",
                                  "ApplicationVersion",
                                  "Platform",
                                  "Process",
                                  "VisualOrMeasured",
                                  "SensorType",
                                  "SensorVersion",
                                  "SensorSerialNumber",
                                  "Black",
                                  "White",
                                  "Red",
                                  "Green",
                                  "Blue",
                                  "RedCount",
                                  "GrnCount",
                                  "BluCount",
                                  "WhiCount",
                                  "RedRamp",
                                  "GrnRamp",
                                  "BluRamp",
                                  "WhiRamp"};
    ASSERT_EQ(ChildNames(record), expected);
    const auto text = [&record](const char* name) { return record.firstChildElement(name).text(); };
    EXPECT_EQ(text("Version"), "3");
    EXPECT_TRUE(DisplayHistory::HistoryFileName(Globals::gGamma.get()).startsWith(text("ComputerName") + "_"));
    EXPECT_EQ(text("Platform"), "1");
    EXPECT_EQ(text("Process"), "3");
    EXPECT_EQ(text("VisualOrMeasured"), "2");
    EXPECT_EQ(text("SensorType"), QString::number(Globals::gSensor->GetSensorType()));
    EXPECT_EQ(text("SensorSerialNumber"), Globals::gSensorSerial);
    EXPECT_EQ(text("White"), "95.047000;100.000000;108.883000");
    // A count of 1 goes with a ramp element that has no children, as the check of RedRamp below
    // shows, while a count of 8 goes with eight children.
    EXPECT_EQ(text("RedCount"), "1");
    EXPECT_EQ(text("WhiCount"), "8");
    EXPECT_TRUE(record.firstChildElement("RedRamp").firstChildElement().isNull());
    // Eight steps divide the 256 levels into steps of 32, each named by its top level: 1 * 32 - 1
    // = 31, 2 * 32 - 1 = 63, up to 8 * 32 - 1 = 255.
    EXPECT_EQ(ChildNames(record.firstChildElement("WhiRamp")),
              (QStringList{"W31", "W63", "W95", "W127", "W159", "W191", "W223", "W255"}));
    // The last ramp step is full drive, so it carries the same value as the White element.
    EXPECT_EQ(record.firstChildElement("WhiRamp").lastChildElement().text(), "95.047000;100.000000;108.883000");
}

TEST_F(DisplayHistoryWriter, AppendKeepsEveryByteBeforeTheEndTag) {
    ASSERT_TRUE(WriteRun({95.0, 100.0, 108.0}));
    const QByteArray first = ReadBytes(CurrentFile());
    ASSERT_TRUE(WriteRun({94.0, 99.0, 107.0}));
    const QByteArray second = ReadBytes(CurrentFile());

    // sizeof counts the terminating zero of the tag's character array, hence the 1 taken off. What
    // remains is the length of the first file without its end tag, the part an append must not
    // alter.
    const qsizetype kept = first.size() - qsizetype(sizeof(DisplayHistory::kEndTag) - 1);
    EXPECT_EQ(second.left(kept), first.left(kept));
    EXPECT_TRUE(second.endsWith(DisplayHistory::kEndTag));
    const QDomElement root = Parse(second).documentElement();
    EXPECT_EQ(ChildNames(root), (QStringList{"Record", "Record"}));
    EXPECT_EQ(root.lastChildElement().firstChildElement("White").text(), "94.000000;99.000000;107.000000");
}

TEST_F(DisplayHistoryWriter, ThousandAppendsReloadAsThousandRecords) {
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(WriteRun({95.0, 100.0 + i * 0.01, 108.0}));
    const HistoryReader::Result result = HistoryReader::ReadFile(CurrentFile());
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    ASSERT_EQ(result.records.size(), 1000u);
    // The last run has i = 999, so its white Y is 100 + 999 * 0.01 = 109.99.
    EXPECT_DOUBLE_EQ(result.records.back().white.Y, 109.99);
    EXPECT_TRUE(mMessages.isEmpty());
}

// The folders a two-process child takes over from its parent, and the runs each child appends.
constexpr const char* kSharedFolders[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                          "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"};
constexpr int kRunsEach = 40;

// Run only as a child of TwoProcessesAppendingLoseNoRecord, in its folders: appends kRunsEach runs whose white Y
// counts up from TAMSIN_CHILD_FIRST_Y in hundredths, once the file TAMSIN_CHILD_GO exists (so both children append
// at the same time).
TEST_F(DisplayHistoryWriter, DISABLED_ChildAppendsRuns) {
    // The parent passes its folders under prefixed names. They are copied to the real names here
    // in the test body, which runs after the fixture's set-up, so they replace whatever folders
    // that set-up chose for this process.
    for (const char* name : kSharedFolders)
        qputenv(name, qgetenv(QByteArray("TAMSIN_CHILD_") + name));
    const QString go = qEnvironmentVariable("TAMSIN_CHILD_GO");
    // Polls about once a millisecond and gives up after 30000 rounds, so a child whose parent
    // never creates the file fails instead of hanging.
    for (int waited = 0; !QFileInfo::exists(go); ++waited) {
        ASSERT_LT(waited, 30000);
        QThread::msleep(1);
    }
    const double firstY = qEnvironmentVariable("TAMSIN_CHILD_FIRST_Y").toDouble();
    for (int i = 0; i < kRunsEach; ++i)
        ASSERT_TRUE(WriteRun({95.0, firstY + i * 0.01, 108.0}));
}

// Two programs append to one display's history at the same time: each append reads what the other wrote under the
// file's lock, so the file ends as one document holding every run of both.
TEST_F(DisplayHistoryWriter, TwoProcessesAppendingLoseNoRecord) {
    ASSERT_TRUE(WriteRun({95.0, 99.0, 108.0}));
    QProcess children[2];
    // The ranges do not overlap: the children write 100.00 to 100.39 and 200.00 to 200.39, so each
    // record can be traced to the run that made it.
    const double firstY[] = {100.0, 200.0};
    // The file lies beside the history folder and not in it, and cleanPath resolves the ".." so
    // that both children get a plain path.
    const QString go = QDir::cleanPath(FolderPath() + QStringLiteral("/../history-children-go"));
    for (int c = 0; c < 2; ++c) {
        QProcessEnvironment extra;
        for (const char* name : kSharedFolders)
            extra.insert(QStringLiteral("TAMSIN_CHILD_") + QLatin1String(name), qEnvironmentVariable(name));
        extra.insert(QStringLiteral("TAMSIN_CHILD_FIRST_Y"), QString::number(firstY[c]));
        extra.insert(QStringLiteral("TAMSIN_CHILD_GO"), go);
        ASSERT_TRUE(testsupport::StartChildTest(
            children[c], QStringLiteral("DisplayHistoryWriter.DISABLED_ChildAppendsRuns"), extra));
    }
    // Created only after both children have been started; this is what releases them.
    WriteBytes(go, "go");
    for (QProcess& child : children) {
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    }
    const HistoryReader::Result result = HistoryReader::ReadFile(CurrentFile());
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    // White Y is compared as whole hundredths, so that rounding in the doubles cannot make equal
    // values differ.
    std::set<long> found;
    for (const auto& record : result.records)
        found.insert(std::lround(record.white.Y * 100));
    // 9900 is the parent's own first run, 99.0 * 100. With 40 runs from each child the set comes
    // to 81 values.
    std::set<long> expected{9900};
    for (double first : firstY)
        for (int i = 0; i < kRunsEach; ++i)
            expected.insert(std::lround(first * 100) + i);
    // The set comparison finds lost or foreign runs but would hide one stored twice; comparing the
    // number of records finds that as well.
    EXPECT_EQ(result.records.size(), expected.size());
    EXPECT_EQ(found, expected);
}

TEST_F(DisplayHistoryWriter, FilesThatDoNotEndAsHistoryFilesAreKeptAndReported) {
    ASSERT_TRUE(WriteRun({95.0, 100.0, 108.0}));
    const QByteArray good = ReadBytes(CurrentFile());
    // The last field says whether the run is expected to be added. Blank space after the end tag,
    // or a file holding nothing else, is accepted; other content that does not finish with the end
    // tag is not.
    const struct {
        const char* what;
        QByteArray content;
        bool appended;
    } cases[] = {
        {"cut short during a write", good.left(good.size() / 2), false},
        {"text after the end tag", good + "<Record>", false},
        {"not XML", "this is not a history file at all", false},
        {"a few bytes", "<Dis", false},
        {"a line end after the end tag", good + "\n", true},
        {"empty", "", true},
        {"only blank lines", "\n\n  \n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(CurrentFile(), c.content);
        mMessages.clear();
        const bool stored = WriteRun({90.0, 95.0, 100.0});
        const QByteArray after = ReadBytes(CurrentFile());
        EXPECT_EQ(stored, c.appended);
        if (c.appended) {
            EXPECT_TRUE(mMessages.isEmpty());
            EXPECT_TRUE(after.endsWith(DisplayHistory::kEndTag));
            const HistoryReader::Result read = HistoryReader::ReadBytes(after);
            EXPECT_TRUE(read.error.isEmpty());
            // Empty and blank files start a new document with just this run, while the good file
            // with a line end already holds one record and gets a second.
            EXPECT_EQ(read.records.size(), c.content.trimmed().isEmpty() ? 1u : 2u);
        } else {
            // A refused file stays as it was byte for byte, so the user can still recover what is
            // in it.
            EXPECT_EQ(after, c.content);
            ASSERT_EQ(mMessages.size(), 1);
            EXPECT_TRUE(mMessages[0].contains(QDir::toNativeSeparators(CurrentFile())));
            EXPECT_TRUE(mMessages[0].contains("was not added"));
        }
    }
}

// A FIFO (an open for reading would wait for a writer) or a device (claims size 0, never ends) where the history
// file belongs: the run is not added and the special file stays; a history file kept as a link to a regular file
// grows through the link.
TEST_F(DisplayHistoryWriter, SpecialFilesAreNotAppendedToAndLinksAreWrittenThrough) {
    ASSERT_TRUE(WriteRun({95.0, 100.0, 108.0}));
    const QString path = CurrentFile();
    const QString target = mHome.Path("kept_History.xml");
    // The real history file is moved aside so that its path is free for the special files, and is
    // linked back at the end.
    ASSERT_TRUE(QFile::rename(path, target));
    const QString fifo = mHome.Path("history.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& special : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(special.toStdString());
        ASSERT_TRUE(QFile::link(special, path));
        mMessages.clear();
        EXPECT_FALSE(WriteRun({90.0, 95.0, 100.0}));
        EXPECT_EQ(mMessages.size(), 1);
        // The link still points to the special file, so the write did not put a regular file in
        // its place.
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), special);
        QFile::remove(path);
    }
    // This time the FIFO itself stands at the path, with no link in between.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_FALSE(WriteRun({90.0, 95.0, 100.0}));
    EXPECT_FALSE(QFileInfo(path).isFile());
    QFile::remove(path);

    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_TRUE(WriteRun({90.0, 95.0, 100.0}));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    // The two records are the first run and the one just written. The three runs refused in
    // between are missing, so a special file, unlike a read-only one, does not keep runs waiting
    // for a later write.
    EXPECT_EQ(HistoryReader::ReadFile(path).records.size(), 2u);
    EXPECT_EQ(HistoryReader::ReadFile(target).records.size(), 2u);
}

// A history file the user made read-only stays as the user left it (the superuser, as CI runs the tests, could write
// it), and is said so once; the runs made meanwhile wait in memory and go, in their order, with the first run after
// the file was made writable again.
TEST_F(DisplayHistoryWriter, AReadOnlyHistoryFileIsLeftAsItIsAndItsRunsWaitInMemory) {
    ASSERT_TRUE(WriteRun({95.0, 100.0, 108.0}));
    const QString path = CurrentFile();
    const QByteArray mine = ReadBytes(path);
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chmod(native.constData(), 0444), 0);
    // The inode number is kept to tell the original file from a replacement: a write that renames
    // a new file over the old one would change it even if content and mode matched.
    struct stat before {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);
    mMessages.clear();

    EXPECT_FALSE(WriteRun({95.0, 101.0, 108.0}));
    EXPECT_FALSE(WriteRun({95.0, 102.0, 108.0}));
    // Two runs failed but there is one message, so the second run joined the waiting ones
    // silently.
    ASSERT_EQ(mMessages.size(), 1) << mMessages.join(" | ").toStdString();
    EXPECT_EQ(mMessages[0], DisplayHistory::kReadOnly().arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(ReadBytes(path), mine);
    struct stat after {};
    ASSERT_EQ(::stat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one of the same mode";
    EXPECT_EQ(after.st_mode & 0777, 0444u);

    ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    EXPECT_TRUE(WriteRun({95.0, 103.0, 108.0}));
    // The waiting runs 101 and 102 go in before 103, which keeps the file in the order the runs
    // were made. These whole numbers survive the six-decimal text exactly, so comparing doubles
    // for equality works.
    EXPECT_EQ(Whites(path), (std::vector<double>{100.0, 101.0, 102.0, 103.0}));
    EXPECT_EQ(mMessages.size(), 1);
}

// A history file that cannot be replaced, either made read-only or in a folder that takes no new file (the
// temporary file of the whole write cannot be made beside it): both keep the runs made meanwhile waiting in memory,
// said once. They go with the next run once the file can be written, or with the quit's last try; what that try
// cannot write either is said lost, and is not added later.
TEST_F(DisplayHistoryWriter, RunsWaitForAFileThatCannotBeWrittenAndTheQuitTriesOnceMore) {
    enum class Ending { NextRun, QuitWhenWritable, QuitWhenStillUnwritable };
    const struct {
        const char* name;
        bool folder; // the folder takes no new file; else the file is read-only
        Ending ending;
    } cases[] = {
        {"read-only file, next run", false, Ending::NextRun},
        {"read-only file, quit once writable", false, Ending::QuitWhenWritable},
        {"read-only file, quit while read-only", false, Ending::QuitWhenStillUnwritable},
        {"folder takes no file, next run", true, Ending::NextRun},
        {"folder takes no file, quit once writable", true, Ending::QuitWhenWritable},
        {"folder takes no file, quit while it takes none", true, Ending::QuitWhenStillUnwritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = CurrentFile();
        // Every case starts from a new file, without the records of the case before.
        QFile::remove(path);
        ASSERT_TRUE(WriteRun({95.0, 100.0, 108.0}));
        const QByteArray mine = ReadBytes(path);
        mMessages.clear();
        {
            // Optional so that writable() can end the hold in the middle of a case; otherwise the
            // end of this block does it, which also restores the folder when the test is left
            // early.
            std::optional<UnwritableFolder> folder;
            if (c.folder) {
                folder.emplace(FolderPath());
                if (!folder->Held())
                    GTEST_SKIP() << "nothing here keeps this user from making files in a folder";
            } else {
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
            }
            // Undoes either obstacle: the reset does nothing when no folder is held, and the chmod
            // gives the file a writable mode in both kinds of case.
            const auto writable = [&] {
                folder.reset();
                ::chmod(QFile::encodeName(path).constData(), 0644);
            };

            EXPECT_FALSE(WriteRun({95.0, 101.0, 108.0}));
            EXPECT_FALSE(WriteRun({95.0, 102.0, 108.0}));
            EXPECT_EQ(ReadBytes(path), mine);
            const QString shown = QDir::toNativeSeparators(path);
            ASSERT_EQ(mMessages.size(), 1) << mMessages.join(" | ").toStdString();
            EXPECT_EQ(mMessages[0],
                      c.folder ? DisplayHistory::kWriteWaits().arg(shown) : DisplayHistory::kReadOnly().arg(shown));
            // Cleared so that the checks below see only what the ending itself reports.
            mMessages.clear();

            switch (c.ending) {
            case Ending::NextRun:
                writable();
                EXPECT_TRUE(WriteRun({95.0, 103.0, 108.0}));
                EXPECT_EQ(Whites(path), (std::vector<double>{100.0, 101.0, 102.0, 103.0}));
                // WriteWaiting returns the number of runs it could not store. Here it is 0 because
                // the run just written took the waiting ones with it.
                EXPECT_EQ(DisplayHistory::WriteWaiting(), 0);
                EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(" | ").toStdString();
                break;
            case Ending::QuitWhenWritable:
                writable();
                EXPECT_EQ(DisplayHistory::WriteWaiting(), 0);
                EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(" | ").toStdString();
                EXPECT_EQ(Whites(path), (std::vector<double>{100.0, 101.0, 102.0}));
                break;
            case Ending::QuitWhenStillUnwritable:
                // Both waiting runs fail again, so they are counted in the result and named as
                // lost in one message.
                EXPECT_EQ(DisplayHistory::WriteWaiting(), 2);
                EXPECT_EQ(mMessages, QStringList{DisplayHistory::kLostAtQuit().arg(shown).arg(2)});
                EXPECT_EQ(ReadBytes(path), mine);
                writable();
                mMessages.clear();
                EXPECT_TRUE(WriteRun({95.0, 103.0, 108.0}));
                // 101 and 102 were dropped when they were reported lost; had they still been
                // waiting, this run would have brought them along.
                EXPECT_EQ(Whites(path), (std::vector<double>{100.0, 103.0}));
                EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(" | ").toStdString();
                break;
            }
        }
        // Nothing may be left waiting in memory, or it would turn up in the file of the next case.
        EXPECT_EQ(DisplayHistory::WriteWaiting(), 0);
    }
}

TEST_F(DisplayHistoryWriter, StaleTemporaryFileOfACrashedWriteLosesNothing) {
    ASSERT_TRUE(WriteRun({95.0, 100.0, 108.0}));
    ASSERT_TRUE(WriteRun({95.0, 101.0, 108.0}));
    const QByteArray before = ReadBytes(CurrentFile());
    // A write that died half way leaves its partial temporary file beside the history file.
    const QString stale = CurrentFile() + ".Xy12Ab";
    // Cutting 40 bytes takes the end tag and some of the last record, so the leftover is not a
    // whole document and would lose data if it were ever used.
    WriteBytes(stale, before.left(before.size() - 40));

    ASSERT_TRUE(WriteRun({95.0, 102.0, 108.0}));
    const HistoryReader::Result result = HistoryReader::ReadFile(CurrentFile());
    EXPECT_TRUE(result.error.isEmpty());
    ASSERT_EQ(result.records.size(), 3u);
    EXPECT_DOUBLE_EQ(result.records[1].white.Y, 101.0);
    // 17 is the length of "</DisplayHistory>", so everything before the old end tag must still be
    // there unchanged.
    EXPECT_TRUE(ReadBytes(CurrentFile()).startsWith(before.left(before.size() - 17)));
}

TEST_F(DisplayHistoryWriter, NumbersUseADecimalPointInEveryLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The middle case covers a negative value, padding to six decimals and rounding: 1234.5678919
    // becomes 1234.567892.
    const struct {
        XYZColor value;
        const char* text;
    } cases[] = {
        {{95.047, 100.0, 108.883}, "95.047000;100.000000;108.883000"},
        {{-0.0012, 0.25, 1234.5678919}, "-0.001200;0.250000;1234.567892"},
        {{0.0, 0.0, 0.0}, "0.000000;0.000000;0.000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayHistory::XYZ2Str(c.value), c.text);
    ASSERT_TRUE(WriteRun({95.5, 100.25, 108.75}));
    QLocale::setDefault(saved);
    const QDomElement record = Parse(ReadBytes(CurrentFile())).documentElement().firstChildElement();
    EXPECT_EQ(record.firstChildElement("White").text(), "95.500000;100.250000;108.750000");
    // The first of eight ramp steps holds an eighth of the white: 95.5 / 8 = 11.9375, 100.25 / 8 =
    // 12.53125 and 108.75 / 8 = 13.59375.
    EXPECT_EQ(record.firstChildElement("WhiRamp").firstChildElement().text(), "11.937500;12.531250;13.593750");
}

TEST_F(DisplayHistoryWriter, RampChildrenAreNamedByDriveLevel) {
    // last is the index of the final ramp entry, so 7 means eight entries and 1 means two. With 0
    // or -1 no children are written.
    const struct {
        int64_t last;
        QStringList names;
    } cases[] = {
        {7, {"W31", "W63", "W95", "W127", "W159", "W191", "W223", "W255"}},
        {1, {"W127", "W255"}},
        {0, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        QDomElement record = document.createElement("Record");
        // The vector is longer than any case needs, which shows that last, and not the vector's
        // size, decides how many children are written.
        DisplayHistory::WriteRamp(document, record, "WhiRamp", c.last, std::vector<XYZColor>(17));
        EXPECT_EQ(ChildNames(record.firstChildElement("WhiRamp")), c.names) << c.last;
    }
    const auto levels = [](int64_t last) {
        QDomDocument document;
        QDomElement record = document.createElement("Record");
        DisplayHistory::WriteRamp(document, record, "GrnRamp", last, std::vector<XYZColor>(last + 1));
        return ChildNames(record.firstChildElement("GrnRamp"));
    };
    // Sixteen entries divide 256 evenly into steps of 16, giving 15, 31 and so on to 255. With
    // seventeen the step is cut to 15, as 256 / 17 is not whole, so the names run 15 - 1 = 14, 30
    // - 1 = 29 and end at 17 * 15 - 1 = 254.
    const QStringList sixteen = levels(15), seventeen = levels(16);
    ASSERT_EQ(sixteen.size(), 16);
    EXPECT_EQ(sixteen.first(), "G15");
    EXPECT_EQ(sixteen[1], "G31");
    EXPECT_EQ(sixteen.last(), "G255");
    ASSERT_EQ(seventeen.size(), 17);
    EXPECT_EQ(seventeen.first(), "G14");
    EXPECT_EQ(seventeen[1], "G29");
    EXPECT_EQ(seventeen.last(), "G254");
}

TEST_F(DisplayHistoryWriter, RecordErrorsLeaveTheDiskUntouched) {
    const XYZColor c{1, 1, 1};
    // A last index of 7 needs eight entries and this ramp has seven, so reading the final one goes
    // out of bounds.
    const std::vector<XYZColor> shortRamp(7);
    EXPECT_THROW(DisplayHistory::WriteFile(Globals::gGamma.get(), Globals::gSensor.get(), 1, c, c, c, c, c, 7,
                                           shortRamp, 7, std::vector<XYZColor>(8), 7, std::vector<XYZColor>(8), 7,
                                           std::vector<XYZColor>(8)),
                 framework::OutOfBoundsException);
    EXPECT_FALSE(QFile::exists(CurrentFile()));
    EXPECT_THROW(
        DisplayHistory::WriteFile(nullptr, Globals::gSensor.get(), 1, c, c, c, c, c, 0, {}, 0, {}, 0, {}, 0, {}),
        framework::NilObjectException);
    // Not even the folder exists after both failures, so a record's errors have to surface before
    // anything is created on disk.
    EXPECT_FALSE(QDir(FolderPath()).exists());
}

TEST_F(DisplayHistoryWriter, FileNamesFromDisplayNamesAreCleaned) {
    // Characters that file names cannot hold on common systems are dropped, not replaced, and so
    // are control characters. In the path-like case the slashes and leading dots go, turning
    // "../../etc/x-1" into "etcx-1", so the name cannot lead out of the history folder.
    const struct {
        QString computer, display, expected;
    } cases[] = {
        {"studio", "Panel-1", "studio_Panel-1_History.xml"},
        {"my/host:1", "A?B*C|D\"E<F>G\\H-2", "myhost1_ABCDEFGH-2_History.xml"},
        {"host", "../../etc/x-1", "host_etcx-1_History.xml"},
        {"host", QString("Dis") + QChar(1) + "play\n-1", "host_Display-1_History.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayHistory::HistoryFileName(c.computer, c.display), c.expected);
    // The limit is in bytes, not characters: U+00E9 takes two bytes in UTF-8, so the display name
    // alone is 600 bytes long.
    const QString longName = DisplayHistory::HistoryFileName(QString(300, 'c'), QString(300, QChar(0x00E9)));
    // Each of the two names may take kMaxNameBytes; the other 13 bytes are the "_" between them
    // and the 12 of "_History.xml", which the shortening must leave whole.
    EXPECT_LE(longName.toUtf8().size(), 2 * DisplayHistory::kMaxNameBytes + 13);
    EXPECT_TRUE(longName.endsWith("_History.xml"));
}

} // namespace
