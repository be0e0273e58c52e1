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
    // The socket's path: the mutex's lock file with ".activate" added.
    static QString SocketPath(const NamedMutex& mutex);

private:
    void Accept();

    QString mPath;
    int mFd = -1;
    std::unique_ptr<QSocketNotifier> mNotifier;
    std::function<void()> mOnActivate;
};

// The second start: asks the copy that holds mutex to show its window. False when no copy listens.
bool RequestActivation(const NamedMutex& mutex);

// Brings a window to the front: shown, unminimised, raised and given the focus.
void BringToFront(QWidget& window);

} // namespace framework
