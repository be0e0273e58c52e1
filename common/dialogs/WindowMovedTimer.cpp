/*
 * Polls for the release of the mouse after a window has moved: Start arms one countdown, and
 * Action either arms the next or tells the target.
 */
#include "common/dialogs/WindowMovedTimer.h"

#include <QGuiApplication>

namespace {
WindowMovedTimer::MouseButtonQuery& Query() {
    static WindowMovedTimer::MouseButtonQuery query;
    return query;
}
bool MouseButtonHeld() { return Query() ? Query()() : QGuiApplication::mouseButtons() != Qt::NoButton; }
} // namespace

WindowMovedTimer::WindowMovedTimer(WindowMovedTarget* window, int64_t kind, int64_t periodMs, QObject* parent)
    : QTimer(parent), mWindow(window), mKind(kind) {
    stop();
    setInterval(static_cast<int>(periodMs));
    connect(this, &QTimer::timeout, this, &WindowMovedTimer::Action);
}

void WindowMovedTimer::Start() {
    setSingleShot(true);
    start();
}

void WindowMovedTimer::Stop() { stop(); }

WindowMovedTimer::MouseButtonQuery WindowMovedTimer::SetMouseButtonQuery(MouseButtonQuery query) {
    // The old query is moved out before the new one takes its place, so a caller can put it back
    // later.
    MouseButtonQuery previous = std::move(Query());
    Query() = std::move(query);
    return previous;
}

void WindowMovedTimer::Action() {
    if (MouseButtonHeld()) {
        // Still single-shot from Start, so this waits one more full period.
        start();
        return;
    }
    stop();
    if (mWindow)
        mWindow->DoWindowsWindowMovedMouseUp();
}
