#include "calibrator/history/tests/HistoryFixture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/Globals.h"
#include "common/prefs/FileMoves.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/tests/TestProfiles.h"
#include "platform/display/DisplayServices.h"
#include "platform/files/AtomicWrite.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace {

using StoreLocks = HistoryFixture;

// One store as its writers use it: our n-th write, and what another process that keeps the store's lock writes at
// the end of its turn (from what it read as it took the lock), and what of both the store lacks.
struct Store {
    const char* what;
    std::function<QString()> path; // the store, beside which its lock file lies
    std::function<void(int n)> write;
    std::function<std::function<void()>()> holderTurn; // called as the holder takes the lock; runs as it lets go
    std::function<QStringList()> missing;              // our writes 1 and 2 and the holder's change
    bool waitsForLock = true;                          // false: the write goes on, never replacing anything
};

QByteArray Bytes(const QString& path) { return colormgmt::testing::ReadFile(path); }

// The holder's turn on a text store: it reads the store as it takes the lock, and writes it back with its change.
std::function<void()> TextTurn(const QString& path, const QByteArray& before, const QByteArray& change) {
    const QByteArray read = Bytes(path);
    return [path, read, before, change] {
        QByteArray written = read;
        ASSERT_TRUE(written.contains(before)) << read.toStdString();
        written.insert(written.indexOf(before), change);
        ASSERT_TRUE(files::WriteAtomic(path, written));
    };
}

QStringList Lacking(const QString& path, const QList<QByteArray>& wanted) {
    const QByteArray bytes = Bytes(path);
    QStringList lacking;
    for (const QByteArray& piece : wanted)
        if (!bytes.contains(piece))
            lacking << QString::fromUtf8(piece);
    return lacking;
}

QString RecordPath() {
    return DisplayInfo::GetRecordFolder().filePath(DisplayInfo::RecordFileOf(Globals::gGamma->mDI_Index));
}

QString ProfilePath(int n) { return colormgmt::EnsureUserProfileFolder() + QStringLiteral("/ours-%1.icc").arg(n); }

// Another process keeps each store's lock (a hung copy, a sync tool): a write costs one bounded wait at most, the next
// ones none, nothing is written past the lock, and once it frees both that process's change and ours are in the store.
TEST_F(StoreLocks, AWriteWaitsForAKeptLockWithoutBlockingAndIsMergedWhenItFrees) {
    const auto* gamma = Globals::gGamma.get();
    const uint32_t display = display::DisplayServices::ActiveDisplays().front().id;
    const QString oldPlace = mHome.Path(QStringLiteral("old")), newPlace = mHome.Path(QStringLiteral("new"));
    const QString movesLock = mHome.Path(QStringLiteral("FileMoves"));
    const Store stores[] = {
        {"display record", RecordPath,
         [gamma](int n) {
             DisplayInfo::SetValue(gamma, QStringLiteral("Ours%1").arg(n), QString::number(n));
             DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), gamma);
         },
         [] { return TextTurn(RecordPath(), "</Record>", "<FromHolder>kept</FromHolder>"); },
         [] {
             return Lacking(RecordPath(), {"<Ours1>1</Ours1>", "<Ours2>2</Ours2>", "<FromHolder>kept</FromHolder>"});
         }},
        {"history", CurrentFile,
         [](int n) {
             ASSERT_TRUE(WriteRun({95.0, 100.0 + n, 108.0}));
         },
         [] { return TextTurn(CurrentFile(), "</DisplayHistory>", "<Record DateTime=\"holder\"/>\n"); },
         [] {
             return Lacking(CurrentFile(), {"95.000000;101.000000;108.000000", "95.000000;102.000000;108.000000",
                                            "<Record DateTime=\"holder\"/>"});
         }},
        {"profile assignments", colormgmt::AssignmentFile,
         [display](int n) {
             ASSERT_TRUE(colormgmt::testing::WriteFile(ProfilePath(n), colormgmt::testing::MakeProfile()));
             ASSERT_TRUE(colormgmt::AssignProfile(display, ProfilePath(n)));
             EXPECT_EQ(colormgmt::AssignedProfilePath(display), QFileInfo(ProfilePath(n)).canonicalFilePath())
                 << "ours holds at once";
         },
         [] { return TextTurn(colormgmt::AssignmentFile(), "\n}", ",\n    \"holder-display\": \"/holder.icc\""); },
         [] {
             return Lacking(colormgmt::AssignmentFile(),
                            {QFileInfo(ProfilePath(2)).canonicalFilePath().toUtf8(), "\"holder-display\""});
         }},
        {"file moves", [movesLock] { return movesLock; },
         [oldPlace, newPlace, movesLock](int n) {
             WriteBytes(oldPlace + QStringLiteral("/%1.txt").arg(n), "ours");
             EXPECT_EQ(PreferencesUtils::MoveToNewPlaces({{oldPlace, newPlace}}, movesLock), 1);
         },
         [newPlace] { return [newPlace] { WriteBytes(newPlace + QStringLiteral("/holder.txt"), "holder"); }; },
         [oldPlace, newPlace] {
             QStringList lacking;
             for (const char* name : {"1.txt", "2.txt", "holder.txt"})
                 if (!QFileInfo::exists(newPlace + QLatin1Char('/') + QLatin1String(name)))
                     lacking << QLatin1String(name);
             if (QFileInfo::exists(oldPlace))
                 lacking << QStringLiteral("the earlier place gone");
             return lacking;
         },
         false},
    };
    for (const Store& store : stores) {
        SCOPED_TRACE(store.what);
        store.write(0);
        const QFileInfo file(store.path());
        const QByteArray lockFile = QFile::encodeName(file.path() + QStringLiteral("/.") + file.fileName() + ".lock");
        const int held = ::open(lockFile.constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(held, 0) << lockFile.toStdString();
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        const std::function<void()> holderWrites = store.holderTurn();
        const QByteArray before = Bytes(store.path());

        QElapsedTimer spent;
        spent.start();
        store.write(1);
        const qint64 first = spent.restart();
        EXPECT_LT(first, files::kStoreLockWorkingWaitMs) << "one short wait";
        store.write(2);
        // The second write does what the first did but its wait; half a wait more is a wait.
        EXPECT_LT(spent.elapsed(), first - files::kStoreLockWaitMs / 2) << "no second wait";
        if (store.waitsForLock) {
            EXPECT_TRUE(Bytes(store.path()) == before) << "nothing written past the lock";
        }

        holderWrites();
        ::close(held);
        const QDeadlineTimer deadline(10000);
        while (!store.missing().isEmpty() && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        EXPECT_EQ(store.missing().join(QLatin1Char('|')).toStdString(), "") << Bytes(store.path()).toStdString();
    }
    EXPECT_EQ(mMessages, QStringList());
}

} // namespace
