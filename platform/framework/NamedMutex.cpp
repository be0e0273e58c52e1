#include "platform/framework/NamedMutex.h"

#include <QDir>
#include <QFile>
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
// this user that nobody else may write into.
bool MakePrivateFolder(const QByteArray& path) {
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (st.st_uid != ::getuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return false;
    return ::access(path.constData(), W_OK | X_OK) == 0;
}

} // namespace

NamedMutex::NamedMutex(const QString& name) : mName(name) {}

NamedMutex::~NamedMutex() {
    Leave();
    if (mFd >= 0)
        ::close(mFd);
}

QString NamedMutex::RuntimeFolder() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (IsUsableRuntimeDir(xdg))
        return QFile::decodeName(xdg);

    // Every process of the user walks the same list of names, so they all agree on the first usable folder.
    const QString base = QDir::tempPath() + QStringLiteral("/tamsin-") + QString::number(::getuid());
    for (int i = 0; i < kFolderAlternatives; ++i) {
        const QString candidate = i == 0 ? base : base + u'-' + QString::number(i);
        if (MakePrivateFolder(QFile::encodeName(candidate)))
            return candidate;
        qWarning("NamedMutex: %s is not a private folder of this user; not used", qUtf8Printable(candidate));
    }
    return {};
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
