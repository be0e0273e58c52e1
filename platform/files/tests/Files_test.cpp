#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/FileStamp.h"
#include "platform/files/LockedWrite.h"
#include "platform/files/XmlFront.h"

#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/Waits.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Get(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

ino_t Inode(const QString& path) {
    struct stat status {};
    return ::lstat(Native(path).constData(), &status) == 0 ? status.st_ino : 0;
}

mode_t Mode(const QString& path) {
    struct stat status {};
    return ::lstat(Native(path).constData(), &status) == 0 ? status.st_mode : 0;
}

// The names a folder holds, hidden ones included.
QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.IsValid());
        ASSERT_TRUE(QDir().mkpath(home.Path("a")));
        ASSERT_TRUE(QDir().mkpath(home.Path("b")));
        Put(home.Path("b/regular"), "held");
        Put(home.Path("b/empty"), "");
        Put(home.Path("b/large"), QByteArray(101, 'x'));
        ASSERT_EQ(::mkfifo(Native(home.Path("b/fifo")).constData(), 0600), 0);
        ASSERT_EQ(::symlink("../b/fifo", Native(home.Path("a/to-fifo")).constData()), 0);
        ASSERT_EQ(::symlink("../b/regular", Native(home.Path("a/to-regular")).constData()), 0);
        ASSERT_EQ(::symlink("to-regular", Native(home.Path("a/to-link")).constData()), 0);
        ASSERT_EQ(::symlink("loop", Native(home.Path("a/loop")).constData()), 0);
    }

    testsupport::PrivateHome home;
};

TEST_F(FilesTest, ReadCappedReadsRegularFilesOnlyAndNoMoreThanTheCap) {
    struct Case {
        const char* name;
        std::optional<QByteArray> expected;
        int errorNumber;
    };
    const Case cases[] = {
        {"b/regular", QByteArray("held"), 0}, {"b/empty", QByteArray(""), 0},   {"a/to-regular", QByteArray("held"), 0},
        {"a/to-link", QByteArray("held"), 0}, {"b/large", std::nullopt, EFBIG}, {"b/fifo", std::nullopt, EINVAL},
        {"a/to-fifo", std::nullopt, EINVAL},  {"b", std::nullopt, EINVAL},      {"b/missing", std::nullopt, ENOENT},
        {"a/loop", std::nullopt, ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home.Path(QString::fromLatin1(c.name));
        QString error;
        int number = 0;
        const std::optional<QByteArray> bytes = files::ReadCapped(path, 100, &error, &number);
        EXPECT_EQ(bytes, c.expected);
        EXPECT_EQ(number, c.errorNumber);
        if (!c.expected) {
            EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
        }
    }
}

TEST_F(FilesTest, ReadCappedCapsWhatItReadsNotWhatTheSizeClaims) {
    // A character device claims size 0 and holds no end; a file under /proc claims 0 and holds more.
    int number = 0;
    EXPECT_FALSE(files::ReadCapped(QStringLiteral("/dev/zero"), 1 << 20, nullptr, &number));
    EXPECT_EQ(number, EINVAL);
    const std::optional<QByteArray> status = files::ReadCapped(QStringLiteral("/proc/self/status"), 1 << 20);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->startsWith("Name:"));
    EXPECT_FALSE(files::ReadCapped(QStringLiteral("/proc/self/status"), 8, nullptr, &number));
    EXPECT_EQ(number, EFBIG);
}

