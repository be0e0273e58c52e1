#pragma once

#include "common/network/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// One GET of a small document from the update server, run on a worker thread so that the main thread never waits
// on the network: it either serves events while it waits for the reply, or looks whether the request has ended.
// The address must pass the HTTP client's rule (https); a refused address ends the request at once. A reply longer
// than the cap set at construction, or a connection or transfer longer than its seconds, ends the request without
// a reply. Dropping the request ends a transfer still running and waits for its thread.
class ServerRequest {
public:
    // Why a request got no reply: the address was refused, or no reply came (no connection, a failed or aborted
    // transfer).
    static constexpr int64_t kRefused = 1;
    static constexpr int64_t kNoReply = 2;

    // The seconds a request's connection and its whole transfer may take, unless the caller gives others.
    static constexpr int kTransferSeconds = 6;

    explicit ServerRequest(int64_t maxReplyBytes, int transferSeconds = kTransferSeconds);
    ~ServerRequest();

    // The authority file of the requests' certificate check (empty: the system's authorities); tests trust the
    // certificate of their own https server with it.
    static void SetCaFile(const QString& path);
    ServerRequest(const ServerRequest&) = delete;
    ServerRequest& operator=(const ServerRequest&) = delete;

    // Starts the GET; false when the address is refused (the request has then ended with kRefused).
    bool Start(const QUrl& address);
    // Waits until the request has ended or maxTicks (1/60 s) of the program's clock have passed, serving events
    // meanwhile; true when it ended. Between two turns of events it waits a few milliseconds for the end itself, so
    // that the clock's ticks pass no faster than the transfer's real time (a test clock that lets pauses pass at
    // once then still waits for a local server). A reply that comes later is never read.
    bool WaitForReply(int64_t maxTicks);
    // Whether the request has ended (with a reply or without), without waiting.
    bool Ended() const { return mEnded.load(std::memory_order_acquire); }
    // Ends a transfer still running soon, without waiting for it (dropping the request then waits less).
    void Abandon() { mClient.Abort(); }

    // After the request ended: 0 for a reply of any status, else kRefused or kNoReply.
    int64_t ErrorCode() const { return mErrorCode; }
    // What failed, for the user: the server and the transfer's own account ("updates.example.org: Connection
    // refused"), or that the address was refused; empty without an error.
    QString ErrorText() const;
    // The server asked, for messages: its host, or the whole address when it has none.
    QString Server() const;
    int64_t Status() const { return mResponse.status; }
    const QByteArray& Body() const { return mResponse.body; }

private:
    network::HttpClient mClient;
    std::thread mThread;
    network::HttpResponse mResponse;
    QUrl mAddress;
    int64_t mErrorCode = 0;
    std::mutex mEndMutex;
    std::condition_variable mEndSignal;
    std::atomic<bool> mEnded{false};
};
