#include "platform/testsupport/FifoWatch.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

FifoWatch::FifoWatch(const QString& path, int graceMs) : mPath(QFile::encodeName(path)) {
    mValid = ::mkfifo(mPath.constData(), 0600) == 0;
    if (!mValid)
        return;
    mWriter = std::thread([this, graceMs] {
        for (int waited = 0; waited < graceMs && !mStop; waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Only an open end of a reader lets a non-blocking writer in: each is one open that waited.
        while (!mStop) {
            if (const int fd = ::open(mPath.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                mOpened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
}

FifoWatch::~FifoWatch() { Opened(); }

bool FifoWatch::Opened() {
    mStop = true;
    if (mWriter.joinable())
        mWriter.join();
    return mOpened;
}

} // namespace testsupport
