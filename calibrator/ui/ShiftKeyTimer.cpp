/*
 * Turns polled key state into edge events: a tick takes one snapshot, compares it with the timer's
 * two flags and emits where they differ. The snapshot comes from the installed query if there is
 * one, otherwise from the live modifiers plus a space-bar flag kept by an application event
 * filter. Query and filter are shared by all timers, while the flags belong to one timer.
 */
#include "calibrator/ui/ShiftKeyTimer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

ShiftKeyTimer::KeyStateQuery& Query() {
    static ShiftKeyTimer::KeyStateQuery query;
    return query;
}

// The windowing system tells nobody whether a plain key is held, so the space bar's state is followed from the
// key events the application receives.
class SpaceBarWatcher : public QObject {
public:
    bool down = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat is skipped because a held key can send repeated release and press pairs,
            // which would make the flag flicker.
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat())
                down = event->type() == QEvent::KeyPress;
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            down = false; // the release goes to another program
        }
        return QObject::eventFilter(watched, event);
    }
};

// The first call creates the watcher and installs the filter, so the application object must exist
// by then for key events to be seen.
SpaceBarWatcher* Watcher() {
    static SpaceBarWatcher* watcher = [] {
        auto* w = new SpaceBarWatcher;
        if (QCoreApplication* app = QCoreApplication::instance()) {
            w->setParent(app);
            app->installEventFilter(w);
        }
        return w;
    }();
    return watcher;
}

ShiftKeyTimer::KeyState LiveKeyState() {
    if (Query())
        return Query()();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    return {modifiers.testFlag(Qt::ShiftModifier), Watcher()->down, modifiers.testFlag(Qt::ControlModifier)};
}

} // namespace

ShiftKeyTimer::ShiftKeyTimer(QObject* parent) : QTimer(parent) {
    // Called for its side effect: a space bar pressed before the filter exists would go unnoticed.
    Watcher();
    setInterval(200);
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, &ShiftKeyTimer::Action);
    start();
}

void ShiftKeyTimer::SetEnabled(bool enabled) {
    if (enabled)
        start();
    else
        stop();
}

ShiftKeyTimer::KeyStateQuery ShiftKeyTimer::SetKeyStateQuery(KeyStateQuery query) {
    KeyStateQuery previous = std::move(Query());
    Query() = std::move(query);
    return previous;
}

void ShiftKeyTimer::Action() {
    const KeyState keys = LiveKeyState();

    if (keys.shift && !fPressed) {
        // Set before the signal, so a slot that calls Action() again does not raise the same event
        // twice.
        fPressed = true;
        emit KeyDown(this);
    } else if (!keys.shift && fPressed) {
        fPressed = false;
        emit KeyUp(this);
    }

    // Both keys share one flag: letting go of space while Command stays down emits nothing.
    const bool hand = keys.space || keys.command;
    if (hand && !fTempHandToolPressed) {
        fTempHandToolPressed = true;
        emit KeyTempHandToolDown(this);
    } else if (!hand && fTempHandToolPressed) {
        fTempHandToolPressed = false;
        emit KeyTempHandToolUp(this);
    }
}
