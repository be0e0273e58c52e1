#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace softproof {

// A timer bound to a window: started once (StartSingle), it runs its action after its period and then repaints
// the window. The soft-proof window's drop-refresh timer reports the skipped files this way once a drop is over.
class WindowRefreshTimer : public QTimer {
    Q_OBJECT
public:
    // Stopped, with that period, bound to the window.
    WindowRefreshTimer(QWidget* window, int periodMs, std::function<void()> action = {});

    void StartSingle();
    QWidget* Window() const { return mWindow; }

private:
    void Fire();

    QPointer<QWidget> mWindow;
    std::function<void()> mAction;
};

} // namespace softproof
