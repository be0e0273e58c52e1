/*
 * Takes a file's identity, size and times from one stat call and compares two such stamps field by
 * field, so that a difference in any of them counts as a change.
 */
#include "platform/files/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace files {

namespace {

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size && SameTime(modified, other.modified) &&
           SameTime(changed, other.changed);
}

std::optional<FileStamp> StampOf(const QString& path, bool followLinks) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // With followLinks false, lstat describes the link itself, which then fails the regular-file
    // test.
    if (name.isEmpty() || (followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0 ||
        !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

} // namespace files
