#include "common/controls/HelpRectangle.h"

#include "common/controls/ControlHelp.h"

void HelpRectangle::Event_MouseEnter() {
    ControlHelp::DisplayControlHelp(this, false);
    emit MouseEnter();
}

void HelpRectangle::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    Event_MouseEnter();
}

void HelpRectangle::Event_MouseExit() { emit MouseExit(); }

void HelpRectangle::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    Event_MouseExit();
}
