#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace framework {

class NamedMutex;

// Lets a second start of a program bring the running copy's window to the front. The copy that holds the
// program's single-instance mutex listens on a Unix-domain socket beside the mutex's lock file (in the per-user
// runtime folder, which only the user may enter); a connection from a process of another user is closed unread.
class ActivationListener : public QObject {
public:
    // Listens for the holder of mutex (which this process must hold); onActivate runs on this thread's event loop.
    ActivationListener(const NamedMutex& mutex, std::function<void()> onActivate, QObject* parent = nullptr);
    ~ActivationListener() override;
    ActivationListener(const ActivationListener&) = delete;
    ActivationListener& operator=(const ActivationListener&) = delete;

    bool IsListening() const { return mFd >= 0; }
    // Whether this copy is busy in a way a second start must not disturb (its windows must not be covered): the
    // answer to every request while it says so is "busy", and onActivate still runs. None: never busy.
    void SetBusy(std::function<bool()> busy) { mBusy = std::move(busy); }
    // The socket's path: the mutex's lock file with ".activate" added.
    static QString SocketPath(const NamedMutex& mutex);

private:
    void Accept();

    QString mPath;
    int mFd = -1;
    std::unique_ptr<QSocketNotifier> mNotifier;
    std::function<void()> mOnActivate;
    std::function<bool()> mBusy;
};

// The second start: asks the copy that holds mutex to show its window. False when no copy listens. With busy, waits
// a moment for the copy's answer and tells whether it said it was busy (false when it did not answer in time).
bool RequestActivation(const NamedMutex& mutex, bool* busy = nullptr);

// Brings a window to the front: shown, unminimised, raised and given the focus.
void BringToFront(QWidget& window);

} // namespace framework
