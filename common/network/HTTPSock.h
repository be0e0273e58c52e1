#pragma once

#include "common/network/HttpClient.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

// The programs' HTTP socket: synchronous requests over the one HTTP client, the status of the last reply, and a
// download into a file that reports its progress to the download progress window while mShowProgress is set.
class HTTPSock {
public:
    // Called on the thread that runs the transfer: with the bytes received and the total (0 when unknown) on each
    // progress report while mShowProgress is set, and once with ended true when the transfer is over. The
    // progress window is made, fed and closed through these (a window belongs to the main thread: the hook
    // passes the figures on to it).
    using ProgressHook = std::function<void(HTTPSock& socket, int64_t received, int64_t total, bool ended)>;
    // Installs the hook (an empty function removes it) and returns the one it replaces.
    static ProgressHook SetProgressHook(ProgressHook hook);

    // The completion flag cleared and no progress window.
    HTTPSock();
    HTTPSock(const HTTPSock&) = delete;
    HTTPSock& operator=(const HTTPSock&) = delete;

    // GETs address and waits at most timeoutSeconds for the whole reply; answers the body as UTF-8 text (empty
    // when no reply came). GetStatus then gives the reply's status.
    QString Get(const QString& address, int64_t timeoutSeconds);
    // GETs address into the file at filePath, waiting at most timeoutSeconds; true when a reply came (its status
    // in GetStatus). Sets mDone when the transfer has ended, however it ended.
    bool Get(const QString& address, const QString& filePath, int64_t timeoutSeconds);
    // The HTTP status of the last reply; 0 when the last request got none (refused, unreachable, timed out,
    // closed).
    int64_t GetStatus() const { return mStatus; }
    // What went wrong in the last request; empty when it completed.
    QString LastError() const { return mLastError; }
    // Whether the last request ran out of time.
    bool TimedOut() const { return mTimedOut; }
    // The most bytes a reply's body may have; a larger one ends its transfer there, as an error.
    void SetMaxBodySize(int64_t bytes) { mClient.SetMaxBodySize(bytes); }
    // Ends the running transfer (from any thread, e.g. the progress window's Cancel).
    void Close() { mClient.Abort(); }

    std::atomic<bool> mShowProgress{false};
    std::atomic<bool> mDone{false};

private:
    network::HttpResponse Fetch(const QString& address, const QString* filePath, int64_t timeoutSeconds);

    network::HttpClient mClient;
    std::atomic<int64_t> mStatus{0};
    QString mLastError;
    bool mTimedOut = false;
};
