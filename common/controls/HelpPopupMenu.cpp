#include "common/controls/HelpPopupMenu.h"

#include "common/controls/ControlHelp.h"

void HelpPopupMenu::Event_MouseEnter() {
    ControlHelp::DisplayControlHelp(this, false);
    emit MouseEnter();
}

void HelpPopupMenu::enterEvent(QEnterEvent* event) {
    QComboBox::enterEvent(event);
    Event_MouseEnter();
}
