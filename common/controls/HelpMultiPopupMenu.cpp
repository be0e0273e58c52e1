/*
 * Lets the base menu handle pointer entry first, then asks for help and raises the signal.
 */
#include "common/controls/HelpMultiPopupMenu.h"

#include "common/controls/ControlHelp.h"

void HelpMultiPopupMenu::Event_MouseEnter() {
    ControlHelp::DisplayControlHelp(this, false);
    emit MouseEnter();
}

void HelpMultiPopupMenu::enterEvent(QEnterEvent* event) {
    MultiPopupMenu::enterEvent(event);
    Event_MouseEnter();
}
