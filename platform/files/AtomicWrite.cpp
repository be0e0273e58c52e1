#include "platform/files/AtomicWrite.h"

#include "platform/files/CappedRead.h"
#include "platform/files/FileStamp.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

// As many links as the kernel follows in one path lookup.
constexpr int kMaxLinkHops = 40;

bool Fail(const QString& path, const QString& why, int number, QString* error, int* errorNumber) {
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, why);
    if (errorNumber)
        *errorNumber = number;
    return false;
}

QString SystemText(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

struct Target {
    QByteArray path;               // the file that is replaced: no link
    std::optional<mode_t> oldMode; // its permission bits when it exists
};

// Follows path through any links to the file a write replaces. Fails on a link loop, an unreadable link, or an
// existing file that is not regular.
bool ResolveTarget(const QString& path, Target& target, QString* error, int* errorNumber) {
    QByteArray current = QFile::encodeName(path);
    for (int hops = 0;; ++hops) {
        struct stat status {};
        if (::lstat(current.constData(), &status) != 0) {
            if (errno == ENOENT) {
                target.path = current;
                return true;
            }
            const int number = errno;
            return Fail(path, QStringLiteral("cannot be examined: ") + SystemText(number), number, error, errorNumber);
        }
        if (S_ISREG(status.st_mode)) {
            target.path = current;
            target.oldMode = status.st_mode & 07777;
            return true;
        }
        if (!S_ISLNK(status.st_mode))
            return Fail(path, QStringLiteral("is not a regular file"), EINVAL, error, errorNumber);
        if (hops == kMaxLinkHops)
            return Fail(path, QStringLiteral("symbolic links nest too deep"), ELOOP, error, errorNumber);
        QByteArray link(4096, '\0');
        const ssize_t length = ::readlink(current.constData(), link.data(), static_cast<size_t>(link.size()));
        if (length < 0 || length >= link.size()) {
            const int number = length < 0 ? errno : ENAMETOOLONG;
            return Fail(path, QStringLiteral("symbolic link cannot be read: ") + SystemText(number), number, error,
                        errorNumber);
        }
        link.truncate(length);
        if (!link.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            link.prepend(slash < 0 ? QByteArray() : current.left(slash + 1));
        }
        current = link;
    }
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, data, static_cast<size_t>(left));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += put;
        left -= put;
    }
    return true;
}

QByteArray TemporaryPrefix(const QByteArray& name) { return '.' + name + ".tmp-"; }