TEST_F(FilesTest, WriteAtomicReplacesRegularFilesAndRefusesOthers) {
    struct Case {
        const char* name;
        bool written;
    };
    const Case cases[] = {
        {"b/regular", true}, {"b/new", true},   {"b/fifo", false},      {"a/to-fifo", false},
        {"b", false},        {"a/loop", false}, {"missing/new", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home.Path(QString::fromLatin1(c.name));
        QString error;
        EXPECT_EQ(files::WriteAtomic(path, "written", &error), c.written) << error.toStdString();
        if (c.written)
            EXPECT_EQ(Get(path), "written");
        else
            EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
    }
    EXPECT_TRUE(S_ISFIFO(Mode(home.Path("b/fifo"))));
    EXPECT_EQ(Names(home.Path("b")), (QStringList{"empty", "fifo", "large", "new", "regular"}));
}

dev_t Device(const QString& path) {
    struct stat status {};
    return ::stat(Native(path).constData(), &status) == 0 ? status.st_dev : 0;
}

TEST_F(FilesTest, WriteAtomicWritesThroughLinksInsideTheTargetsFolder) {
    // A temporary file anywhere but beside the target cannot be renamed over it: the link's folder takes no new
    // files, and where a second file system is at hand the target lives there (a rename across file systems
    // fails, which binds a privileged user too).
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/files-test-XXXXXX"));
    const bool otherDevice = elsewhere.isValid() && Device(elsewhere.path()) != Device(home.Root());
    const QString folder = otherDevice ? elsewhere.path() : home.Path("b");
    const QString target = folder + QStringLiteral("/regular");
    if (otherDevice) {
        Put(target, "held");
        ASSERT_EQ(::unlink(Native(home.Path("a/to-regular")).constData()), 0);
        ASSERT_EQ(::symlink(Native(target).constData(), Native(home.Path("a/to-regular")).constData()), 0);
    }
    if (!otherDevice && ::geteuid() == 0)
        GTEST_SKIP() << "nothing here keeps a privileged user from writing in the link's folder";
    const ino_t before = Inode(target);
    ASSERT_EQ(::chmod(Native(home.Path("a")).constData(), 0500), 0);
    QString error;
    const bool written = files::WriteAtomic(home.Path("a/to-link"), "through", &error);
    ::chmod(Native(home.Path("a")).constData(), 0700);
    ASSERT_TRUE(written) << error.toStdString();
    EXPECT_EQ(Get(target), "through");
    EXPECT_NE(Inode(target), before) << "replaced by rename, not rewritten in place";
    EXPECT_TRUE(S_ISLNK(Mode(home.Path("a/to-link"))));
    EXPECT_TRUE(S_ISLNK(Mode(home.Path("a/to-regular"))));
    EXPECT_EQ(Names(home.Path("a")), (QStringList{"loop", "to-fifo", "to-link", "to-regular"}));
    EXPECT_TRUE(Names(folder).contains("regular"));
    EXPECT_FALSE(Names(folder).join(' ').contains(".tmp")) << Names(folder).join(' ').toStdString();
}

TEST_F(FilesTest, WriteAtomicKeepsPermissionBitsAndCreatesThroughDanglingLinks) {
    const QString target = home.Path("b/regular");
    ASSERT_EQ(::chmod(Native(target).constData(), 0640), 0);
    ASSERT_TRUE(files::WriteAtomic(target, "again"));
    EXPECT_EQ(Mode(target) & 07777, 0640u);

    ASSERT_EQ(::symlink("../b/later", Native(home.Path("a/dangling")).constData()), 0);
    ASSERT_TRUE(files::WriteAtomic(home.Path("a/dangling"), "later"));
    EXPECT_EQ(Get(home.Path("b/later")), "later");
    EXPECT_TRUE(S_ISLNK(Mode(home.Path("a/dangling"))));
}

// A store's file without any write permission bit is left as it is, by the superuser too (as CI runs the tests),
// whatever it is reached through; it is said read-only once, and once more after a write of it succeeded again.
TEST_F(FilesTest, WriteStoreLeavesAReadOnlyFileAsItIsAndSaysSoOnce) {
    const struct {
        const char* name;
        mode_t mode;
        bool readOnly;
    } modes[] = {{"b/r444", 0444, true},
                 {"b/r400", 0400, true},
                 {"b/r000", 0000, true},
                 {"b/w644", 0644, false},
                 {"b/w200", 0200, false}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        Put(home.Path(m.name), "mine");
        ASSERT_EQ(::chmod(Native(home.Path(m.name)).constData(), m.mode), 0);
        EXPECT_EQ(files::IsReadOnly(home.Path(m.name)), m.readOnly);
    }
    EXPECT_FALSE(files::IsReadOnly(home.Path("b/missing")));

    const QString file = home.Path("b/r444");
    ASSERT_EQ(::symlink("../b/r444", Native(home.Path("a/to-r444")).constData()), 0);
    EXPECT_TRUE(files::IsReadOnly(home.Path("a/to-r444")));
    const ino_t before = Inode(file);
    QString error;
    int number = 0;
    EXPECT_EQ(files::WriteStore(file, "program's", &error, &number), files::StoreWrite::ReadOnly);
    EXPECT_EQ(number, EACCES);
    EXPECT_TRUE(error.startsWith(file)) << error.toStdString();
    EXPECT_EQ(files::WriteStore(file, "program's"), files::StoreWrite::StillReadOnly);
    EXPECT_EQ(files::WriteStore(home.Path("a/to-r444"), "program's"), files::StoreWrite::ReadOnly)
        << "said once for each name a store writes";
    EXPECT_EQ(Get(file), "mine");
    EXPECT_EQ(Inode(file), before);
    EXPECT_EQ(Mode(file) & 07777, 0444u);

    ASSERT_EQ(::chmod(Native(file).constData(), 0644), 0);
    EXPECT_EQ(files::WriteStore(file, "program's"), files::StoreWrite::Written);
    EXPECT_EQ(Get(file), "program's");
    ASSERT_EQ(::chmod(Native(file).constData(), 0444), 0);
    EXPECT_EQ(files::WriteStore(file, "again"), files::StoreWrite::ReadOnly) << "said again after a write";
    EXPECT_EQ(Get(file), "program's");

    EXPECT_EQ(files::WriteStore(home.Path("a/new"), "fresh"), files::StoreWrite::Written);
    EXPECT_EQ(Get(home.Path("a/new")), "fresh");
    EXPECT_EQ(files::WriteStore(home.Path("b/fifo"), "x", &error, &number), files::StoreWrite::Failed);
}

TEST_F(FilesTest, CopyAsideHoldsTheBytesThemselves) {
    const QString original = home.Path("a/to-regular");
    const QString copy = home.Path("a/kept.bad");
    ASSERT_EQ(::chmod(Native(home.Path("b/regular")).constData(), 0600), 0);
    QString error;
    ASSERT_TRUE(files::CopyAside(original, copy, &error)) << error.toStdString();
    EXPECT_TRUE(S_ISREG(Mode(copy)));
    EXPECT_EQ(Mode(copy) & 07777, 0600u);
    EXPECT_NE(Inode(copy), Inode(home.Path("b/regular")));
    ASSERT_TRUE(files::WriteAtomic(original, "replaced"));
    EXPECT_EQ(Get(copy), "held");

    int number = 0;
    EXPECT_FALSE(files::CopyAside(home.Path("a/to-fifo"), copy, &error, &number));
    EXPECT_EQ(number, EINVAL);
    EXPECT_FALSE(files::CopyAside(home.Path("b/large"), copy, &error, &number, 100));
    EXPECT_EQ(number, EFBIG);
    EXPECT_EQ(Get(copy), "held");
}

TEST_F(FilesTest, WriteNewCreatesWholeFilesAndNeverReplacesAnything) {
    QString error;
    int number = 0;
    ASSERT_TRUE(files::WriteNew(home.Path("a/new"), "fresh", &error, &number)) << error.toStdString();
    EXPECT_EQ(Get(home.Path("a/new")), "fresh");
    EXPECT_TRUE(S_ISREG(Mode(home.Path("a/new"))));
    // A regular file, a link to one, a dangling link and a FIFO all stay as they are.
    ASSERT_EQ(::symlink("missing", Native(home.Path("a/dangling")).constData()), 0);
    for (const char* taken : {"b/regular", "a/to-regular", "a/dangling", "b/fifo"}) {
        SCOPED_TRACE(taken);
        number = 0;
        EXPECT_FALSE(files::WriteNew(home.Path(taken), "other", &error, &number));
        EXPECT_EQ(number, EEXIST);
    }
    EXPECT_EQ(Get(home.Path("b/regular")), "held");
    // No temporary file is left behind.
    EXPECT_EQ(Names(home.Path("a")).filter(".tmp-").size(), 0);
}

// A move lands the same bytes and permission bits under the new name and removes the old one, on one file system and
// across two (the copy road); it never replaces anything there, and moves only regular files, leaving all else.
TEST_F(FilesTest, MoveNewMovesRegularFilesWholeAndNeverReplaces) {
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/files-test-XXXXXX"));
    struct stat here {
    }, there{};
    const bool otherFileSystem = elsewhere.isValid() && ::stat(Native(home.Path("a")).constData(), &here) == 0 &&
                                 ::stat(Native(elsewhere.path()).constData(), &there) == 0 &&
                                 here.st_dev != there.st_dev;
    QStringList targets{home.Path("a/moved")};
    if (otherFileSystem)
        targets << elsewhere.filePath(QStringLiteral("moved"));
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        Put(home.Path("b/mine"), "readings");
        ASSERT_EQ(::chmod(Native(home.Path("b/mine")).constData(), 0640), 0);
        QString error;
        ASSERT_TRUE(files::MoveNew(home.Path("b/mine"), target, &error)) << error.toStdString();
        EXPECT_EQ(Get(target), "readings");
        EXPECT_EQ(Mode(target) & 07777, 0640u);
        EXPECT_FALSE(QFileInfo::exists(home.Path("b/mine")));
        EXPECT_EQ(Names(QFileInfo(target).path()).filter(".tmp-").size(), 0);
    }
    if (!otherFileSystem)
        GTEST_LOG_(INFO) << "no second file system at /dev/shm: the copy road is not checked";

    struct Case {
        const char* from;
        const char* to;
        int number;
    };
    ASSERT_EQ(::symlink("missing", Native(home.Path("a/dangling")).constData()), 0);
    const Case cases[] = {{"b/regular", "b/empty", EEXIST},    {"b/regular", "a/to-regular", EEXIST},
                          {"b/regular", "a/dangling", EEXIST}, {"b/regular", "b/fifo", EEXIST},
                          {"b/fifo", "a/fresh", EINVAL},       {"a/to-regular", "a/fresh", EINVAL},
                          {"b/none", "a/fresh", ENOENT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        int number = 0;
        EXPECT_FALSE(files::MoveNew(home.Path(c.from), home.Path(c.to), nullptr, &number));
        EXPECT_EQ(number, c.number);
        EXPECT_FALSE(QFileInfo::exists(home.Path("a/fresh")));
    }
    EXPECT_EQ(Get(home.Path("b/regular")), "held");
    EXPECT_EQ(Get(home.Path("b/empty")), "");
    EXPECT_TRUE(QFileInfo(home.Path("a/to-regular")).isSymLink());
}

QByteArray Nested(int depth) { return QByteArray("<e>").repeated(depth) + QByteArray("</e>").repeated(depth); }

// One holder of a store's lock at a time: a second waits no longer than it is told and then goes on unheld, told
// that another holds it; once the first is gone, the lock is free. The lock file lies beside the name the store is
// reached by, a link's too, never in the folder the link points into.
TEST_F(FilesTest, AStoreLockHasOneHolderAndABoundedWait) {
    const QString store = home.Path("a/to-regular");
    {
        const files::StoreLock first(store);
        EXPECT_TRUE(first.Held());
        EXPECT_TRUE(QFileInfo::exists(home.Path("a/.to-regular.lock")));
        EXPECT_FALSE(QFileInfo::exists(home.Path("b/.regular.lock")));
        QElapsedTimer waited;
        waited.start();
        const files::StoreLock second(store, 300);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_GE(waited.elapsed(), 250);
    }
    EXPECT_TRUE(files::StoreLock(store, 0).Held());
    const files::StoreLock nowhere(home.Path("missing/x"), 0);
    EXPECT_FALSE(nowhere.Held()) << "no folder, no lock";
    EXPECT_FALSE(nowhere.HeldElsewhere());
}

// A lock another holder keeps costs one wait per process and store: later locks of that store only try it, while
// another store's lock still waits; once a lock of the store has been taken again, a kept lock is waited for once
// more.
TEST_F(FilesTest, AKeptStoreLockIsWaitedForOncePerProcessAndStore) {
    const QString store = home.Path("a/kept"), other = home.Path("a/other");
    constexpr int kWaitMs = 1000;
    const auto waitedMs = [](const QString& path) {
        QElapsedTimer waited;
        waited.start();
        const files::StoreLock lock(path, kWaitMs);
        EXPECT_TRUE(lock.HeldElsewhere()) << path.toStdString();
        return waited.elapsed();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            const files::StoreLock keeper(store), otherKeeper(other);
            ASSERT_TRUE(keeper.Held() && otherKeeper.Held());
            const qint64 first = waitedMs(store);
            EXPECT_GE(first, kWaitMs - 50) << "the first lock waits";
            // A lock that only tries takes what the first took besides its wait; half a wait more is a wait.
            EXPECT_LT(waitedMs(store), first - kWaitMs / 2) << "the next ones do not";
            EXPECT_LT(waitedMs(store), first - kWaitMs / 2);
            EXPECT_GE(waitedMs(other), kWaitMs - 50) << "another store waits for its own lock";
        }
        EXPECT_TRUE(files::StoreLock(store, 0).Held());
        EXPECT_TRUE(files::StoreLock(other, 0).Held());
    }
}

