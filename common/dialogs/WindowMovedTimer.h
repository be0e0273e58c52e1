#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>

// A window that wants to know when the user has finished moving it.
class WindowMovedTarget {
public:
    virtual ~WindowMovedTarget() = default;
    virtual void DoWindowsWindowMovedMouseUp() = 0;
};

// Waits for the end of a window move: a single-shot countdown that starts again while a mouse button is held and
// otherwise stops and tells the window. kind names the window (1 main window, 2 colorimeter window,
// 3 advanced-settings window, 4 message box).
class WindowMovedTimer : public QTimer {
    Q_OBJECT
public:
    WindowMovedTimer(WindowMovedTarget* window, int64_t kind, int64_t periodMs, QObject* parent = nullptr);

    void Start();
    void Stop();
    int64_t Kind() const { return mKind; }

    // Tests answer whether a mouse button is held (an empty function restores the real mouse state).
    using MouseButtonQuery = std::function<bool()>;
    static MouseButtonQuery SetMouseButtonQuery(MouseButtonQuery query);

    // What the countdown does when it runs out; public so that tests can drive it without waiting.
    void Action();

private:
    WindowMovedTarget* mWindow;
    int64_t mKind;
};