// A new file beside target, created with the usual permission bits (0666 less the umask) and locked for as long as
// its writer holds it open; -1 on failure.
int CreateTemporary(const QByteArray& folder, const QByteArray& name, QByteArray& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The system's generator: a name nobody can guess, without seeding a generator of our own first.
        tempPath = folder + TemporaryPrefix(name) + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB); // new and unseen: nothing else holds it
            return fd;
        }
        if (errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes bytes to a new temporary file beside folder/name and closes it; the temporary file's path in tempPath and,
// in held, a descriptor that keeps the file's lock until the caller has moved the file and closes it. 0 on success,
// else the errno value (the temporary file is then gone and held -1).
int WriteTemporary(const QByteArray& folder, const QByteArray& name, const QByteArray& bytes,
                   std::optional<mode_t> mode, QByteArray& tempPath, int& held) {
    held = -1;
    const int fd = CreateTemporary(folder, name, tempPath);
    if (fd < 0)
        return errno;
    held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    bool written = (!mode || ::fchmod(fd, *mode) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int number = written ? 0 : errno;
    if (::close(fd) != 0 && written)
        number = errno;
    if (number != 0) {
        ::unlink(tempPath.constData());
        if (held >= 0)
            ::close(held);
        held = -1;
    }
    return number;
}

// Whether a temporary file is left over: its writer is gone (its lock is free) and it is older than the moment
// between its creation and its lock, or locks cannot be taken there and it is older than any write takes.
bool IsStale(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    const double age = std::difftime(std::time(nullptr), status.st_mtime);
    bool stale;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        stale = age >= kStaleUnlockedSeconds;
    else
        stale = errno != EWOULDBLOCK && age >= kStaleTemporarySeconds;
    ::close(fd);
    return stale;
}

// Removes the stale temporary files in folder whose names begin with prefix (every writer's when it is ".").
int Sweep(const QByteArray& folder, const QByteArray& prefix) {
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || !name.contains(".tmp-"))
            continue;
        const QByteArray path = folder + name;
        if (IsStale(path.constData()) && ::unlink(path.constData()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

// A rename lasts only once the folder is on disk. The file is in place by then either way, so a folder that cannot
// be synced (some file systems refuse it) does not turn the write into a failure.
void SyncFolder(const QByteArray& folder) {
    const int folderFd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

void SplitPath(const QByteArray& path, QByteArray& folder, QByteArray& name) {
    const qsizetype slash = path.lastIndexOf('/');
    folder = slash < 0 ? QByteArray() : path.left(slash + 1);
    name = path.mid(slash + 1);
}

bool Replace(const QString& path, const QByteArray& bytes, std::optional<mode_t> mode, QString* error,
             int* errorNumber) {
    Target target;
    if (!ResolveTarget(path, target, error, errorNumber))
        return false;
    QByteArray folder, name;
    SplitPath(target.path, folder, name);
    if (name.isEmpty())
        return Fail(path, QStringLiteral("names a folder, not a file"), EISDIR, error, errorNumber);
    if (!mode)
        mode = target.oldMode;

    Sweep(folder, TemporaryPrefix(name));
    QByteArray tempPath;
    int held = -1;
    int number = WriteTemporary(folder, name, bytes, mode, tempPath, held);
    if (number == 0 && std::rename(tempPath.constData(), target.path.constData()) != 0) {
        number = errno;
        ::unlink(tempPath.constData());
    }
    if (held >= 0)
        ::close(held);
    if (number != 0)
        return Fail(path, QStringLiteral("cannot be written: ") + SystemText(number), number, error, errorNumber);
    SyncFolder(folder);
    return true;
}

} // namespace

bool WriteAtomic(const QString& path, const QByteArray& bytes, QString* error, int* errorNumber) {
    return Replace(path, bytes, std::nullopt, error, errorNumber);
}

bool IsReadOnly(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0)
        return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(native.constData(), W_OK) != 0;
}

namespace {

// The store files refused as read-only that were said in this process, by the path their store writes.
QMutex gReadOnlyMutex;
QSet<QString> gReadOnlySaid;

} // namespace

StoreWrite WriteStore(const QString& path, const QByteArray& bytes, QString* error, int* errorNumber) {
    if (IsReadOnly(path)) {
        Fail(path, QStringLiteral("is read-only"), EACCES, error, errorNumber);
        const QMutexLocker lock(&gReadOnlyMutex);
        const bool said = gReadOnlySaid.contains(path);
        gReadOnlySaid.insert(path);
        return said ? StoreWrite::StillReadOnly : StoreWrite::ReadOnly;
    }
    if (!WriteAtomic(path, bytes, error, errorNumber))
        return StoreWrite::Failed;
    const QMutexLocker lock(&gReadOnlyMutex);
    gReadOnlySaid.remove(path);
    return StoreWrite::Written;
}

namespace {

// A new file at path holding bytes, never replacing anything there; the permission bits are mode's when given.
bool CreateNew(const QString& path, const QByteArray& bytes, std::optional<mode_t> mode, QString* error,
               int* errorNumber) {
    const QByteArray target = QFile::encodeName(path);
    QByteArray folder, name;
    SplitPath(target, folder, name);
    if (name.isEmpty())
        return Fail(path, QStringLiteral("names a folder, not a file"), EISDIR, error, errorNumber);
    struct stat status {};
    if (::lstat(target.constData(), &status) == 0)
        return Fail(path, QStringLiteral("exists already"), EEXIST, error, errorNumber);
    Sweep(folder, TemporaryPrefix(name));
    QByteArray tempPath;
    int held = -1;
    int number = WriteTemporary(folder, name, bytes, mode, tempPath, held);
    if (number == 0) {
        // A hard link fails on an existing name, so a file created there meanwhile is never replaced.
        if (::link(tempPath.constData(), target.constData()) != 0)
            number = errno;
        ::unlink(tempPath.constData());
    }
    if (held >= 0)
        ::close(held);
    if (number != 0)
        return Fail(path,
                    number == EEXIST ? QStringLiteral("exists already")
                                     : QStringLiteral("cannot be written: ") + SystemText(number),
                    number, error, errorNumber);
    SyncFolder(folder);
    return true;
}

} // namespace

bool WriteNew(const QString& path, const QByteArray& bytes, QString* error, int* errorNumber) {
    return CreateNew(path, bytes, std::nullopt, error, errorNumber);
}

bool MoveNew(const QString& from, const QString& to, QString* error, int* errorNumber) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    struct stat status {};
    if (::lstat(source.constData(), &status) != 0) {
        const int number = errno;
        return Fail(from, QStringLiteral("cannot be examined: ") + SystemText(number), number, error, errorNumber);
    }
    if (!S_ISREG(status.st_mode))
        return Fail(from, QStringLiteral("is not a regular file"), EINVAL, error, errorNumber);
    QByteArray sourceFolder, targetFolder, name;
    SplitPath(source, sourceFolder, name);
    SplitPath(target, targetFolder, name);
    int number =
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (number == EINVAL || number == ENOSYS) {
        // A file system without the no-replace rename: a hard link fails on an existing name just the same.
        number = ::link(source.constData(), target.constData()) == 0 ? 0 : errno;
        if (number == 0)
            ::unlink(source.constData());
    }
    if (number == EXDEV) {
        // Another file system: a whole copy appears at the new name, then the original goes.
        const std::optional<QByteArray> bytes = ReadCapped(from, kMaxCopyAsideBytes, error, errorNumber);
        if (!bytes || !CreateNew(to, *bytes, status.st_mode & 07777, error, errorNumber))
            return false;
        ::unlink(source.constData());
        SyncFolder(sourceFolder);
        return true;
    }
    if (number != 0)
        return Fail(to,
                    number == EEXIST ? QStringLiteral("exists already")
                                     : QStringLiteral("cannot be made from %1: %2").arg(from, SystemText(number)),
                    number, error, errorNumber);
    SyncFolder(targetFolder);
    SyncFolder(sourceFolder);
    return true;
}

bool CopyAside(const QString& path, const QString& copyPath, QString* error, int* errorNumber, qint64 cap) {
    const std::optional<QByteArray> bytes = ReadCapped(path, cap, error, errorNumber);
    if (!bytes)
        return false;
    struct stat status {};
    std::optional<mode_t> mode;
    if (::stat(QFile::encodeName(path).constData(), &status) == 0)
        mode = status.st_mode & 07777;
    return Replace(copyPath, *bytes, mode, error, errorNumber);
}

QString DatedName(const QFileInfo& earlier) {
    const QString stamp = earlier.lastModified().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString stem = earlier.dir().filePath(earlier.completeBaseName() + QLatin1Char(' ') + stamp);
    const QString extension = earlier.suffix().isEmpty() ? QString() : QLatin1Char('.') + earlier.suffix();
    for (int n = 1; n <= 99; ++n) {
        const QString candidate = n == 1 ? stem + extension : stem + QLatin1Char(' ') + QString::number(n) + extension;
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
    return {};
}

bool KeepCopy(const QString& path, const QString& keptPath, QString* error, int* errorNumber) {
    const QFileInfo earlier(keptPath);
    if (earlier.exists() || earlier.isSymLink()) {
        const std::optional<QByteArray> now = ReadCapped(path, kMaxCopyAsideBytes);
        if (!now || ReadCapped(keptPath, kMaxCopyAsideBytes) != now) {
            const QString dated = DatedName(earlier);
            if (dated.isEmpty())
                return Fail(keptPath, QStringLiteral("has no free dated name to move to"), EEXIST, error, errorNumber);
            if (!MoveNew(keptPath, dated, error, errorNumber))
                return false;
        }
    }
    // A copy of its own: replacing the file afterwards cannot change what was kept.
    return CopyAside(path, keptPath, error, errorNumber);
}

int SweepTemporaries(const QString& folder) {
    QByteArray path = QFile::encodeName(folder);
    if (!path.endsWith('/'))
        path += '/';
    return Sweep(path, ".");
}

namespace {

// The lock files of this process's stores that another process kept through a whole wait, each with the state of
// its store as this process last left it. Never destroyed: stores that live until the process ends still take their
// locks while the static objects go.
struct KeptElsewhere {
    QMutex mutex;
    QHash<QByteArray, std::optional<FileStamp>> lockPaths;
};

KeptElsewhere& LocksKeptElsewhere() {
    static auto* kept = new KeptElsewhere;
    return *kept;
}

// The store file as it stands (its stamp; none when there is no file), so that a store another process wrote
// meanwhile is told from one nobody touched.
std::optional<FileStamp> StoreState(const QByteArray& storePath) { return StampOf(QFile::decodeName(storePath)); }

// Whether another process is writing the store now: a temporary file of it is there and its writer holds its lock.
bool WriteUnderWay(const QByteArray& folder, const QByteArray& name) {
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return false;
    const QByteArray prefix = TemporaryPrefix(name);
    bool underWay = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (!QByteArray(entry->d_name).startsWith(prefix))
            continue;
        const int fd = ::open((folder + entry->d_name).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        underWay = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        if (underWay)
            break;
    }
    ::closedir(dir);
    return underWay;
}

// Whether the lock was kept through a whole wait and the store is as this process left it since: its holder does no
// work (a hung copy), so waiting for it again would only cost the wait.
bool IsKeptElsewhere(const QByteArray& lockPath, const std::optional<FileStamp>& storeState) {
    KeptElsewhere& kept = LocksKeptElsewhere();
    const QMutexLocker locker(&kept.mutex);
    const auto it = kept.lockPaths.constFind(lockPath);
    return it != kept.lockPaths.cend() && *it == storeState;
}

// Notes the lock as kept elsewhere with the store's state now.
void SetKeptElsewhere(const QByteArray& lockPath, const std::optional<FileStamp>& storeState) {
    KeptElsewhere& kept = LocksKeptElsewhere();
    const QMutexLocker locker(&kept.mutex);
    kept.lockPaths.insert(lockPath, storeState);
}

// Notes the lock as seen free.
void SetSeenFree(const QByteArray& lockPath) {
    KeptElsewhere& kept = LocksKeptElsewhere();
    const QMutexLocker locker(&kept.mutex);
    kept.lockPaths.remove(lockPath);
}

} // namespace

StoreLock::StoreLock(const QString& storePath, int timeoutMs, bool lastTry) : mStorePath(QFile::encodeName(storePath)) {
    QByteArray folder, name;
    SplitPath(mStorePath, folder, name);
    if (name.isEmpty())
        return;
    const QByteArray lockPath = folder + '.' + name + ".lock";
    mFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (mFd < 0)
        return;
    const std::optional<FileStamp> stateBefore = StoreState(mStorePath);
    if (IsKeptElsewhere(lockPath, stateBefore))
        timeoutMs = 0;
    else if (lastTry)
        timeoutMs = std::max(timeoutMs, kStoreLockWorkingWaitMs);
    QElapsedTimer waited;
    waited.start();
    while (::flock(mFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        // A holder that is seen writing the store (a slow disk) is waited for longer; one that shows no work is not.
        if (waited.elapsed() >= timeoutMs &&
            (timeoutMs == 0 || lastTry || waited.elapsed() >= kStoreLockWorkingWaitMs ||
             (StoreState(mStorePath) == stateBefore && !WriteUnderWay(folder, name))))
            break;
        QThread::msleep(10);
    }
    if (::flock(mFd, LOCK_EX | LOCK_NB) == 0) {
        mHeld = true;
        SetSeenFree(lockPath);
        return;
    }
    mHeldElsewhere = errno == EWOULDBLOCK;
    ::close(mFd);
    mFd = -1;
    if (mHeldElsewhere)
        mLockPath = lockPath;
}

StoreLock::~StoreLock() {
    if (mFd >= 0)
        ::close(mFd); // the lock goes with the descriptor
    // What this process wrote without the lock is no sign of the holder's work.
    if (!mLockPath.isEmpty())
        SetKeptElsewhere(mLockPath, StoreState(mStorePath));
}

} // namespace files