// A store's write runs at once under its lock; while another holder keeps the lock it waits, costing one bounded wait
// in all, and goes at the next try once the lock frees, or, at the last try, without the lock.
TEST_F(FilesTest, ALockedWriteWaitsForAKeptLockAndGoesWhenItFreesOrAtTheLastTry) {
    const QString store = home.Path("a/store");
    int runs = 0;
    files::LockedWrite write([&] { ++runs; });
    ASSERT_TRUE(write.Run(store));
    EXPECT_EQ(runs, 1);
    for (const bool frees : {true, false}) {
        SCOPED_TRACE(frees ? "the lock frees" : "the last try");
        runs = 0;
        auto keeper = std::make_unique<files::StoreLock>(store);
        ASSERT_TRUE(keeper->Held());
        QElapsedTimer spent;
        spent.start();
        EXPECT_FALSE(write.Run(store));
        const qint64 first = spent.restart();
        EXPECT_FALSE(write.Run(store));
        EXPECT_LT(spent.elapsed(), first - files::kStoreLockWaitMs / 2) << "one wait";
        EXPECT_TRUE(write.Waiting());
        EXPECT_EQ(runs, 0);
        if (frees) {
            keeper.reset();
            EXPECT_TRUE(write.Run(store));
        } else {
            write.Finish();
        }
        EXPECT_FALSE(write.Waiting());
        EXPECT_EQ(runs, 1);
        write.Finish();
        EXPECT_EQ(runs, 1) << "nothing waits";
    }
}

