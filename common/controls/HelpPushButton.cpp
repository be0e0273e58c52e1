/*
 * Lets QPushButton handle pointer entry first, then asks for help and raises the signal.
 */
#include "common/controls/HelpPushButton.h"

#include "common/controls/ControlHelp.h"

void HelpPushButton::Event_MouseEnter() {
    ControlHelp::DisplayControlHelp(this, false);
    emit MouseEnter();
}

void HelpPushButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    Event_MouseEnter();
}
