#include "common/network/HTTPSock.h"

#include <QMutex>
#include <QUrl>

namespace {

QMutex gHookMutex;
HTTPSock::ProgressHook gProgressHook;

HTTPSock::ProgressHook CurrentHook() {
    QMutexLocker lock(&gHookMutex);
    return gProgressHook;
}

} // namespace

HTTPSock::ProgressHook HTTPSock::SetProgressHook(ProgressHook hook) {
    QMutexLocker lock(&gHookMutex);
    std::swap(gProgressHook, hook);
    return hook;
}

HTTPSock::HTTPSock() = default;

QString HTTPSock::Get(const QString& address, int64_t timeoutSeconds) {
    return QString::fromUtf8(Fetch(address, nullptr, timeoutSeconds).body);
}

bool HTTPSock::Get(const QString& address, const QString& filePath, int64_t timeoutSeconds) {
    return Fetch(address, &filePath, timeoutSeconds).status != 0;
}

network::HttpResponse HTTPSock::Fetch(const QString& address, const QString* filePath, int64_t timeoutSeconds) {
    mDone = false;
    const ProgressHook hook = CurrentHook();
    bool reported = false;
    mClient.SetProgressCallback([this, &hook, &reported](int64_t received, int64_t total) {
        if (mShowProgress && hook) {
            reported = true;
            hook(*this, received, total, false);
        }
        return true;
    });
    const int seconds = timeoutSeconds > 0 ? int(timeoutSeconds) : 0;
    mClient.SetConnectTimeout(seconds > 0 ? seconds : 10);
    mClient.SetTimeout(seconds);
    const QUrl url(address);
    network::HttpResponse response = filePath ? mClient.GetToFile(url, *filePath) : mClient.Get(url);
    mStatus = response.status;
    mLastError = response.error;
    mTimedOut = response.timedOut;
    if (reported && hook)
        hook(*this, 0, 0, true);
    mDone = true;
    return response;
}
