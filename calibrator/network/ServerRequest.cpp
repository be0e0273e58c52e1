/*
 * Runs one HTTP GET on a worker thread and lets the caller poll for its end or wait while events
 * are served. Start either refuses the address on the spot or launches the thread, which fills the
 * response and error code and then raises mEnded. That flag publishes the other results, so they
 * may be read only once it is true.
 */
#include "calibrator/network/ServerRequest.h"

#include "platform/framework/EventWait.h"
#include "platform/framework/TickCount.h"

#include <chrono>
#include <exception>

namespace {

// The longest look for the request's end between two turns of events.
constexpr std::chrono::milliseconds kEndLook{5};

QString& CaFile() {
    static QString path;
    return path;
}

} // namespace

ServerRequest::ServerRequest(int64_t maxReplyBytes, int transferSeconds) {
    mClient.SetConnectTimeout(transferSeconds);
    mClient.SetTimeout(transferSeconds);
    mClient.SetMaxBodySize(maxReplyBytes);
    // Read at construction, so a later SetCaFile affects new requests only.
    if (!CaFile().isEmpty())
        mClient.SetCaFile(CaFile());
}

void ServerRequest::SetCaFile(const QString& path) { CaFile() = path; }

ServerRequest::~ServerRequest() {
    // Abort comes first to shorten the join. The join must happen here, since destroying a
    // joinable std::thread terminates the program and the thread still uses the members.
    mClient.Abort();
    if (mThread.joinable())
        mThread.join();
}

bool ServerRequest::Start(const QUrl& address) {
    mAddress = address;
    if (!network::HttpClient::IsAllowedUrl(address)) {
        mErrorCode = kRefused;
        mEnded = true;
        return false;
    }
    mThread = std::thread([this, address] {
        // Nothing may leave the thread: a request that fails in any way ends without a reply.
        try {
            mResponse = mClient.Get(address);
        } catch (const std::exception& e) {
            mResponse = {};
            mResponse.error = QString::fromUtf8(e.what());
        }
        // Written before the release store below, so whoever sees mEnded true also sees the
        // response and this code.
        mErrorCode = mResponse.Completed() ? 0 : kNoReply;
        {
            std::lock_guard lock(mEndMutex);
            mEnded.store(true, std::memory_order_release);
        }
        mEndSignal.notify_all();
    });
    return true;
}

bool ServerRequest::WaitForReply(int64_t maxTicks) {
    const int32_t start = Utils::TickCount();
    const auto ended = [this] { return mEnded.load(std::memory_order_acquire); };
    for (;;) {
        {
            std::unique_lock lock(mEndMutex);
            if (mEndSignal.wait_for(lock, kEndLook, ended))
                break;
        }
        // With maxTicks 60 the wait gives up when 61 ticks have passed.
        if (int64_t(Utils::TickCount()) - start > maxTicks)
            return false;
        framework::AllowEventsFor(1);
    }
    // Only the notify can still be outstanding, so this join is short; a second call finds nothing
    // to join and returns true again.
    if (mThread.joinable())
        mThread.join();
    return true;
}

QString ServerRequest::Server() const {
    return mAddress.host().isEmpty() ? mAddress.toDisplayString(QUrl::RemoveUserInfo) : mAddress.host();
}

QString ServerRequest::ErrorText() const {
    const QString server = Server();
    if (mErrorCode == kRefused)
        return QStringLiteral("the address %1 is not allowed").arg(mAddress.toDisplayString(QUrl::RemoveUserInfo));
    if (mErrorCode == kNoReply)
        return server + QStringLiteral(": ") +
               (mResponse.timedOut          ? QStringLiteral("no reply in time")
                : mResponse.error.isEmpty() ? QStringLiteral("no reply")
                                            : mResponse.error);
    return {};
}
