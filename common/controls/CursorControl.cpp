/*
 * Sends a hide or show request to the installed handler if there is one, and otherwise pushes or
 * pops a blank override cursor. The two handlers are tested separately, and the hidden flag
 * follows the default path only.
 */
#include "common/controls/CursorControl.h"

#include <QCursor>
#include <QGuiApplication>

namespace CursorControl {

namespace {
struct State {
    Handler hide, show;
    bool hidden = false;
};
State& Storage() {
    static State state;
    return state;
}
} // namespace

void CursorHide(bool releaseLock) {
    State& state = Storage();
    if (state.hide) {
        state.hide(releaseLock);
        return;
    }
    // Override cursors stack in Qt, so a second push would need a second restore; the flag keeps
    // it at one.
    if (state.hidden || !QGuiApplication::instance())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    state.hidden = true;
}

void CursorShow(bool lockShown) {
    State& state = Storage();
    if (state.show) {
        state.show(lockShown);
        return;
    }
    if (!state.hidden)
        return;
    QGuiApplication::restoreOverrideCursor();
    state.hidden = false;
}

bool Hidden() { return Storage().hidden; }

void SetHandlers(Handler hide, Handler show) {
    Storage().hide = std::move(hide);
    Storage().show = std::move(show);
}

} // namespace CursorControl
