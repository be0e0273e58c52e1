#include "platform/files/LockedWrite.h"

#include "platform/files/AtomicWrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace files {
namespace {

// The writes that wait, for FinishAll. Never destroyed: stores that live until the process ends still finish their
// writes while the static objects go.
struct WaitingSet {
    QMutex mutex;
    QSet<LockedWrite*> writes;
    bool finishAtQuit = false; // FinishAll is among the application object's last routines
};

WaitingSet& WaitingWrites() {
    static auto* waiting = new WaitingSet;
    return *waiting;
}

void NoteWaiting(LockedWrite* write, bool waiting) {
    WaitingSet& all = WaitingWrites();
    const QMutexLocker locker(&all.mutex);
    if (!waiting) {
        all.writes.remove(write);
        return;
    }
    all.writes.insert(write);
    if (!all.finishAtQuit) {
        all.finishAtQuit = true;
        qAddPostRoutine(&LockedWrite::FinishAll);
    }
}

} // namespace

LockedWrite::LockedWrite(std::function<void()> write) : mWrite(std::move(write)) {}

LockedWrite::~LockedWrite() {
    Finish();
    NoteWaiting(this, false);
}

bool LockedWrite::Run(const QString& storePath) {
    mStorePath = storePath;
    return Try(false);
}

void LockedWrite::Finish() {
    if (mWaiting)
        Try(true);
}

void LockedWrite::FinishAll() {
    QList<LockedWrite*> writes;
    {
        WaitingSet& all = WaitingWrites();
        const QMutexLocker locker(&all.mutex);
        writes = all.writes.values();
        all.finishAtQuit = false;
    }
    for (LockedWrite* write : writes)
        write->Finish();
}

bool LockedWrite::Try(bool last) {
    // Another process sharing the store writes in turn; a lock kept through one whole wait is only tried again
    // until it is seen free (StoreLock).
    const StoreLock lock(mStorePath, kStoreLockWaitMs, last);
    const bool keptElsewhere = !lock.Held() && lock.HeldElsewhere();
    if (keptElsewhere && !last) {
        mWaiting = true;
        NoteWaiting(this, true);
        QCoreApplication* app = QCoreApplication::instance();
        if (!mRetry && app && QThread::currentThread() == app->thread()) {
            mRetry = std::make_unique<QTimer>();
            mRetry->setInterval(kRetryMs);
            QObject::connect(mRetry.get(), &QTimer::timeout, mRetry.get(), [this] { Try(false); });
        }
        if (mRetry && !mRetry->isActive())
            mRetry->start();
        return false;
    }
    if (mRetry)
        mRetry->stop();
    mWaiting = false;
    NoteWaiting(this, false);
    if (keptElsewhere) {
        const QByteArray path = QFile::encodeName(mStorePath);
        std::fprintf(stderr, "%s: written without its lock, which another process still keeps\n", path.constData());
        std::fflush(stderr);
    }
    mWrite();
    return true;
}

} // namespace files
