/*
 * Hands out handles from a map and, for each one, asks the desktop's screen saver service over the
 * session bus to hold off. The map ties a handle to the cookie the service gave, so that releasing
 * the handle ends that one inhibition. The mutex guards the map and the counter; the blocking bus
 * calls stay outside it.
 */
#include "plugins/lutrix/KeepAwake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringLiteral>

namespace {

// A blocked or absent service must not hold up a measurement.
constexpr int kCallTimeoutMs = 500;

QDBusMessage ScreenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

// The session bus is only used inside a running program: the bus library needs the application object.
bool BusUsable() { return QCoreApplication::instance() != nullptr && QDBusConnection::sessionBus().isConnected(); }

} // namespace

KeepAwake& KeepAwake::Instance() {
    static KeepAwake instance;
    return instance;
}

uint64_t KeepAwake::Acquire() {
    uint64_t handle = 0;
    {
        std::lock_guard lock(mMutex);
        handle = mNextHandle++;
        // Zero is skipped when the counter wraps, so that it never becomes a handle.
        if (mNextHandle == 0)
            mNextHandle = 1;
        // Entered without a cookie before the bus call, so that the handle already counts as out
        // while the service is answering.
        mHandles[handle] = std::nullopt;
    }
    // The bus call runs outside the lock so that other threads are not held up by a slow service.
    const std::optional<uint32_t> cookie = Inhibit();
    bool released = false;
    {
        std::lock_guard lock(mMutex);
        auto it = mHandles.find(handle);
        if (it != mHandles.end())
            it->second = cookie;
        else
            released = true;
    }
    // A release during the call found no cookie to give back, so the inhibition just obtained is
    // ended here; otherwise it would last with no handle leading to it.
    if (released && cookie)
        UnInhibit(*cookie);
    return handle;
}

void KeepAwake::Release(uint64_t handle) {
    std::optional<uint32_t> cookie;
    {
        std::lock_guard lock(mMutex);
        auto it = mHandles.find(handle);
        if (it == mHandles.end())
            return;
        cookie = it->second;
        // Erasing under the lock lets only one of two concurrent releases send the cookie.
        mHandles.erase(it);
    }
    if (cookie)
        UnInhibit(*cookie);
}

std::size_t KeepAwake::Outstanding() const {
    std::lock_guard lock(mMutex);
    return mHandles.size();
}

std::optional<uint32_t> KeepAwake::Inhibit() {
    if (!BusUsable())
        return std::nullopt;
    QDBusMessage call = ScreenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("TamsinQuell") << QStringLiteral("Measuring the display");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
    // A timeout or bus error arrives as an error message, not a reply, and gives no cookie.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    const uint32_t cookie = reply.arguments().constFirst().toUInt(&ok);
    return ok ? std::optional<uint32_t>(cookie) : std::nullopt;
}

void KeepAwake::UnInhibit(uint32_t cookie) {
    if (!BusUsable())
        return;
    QDBusMessage call = ScreenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
}
