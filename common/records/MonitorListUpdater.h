#pragma once

#include "common/network/HTTPSock.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

// The monitor-list download thread: asks the update server for the published list's digest and size, fetches
// the list into "spectrum-NEW" beside the local list, and replaces "spectrum" whole with the bytes it checked only
// when their size and MD5 digest are the announced ones and they are a readable list; "spectrum-NEW" is removed
// either way, and on any other outcome the local list stays as it was. Reports only diagnostic texts.
class MonitorListUpdater : public QThread {
public:
    // Transfers still running this long after their start (on the program's clock) are abandoned.
    static constexpr int kTransferSeconds = 20;
    // The socket's own time limit lies this much further out, in case the watch cannot close it.
    static constexpr int kBackstopSeconds = 10;
    // Lists larger than this are fetched with the progress window shown.
    static constexpr int64_t kProgressThreshold = 102400;

    // With an announcement (fetched already) the download checks against it and does not ask for it again.
    explicit MonitorListUpdater(std::function<void(bool replaced)> whenDone = {}, const QString& announcement = {});
    // Aborts a running transfer and waits for the thread.
    ~MonitorListUpdater() override;

    // Ends the running transfer soon (from any thread).
    void Abort();
    // Whether the last run replaced the list.
    bool Replaced() const { return mReplaced; }

protected:
    void run() override;

private:
    bool DownloadMonitorList();
    // Fetches address into the file while watching the time; false when the transfer ran out of time.
    bool Transfer(const QString& address, const QString& filePath);

    std::function<void(bool)> mWhenDone;
    QString mAnnouncement;
    HTTPSock mSocket;
    std::atomic<bool> mReplaced{false};
    // Set as the thread's last step.
    std::atomic<bool> mEnded{false};
};