// The last try of a waiting write waits for a holder that has worked on the store since the write began to wait,
// longer than one short wait and though no work of it is seen during the wait (it sits between its read and its
// write): the write then goes under the lock, not beside a write of the holder's that would replace it.
TEST_F(FilesTest, TheLastTryWaitsForAHolderAtWorkAndWritesUnderTheLock) {
    const QString store = home.Path("b/store");
    ASSERT_TRUE(QDir().mkpath(home.Path("b")));
    std::atomic<bool> kept{true};
    bool keptDuringWrite = true;
    files::LockedWrite write([&] { keptDuringWrite = kept; });
    auto keeper = std::make_unique<files::StoreLock>(store);
    ASSERT_TRUE(keeper->Held());
    EXPECT_FALSE(write.Run(store));
    ASSERT_TRUE(write.Waiting());
    // The holder's work: the store changed after the wait ran out.
    ASSERT_TRUE(files::WriteAtomic(store, "written by the holder"));
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * files::kStoreLockWaitMs));
        kept = false;
        keeper.reset();
    });
    write.Finish();
    holder.join();
    EXPECT_FALSE(write.Waiting());
    EXPECT_FALSE(keptDuringWrite) << "written beside the holder";
}

// Temporary files left by killed writes go at the next write of their file and at a sweep of their folder: those
// whose lock is free once past their creation moment; one whose writer still holds it stays.
TEST_F(FilesTest, LeftoverTemporariesAreSweptAndLiveOnesKept) {
    const auto age = [](const QString& path, int seconds) {
        const QDateTime then = QDateTime::currentDateTime().addSecs(-seconds);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(then, QFileDevice::FileModificationTime));
    };
    const QString old = home.Path("a/.store.tmp-old"), fresh = home.Path("a/.store.tmp-fresh"),
                  live = home.Path("a/.store.tmp-live"), other = home.Path("a/.other.tmp-old"),
                  plain = home.Path("a/store.tmp-notours");
    for (const QString& path : {old, fresh, live, other, plain})
        Put(path, "part");
    for (const QString& path : {old, live, other, plain})
        age(path, 30);
    const int held = ::open(Native(live).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(files::WriteAtomic(home.Path("a/store"), "whole"));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(fresh)) << "just made: its writer may be about to lock it";
    EXPECT_TRUE(QFile::exists(live));
    EXPECT_TRUE(QFile::exists(other)) << "another file's temporaries wait for its write or a sweep";

    EXPECT_EQ(files::SweepTemporaries(home.Path("a")), 1);
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(QFile::exists(plain));
    ::close(held);
    EXPECT_EQ(files::SweepTemporaries(home.Path("a")), 1);
    EXPECT_FALSE(QFile::exists(live));
    EXPECT_EQ(Get(home.Path("a/store")), "whole");
}

