/*
 * Bounded waits for tests: WaitUntil polls a condition while serving events, and
 * AwaitTheNextFileTimeTick uses it to watch the file clock move on.
 */
#include "platform/testsupport/Waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

bool WaitUntil(const std::function<bool()>& done, int boundMs) {
    const QDeadlineTimer deadline(boundMs);
    for (;;) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Asked before the deadline, so the condition is tried at least once, even with a bound of
        // 0.
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
}

bool AwaitTheNextFileTimeTick(const QString& path) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    // In the same folder, so its times come from the same file system.
    const QByteArray probe = QFile::encodeName(path + QStringLiteral(".tick"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Each round sets the probe's times to now, which also renews its status change time, the one
    // compared here.
    const bool moved = WaitUntil([&] {
        struct stat touched {};
        return ::futimens(fd, nullptr) == 0 && ::fstat(fd, &touched) == 0 &&
               (touched.st_ctim.tv_sec != file.st_ctim.tv_sec || touched.st_ctim.tv_nsec != file.st_ctim.tv_nsec);
    });
    ::close(fd);
    ::unlink(probe.constData());
    return moved;
}

} // namespace testsupport
