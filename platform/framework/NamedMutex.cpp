#include "platform/framework/NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QtGlobal>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace {

// Longest mutex name kept in a lock file name, in UTF-16 units (at most 3 UTF-8 bytes each, so the whole name
// stays far below the 255-byte limit of a file name).
constexpr int kMaxNameLength = 64;
// How many numbered alternatives of the private temporary folder are tried when one is not safe to use.
constexpr int kFolderAlternatives = 8;

// The mutex name as part of a file name: no path separators, no "..", no control characters, bounded length.
QString FileNamePart(const QString& name) {
    QString part;
    part.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        part.append(c);
    }
    while (part.contains(QStringLiteral("..")))
        part.replace(QStringLiteral(".."), QString());
    if (part.size() > kMaxNameLength) {
        int cut = kMaxNameLength;
        if (part.at(cut - 1).isHighSurrogate())
            --cut;
        part.truncate(cut);
    }
    if (part.isEmpty())
        part = QStringLiteral("unnamed");
    return part;
}

bool IsUsableRuntimeDir(const QByteArray& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(path.constData(), W_OK | X_OK) == 0;
}

// Creates path as a private folder, or accepts it when it already is one: a real directory (not a link) owned by
// this user that nobody else may write into. Empty when it is one, else why not, in words.
QString PrivateFolderFault(const QByteArray& path) {
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("something that is not a folder is in its place");
    if (st.st_uid != ::getuid())
        return QStringLiteral("a folder of another user is in its place");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("others may write into it");
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// The user's own cache folder ($XDG_CACHE_HOME, else ~/.cache), where nobody else can plant anything; empty when
// neither is known.
QString UserCacheFolder() {
    const QString xdg = QFile::decodeName(qgetenv("XDG_CACHE_HOME"));
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    const QString home = QFile::decodeName(qgetenv("HOME"));
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
}

struct FolderChoice {
    QString folder;
    // When no folder is usable: the last one tried and why it could not be used.
    QString tried;
    QString fault;
};

// Every process of the user walks the same list of names, so they all agree on the first usable folder: the
// runtime folder, private folders under the temporary folder, and, when others have taken all of those names in a
// shared temporary folder, one under the user's cache folder.
FolderChoice ChooseFolder() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (IsUsableRuntimeDir(xdg))
        return {QFile::decodeName(xdg), {}, {}};

    QStringList candidates;
    const QString base = QDir::tempPath() + QStringLiteral("/tamsin-") + QString::number(::getuid());
    for (int i = 0; i < kFolderAlternatives; ++i)
        candidates << (i == 0 ? base : base + u'-' + QString::number(i));
    const QString cache = UserCacheFolder();
    if (!cache.isEmpty())
        candidates << cache + QStringLiteral("/tamsin-locks");
    FolderChoice choice;
    for (const QString& candidate : candidates) {
        if (!cache.isEmpty() && candidate.startsWith(cache + u'/') && !QDir().mkpath(cache)) {
            choice = {{}, candidate, QStringLiteral("its folder %1 cannot be made").arg(cache)};
            continue;
        }
        choice = {{}, candidate, PrivateFolderFault(QFile::encodeName(candidate))};
        if (choice.fault.isEmpty())
            return {candidate, {}, {}};
        // Said once a process for each folder and reason: every lock looks for its folder again.
        static QMutex warnedLock;
        static QSet<QString> warned;
        const QMutexLocker locker(&warnedLock);
        if (!warned.contains(candidate + choice.fault)) {
            warned.insert(candidate + choice.fault);
            qWarning("NamedMutex: %s is not a private folder of this user (%s); not used", qUtf8Printable(candidate),
                     qUtf8Printable(choice.fault));
        }
    }
    return choice;
}

} // namespace

NamedMutex::NamedMutex(const QString& name) : mName(name) {}

NamedMutex::~NamedMutex() {
    Leave();
    if (mFd >= 0)
        ::close(mFd);
}

QString NamedMutex::RuntimeFolder() { return ChooseFolder().folder; }

QString NamedMutex::FolderProblem() {
    const FolderChoice choice = ChooseFolder();
    if (!choice.folder.isEmpty())
        return {};
    return QStringLiteral("The folder for the program's locks, \"%1\", could not be made: %2. Without it the program "
                          "cannot tell whether another copy of it is running, so it does not start.")
        .arg(QDir::toNativeSeparators(choice.tried), choice.fault);
}

QString NamedMutex::LockFilePath() const {
    const QString folder = RuntimeFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/tamsin-") + FileNamePart(mName) + QStringLiteral(".lock");
}

bool NamedMutex::TryEnter() {
    if (mHeld)
        return true;
    if (mFd < 0) {
        const QString path = LockFilePath();
        if (path.isEmpty()) {
            qWarning("NamedMutex: no runtime folder for the lock of \"%s\"", qUtf8Printable(mName));
            return false;
        }
        mFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (mFd < 0) {
            qWarning("NamedMutex: cannot open %s: %s", qUtf8Printable(path), std::strerror(errno));
            return false;
        }
    }
    int rc;
    do {
        rc = ::flock(mFd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    mHeld = rc == 0;
    return mHeld;
}

void NamedMutex::Leave() {
    if (!mHeld)
        return;
    ::flock(mFd, LOCK_UN);
    mHeld = false;
}

bool NamedMutex::IsHeldElsewhere() {
    if (mHeld)
        return false;
    if (!TryEnter())
        return mFd >= 0; // the lock file opened, so someone else has the lock
    Leave();
    return false;
}

} // namespace framework
