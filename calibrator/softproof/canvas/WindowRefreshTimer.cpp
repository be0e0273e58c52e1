#include "calibrator/softproof/canvas/WindowRefreshTimer.h"

namespace softproof {

WindowRefreshTimer::WindowRefreshTimer(QWidget* window, int periodMs, std::function<void()> action)
    : QTimer(window), mWindow(window), mAction(std::move(action)) {
    stop();
    setInterval(periodMs);
    connect(this, &QTimer::timeout, this, &WindowRefreshTimer::Fire);
}

void WindowRefreshTimer::StartSingle() {
    setSingleShot(true);
    start();
}

void WindowRefreshTimer::Fire() {
    if (mAction)
        mAction();
    if (mWindow)
        mWindow->update();
}

} // namespace softproof
