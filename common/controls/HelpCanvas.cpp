/*
 * Hands pointer entry to QWidget first, then asks for help and raises the signal.
 */
#include "common/controls/HelpCanvas.h"

#include "common/controls/ControlHelp.h"

void HelpCanvas::Event_MouseEnter() {
    ControlHelp::DisplayControlHelp(this, false);
    emit MouseEnter();
}

void HelpCanvas::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    Event_MouseEnter();
}
