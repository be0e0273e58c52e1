/*
 * Lets a second start of the program reach the running copy over a Unix stream socket whose path
 * is derived from the mutex's lock file. The copy that holds the mutex binds the socket, and a
 * notifier on its event loop accepts pending peers; the callback runs only for a peer of the same
 * user that sends the exact request. The asking side connects, sends the request and, if the
 * caller wants to know, waits for a busy answer.
 */
#include "platform/framework/ActivationChannel.h"

#include "platform/framework/NamedMutex.h"

#include <QFile>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace framework {

namespace {

// The one request there is.
constexpr char kRequest[] = "activate\n";
constexpr size_t kRequestLength = sizeof(kRequest) - 1;
// How long the listener waits for a connected peer's request: a second start writes it at once.
constexpr int kRequestWaitMs = 500;
// The answer of a busy copy, and how long a second start that asks waits for it (the copy answers from its event
// loop).
constexpr char kBusy[] = "busy\n";
constexpr size_t kBusyLength = sizeof(kBusy) - 1;
constexpr int kAnswerWaitMs = 2000;

bool SocketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // A path that fills sun_path is refused too, so the zeroed buffer keeps a terminating NUL for
    // lstat, unlink and chmod.
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// Reads the peer's request within the wait: true when it is exactly the request.
bool ReadsRequest(int fd) {
    char buffer[sizeof(kRequest)] = {};
    size_t have = 0;
    // A stream may deliver the request in pieces, so reading goes on until all 9 bytes are there.
    while (have < kRequestLength) {
        pollfd one{fd, POLLIN, 0};
        if (::poll(&one, 1, kRequestWaitMs) <= 0)
            return false;
        const ssize_t got = ::read(fd, buffer + have, kRequestLength - have);
        if (got <= 0)
            return false;
        have += size_t(got);
    }
    return std::memcmp(buffer, kRequest, kRequestLength) == 0;
}

} // namespace

QString ActivationListener::SocketPath(const NamedMutex& mutex) {
    const QString lock = mutex.LockFilePath();
    return lock.isEmpty() ? QString() : lock + QStringLiteral(".activate");
}

ActivationListener::ActivationListener(const NamedMutex& mutex, std::function<void()> onActivate, QObject* parent)
    : QObject(parent), mPath(SocketPath(mutex)), mOnActivate(std::move(onActivate)) {
    sockaddr_un address{};
    // Returning early here leaves no notifier, so the callback never runs.
    if (!mutex.IsHeld() || !SocketAddress(mPath, address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // The mutex is ours, so a socket left at the path is a crashed copy's: only a socket is ever removed.
    struct stat st {};
    if (::lstat(address.sun_path, &st) == 0 && S_ISSOCK(st.st_mode))
        ::unlink(address.sun_path);
    // The mode is set before listen: until then connects are refused, so no peer gets in under the
    // default mode.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return;
    }
    // Set only once the socket listens, so the destructor removes the path only for a socket bound
    // here.
    mFd = fd;
    mNotifier = std::make_unique<QSocketNotifier>(qintptr(mFd), QSocketNotifier::Read);
    connect(mNotifier.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
}

ActivationListener::~ActivationListener() {
    // The notifier must go before the descriptor it watches is closed.
    mNotifier.reset();
    if (mFd < 0)
        return;
    ::close(mFd);
    QFile::remove(mPath);
}

void ActivationListener::Accept() {
    for (;;) {
        const int peer = ::accept4(mFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            return; // EAGAIN: every pending connection is handled
        ucred credentials{};
        socklen_t size = sizeof(credentials);
        const bool sameUser =
            ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::getuid();
        const bool asked = sameUser && ReadsRequest(peer);
        // A busy copy answers first and still runs the callback afterwards.
        if (asked && mBusy && mBusy())
            ::send(peer, kBusy, kBusyLength, MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(peer);
        // The peer is closed by now, so an asker that got no busy answer sees end of file at once
        // instead of waiting out its timeout.
        if (asked && mOnActivate)
            mOnActivate();
    }
}

// True means the request was sent, not that it was acted on; busy stays false when no full answer
// arrives.
bool RequestActivation(const NamedMutex& mutex, bool* busy) {
    if (busy)
        *busy = false;
    sockaddr_un address{};
    if (!SocketAddress(ActivationListener::SocketPath(mutex), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    sent = sent && ::send(fd, kRequest, kRequestLength, MSG_NOSIGNAL) == ssize_t(kRequestLength);
    if (sent && busy) {
        char answer[kBusyLength] = {};
        size_t have = 0;
        pollfd one{fd, POLLIN, 0};
        while (have<kBusyLength&& ::poll(&one, 1, kAnswerWaitMs)> 0) {
            const ssize_t got = ::read(fd, answer + have, kBusyLength - have);
            if (got <= 0)
                break;
            have += size_t(got);
        }
        *busy = have == kBusyLength && std::memcmp(answer, kBusy, kBusyLength) == 0;
    }
    ::close(fd);
    return sent;
}

void BringToFront(QWidget& window) {
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace framework
