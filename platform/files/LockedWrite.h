#pragma once

#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace files {

// The write of a store that other processes share, run under the store's lock (StoreLock) and never kept waiting
// longer than StoreLock's one bounded wait per process and store. The write reads the store, lays what waits to be
// written over it and writes it whole, so that what another process wrote meanwhile is kept. While another process
// keeps the lock, Run returns at once and the write waits, its change held in memory by the store: it is tried again
// every kRetryMs while the calling thread's event loop runs (the main thread's), at the next Run, and at the latest
// at Finish, which the destructor and the end of the application object call. There, a lock still kept is not waited
// for once more: the write goes without it, so that nothing is lost when the program quits, and standard error says
// so.
class LockedWrite {
public:
    static constexpr int kRetryMs = 100;

    explicit LockedWrite(std::function<void()> write);
    ~LockedWrite();
    LockedWrite(const LockedWrite&) = delete;
    LockedWrite& operator=(const LockedWrite&) = delete;

    // Runs the write now, under the lock of the store at storePath, and returns true; where no lock can be had at all
    // (no lock file can be made) it runs without one. When another process keeps the lock the write waits (false).
    bool Run(const QString& storePath);
    // Whether the write waits for another process to let go of the lock.
    bool Waiting() const { return mWaiting; }
    // The last try: a waiting write runs now, under the lock when it can be had (a holder at work is waited for
    // longer: StoreLock's last try), else without it.
    void Finish();
    // Finish for every write that waits (the program quits). Runs by itself as the application object goes.
    static void FinishAll();

private:
    // Runs the write when the lock is had, or when last, without it; false when it still waits.
    bool Try(bool last);

    std::function<void()> mWrite;
    QString mStorePath;
    bool mWaiting = false;
    std::unique_ptr<QTimer> mRetry;
};

} // namespace files
