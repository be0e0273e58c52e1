/*
 * Opens a file for reading only once the open descriptor has proved to be a regular file, and
 * reads such a file whole into memory under a byte limit. ReadCapped takes its descriptor from
 * OpenRegularFile, so both refuse the same paths. Failures are reported through Fail, which fills
 * whichever of the two optional outputs the caller passed.
 */
#include "platform/files/CappedRead.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

bool Fail(const QString& path, const QString& why, int number, QString* error, int* errorNumber) {
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, why);
    if (errorNumber)
        *errorNumber = number;
    return false;
}

QString SystemText(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

QString TooLarge(qint64 cap) { return QStringLiteral("holds more than %1 bytes, the most accepted").arg(cap); }

} // namespace

int OpenRegularFile(const QString& path, QString* error, int* errorNumber) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
    // terminal at this path from becoming the controlling one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int number = errno;
        Fail(path, QStringLiteral("cannot be opened: ") + SystemText(number), number, error, errorNumber);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // Copied before close, which may overwrite errno.
        const int number = errno;
        ::close(fd);
        Fail(path, QStringLiteral("cannot be examined: ") + SystemText(number), number, error, errorNumber);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        Fail(path, QStringLiteral("is not a regular file"), EINVAL, error, errorNumber);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::optional<QByteArray> ReadCapped(const QString& path, qint64 cap, QString* error, int* errorNumber) {
    const int fd = OpenRegularFile(path, error, errorNumber);
    if (fd < 0)
        return std::nullopt;
    // Owns the descriptor from here on, so that each return below closes it.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int number = errno;
        Fail(path, QStringLiteral("cannot be examined: ") + SystemText(number), number, error, errorNumber);
        return std::nullopt;
    }
    // Refuses an oversized file before any memory is reserved for it.
    if (status.st_size > cap) {
        Fail(path, TooLarge(cap), EFBIG, error, errorNumber);
        return std::nullopt;
    }

    QByteArray bytes;
    // What the file claims to hold, which the cap bounds; the loop below grows the buffer when it holds more.
    bytes.reserve(static_cast<qsizetype>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal came before any byte was read, so trying again loses nothing.
            if (errno == EINTR)
                continue;
            const int number = errno;
            Fail(path, QStringLiteral("cannot be read: ") + SystemText(number), number, error, errorNumber);
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        // Tested before the append, so bytes never outgrows cap: with a cap of 100 and 90 bytes
        // held, a read of 10 is kept and one of 11 is refused.
        if (got > cap - bytes.size()) { // more than the size claimed, or it grew while being read
            Fail(path, TooLarge(cap), EFBIG, error, errorNumber);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
}

} // namespace files