// Puts the file's modification time back to what it was.
void PutBack(const QString& path, const timespec& modified) {
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, Native(path).constData(), times, 0), 0);
}

// The one rule for a changed file: a file only read is the same; a rewrite of the same size whose modification time
// was put back, a file of the same bytes and times put in its place by a rename, and a truncation are changes.
TEST_F(FilesTest, AFileStampTellsEveryChangeOfTheFile) {
    const QByteArray bytes = "the picture as it was";
    struct Case {
        const char* name;
        std::function<void(const QString& path, const timespec& modified)> change;
        bool same;
    };
    const Case cases[] = {
        {"read, untouched", [](const QString& path, const timespec&) { EXPECT_FALSE(Get(path).isEmpty()); }, true},
        {"rewritten at the same size, its time put back",
         [&](const QString& path, const timespec& modified) {
             Put(path, QByteArray(bytes.size(), 'y'));
             PutBack(path, modified);
         },
         false},
        {"replaced by rename with the same bytes and time",
         [&](const QString& path, const timespec& modified) {
             const QString twin = path + QStringLiteral(".new");
             Put(twin, bytes);
             PutBack(twin, modified);
             ASSERT_EQ(::rename(Native(twin).constData(), Native(path).constData()), 0);
         },
         false},
        {"truncated, its time put back",
         [&](const QString& path, const timespec& modified) {
             ASSERT_EQ(::truncate(Native(path).constData(), bytes.size() / 2), 0);
             PutBack(path, modified);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home.Path("b/stamped");
        Put(path, bytes);
        ASSERT_TRUE(testsupport::AwaitTheNextFileTimeTick(path));
        const std::optional<files::FileStamp> before = files::StampOf(path);
        ASSERT_TRUE(before);
        c.change(path, before->modified);
        const std::optional<files::FileStamp> after = files::StampOf(path);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->modified.tv_sec, before->modified.tv_sec);
        EXPECT_EQ(after->modified.tv_nsec, before->modified.tv_nsec);
        EXPECT_EQ(*after == *before, c.same);
    }
    // No regular file, no stamp: nothing there, a FIFO, a folder, and a link when links are not followed.
    EXPECT_FALSE(files::StampOf(home.Path("b/none")));
    EXPECT_FALSE(files::StampOf(home.Path("b/fifo")));
    EXPECT_FALSE(files::StampOf(home.Path("a/to-fifo")));
    EXPECT_FALSE(files::StampOf(home.Path("b")));
    EXPECT_FALSE(files::StampOf(QString()));
    EXPECT_TRUE(files::StampOf(home.Path("a/to-regular")) == files::StampOf(home.Path("b/regular")));
    EXPECT_FALSE(files::StampOf(home.Path("a/to-regular"), false));
}

TEST(XmlFrontTest, RefusesDtdsEntitiesDeepNestingAndMalformedText) {
    struct Case {
        const char* what;
        QByteArray text;
        bool accepted;
        QXmlStreamReader::Error code;
    };
    const Case cases[] = {
        {"plain", "<?xml version=\"1.0\"?><a x=\"&amp;\"><b>&lt;&#65;</b><!-- c --></a>", true,
         QXmlStreamReader::NoError},
        {"at the depth limit", Nested(files::kMaxXmlDepth), true, QXmlStreamReader::NoError},
        {"one deeper", Nested(files::kMaxXmlDepth + 1), false, QXmlStreamReader::CustomError},
        {"100000 deep", Nested(100000), false, QXmlStreamReader::CustomError},
        {"DTD", "<?xml version=\"1.0\"?><!DOCTYPE a><a/>", false, QXmlStreamReader::CustomError},
        {"internal entity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false, QXmlStreamReader::CustomError},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", false,
         QXmlStreamReader::CustomError},
        {"undeclared entity", "<a>&e;</a>", false, QXmlStreamReader::NotWellFormedError},
        {"unclosed", "<a><b></a>", false, QXmlStreamReader::NotWellFormedError},
        {"two roots", "<a/><b/>", false, QXmlStreamReader::NotWellFormedError},
        {"empty", "", false, QXmlStreamReader::PrematureEndOfDocumentError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        QXmlStreamReader::Error code = QXmlStreamReader::NoError;
        EXPECT_EQ(files::CheckXml(c.text, &error, files::kMaxXmlDepth, &code), c.accepted);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(error.isEmpty(), c.accepted) << error.toStdString();

        QDomDocument document;
        document.setContent(QByteArray("<old/>"));
        EXPECT_EQ(files::ParseXml(c.text, document), c.accepted);
        EXPECT_EQ(document.documentElement().isNull(), !c.accepted);
    }
    EXPECT_FALSE(files::CheckXml("<a><b/></a>", nullptr, 1));
}

// The prefix reader keeps what a damaged text holds up to its fault, less a leaf that may be cut, and refuses what
// the whole-text reader refuses for safety.
TEST(XmlFrontTest, PrefixKeepsTheWholeElementsBeforeAFault) {
    struct Case {
        const char* what;
        QByteArray text;
        qint64 maxElements;
        bool accepted, complete;
        const char* built; // the document as written back, without indentation
    };
    const Case cases[] = {
        {"whole", "<a x=\"1\"><b>t &amp; u</b>\n  <!-- c --><c/><![CDATA[<d>]]></a>", 10, true, true,
         "<a x=\"1\"><b>t &amp; u</b><!-- c --><c/><![CDATA[<d>]]></a>"},
        {"cut in a value", "<a><b>1</b><b>2</b><c><b>0.12", 10, true, false, "<a><b>1</b><b>2</b><c/></a>"},
        {"cut in a tag", "<a><s><b>1</b><b>2</b></s><s><b>3</b><b", 10, true, false,
         "<a><s><b>1</b><b>2</b></s><s><b>3</b></s></a>"},
        {"cut after the root's start", "<a><", 10, true, false, "<a/>"},
        {"malformed inside", "<a><b>1</b><c></b></a>", 10, true, false, "<a><b>1</b></a>"},
        {"at the element cap", "<a><b/><b/></a>", 3, true, true, "<a><b/><b/></a>"},
        {"over the element cap", "<a><b/><b/><b/></a>", 3, true, false, "<a><b/><b/></a>"},
        {"no root", "", 10, false, false, ""},
        {"DTD", "<!DOCTYPE a><a/>", 10, false, false, ""},
        {"entity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", 10, false, false, ""},
        {"too deep", Nested(files::kMaxXmlDepth + 1), 1000, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDomDocument document;
        files::XmlPrefix read;
        QString error;
        EXPECT_EQ(files::ParseXmlPrefix(c.text, document, read, c.maxElements, &error), c.accepted);
        EXPECT_EQ(error.isEmpty(), c.accepted) << error.toStdString();
        EXPECT_EQ(read.complete, c.complete);
        EXPECT_EQ(read.stop.isEmpty(), !c.accepted || c.complete) << read.stop.toStdString();
        EXPECT_EQ(document.toString(-1).remove(u'\n').toStdString(), c.built);
    }
}

} // namespace
