#include "common/controls/HelpPopupMenu.h"

#include "common/controls/ControlHelp.h"
#include "common/controls/MenuSeparators.h"

HelpPopupMenu::HelpPopupMenu(QWidget* parent) : QComboBox(parent) { MenuSeparators::Follow(this); }

void HelpPopupMenu::Event_MouseEnter() {
    ControlHelp::DisplayControlHelp(this, false);
    emit MouseEnter();
}

void HelpPopupMenu::enterEvent(QEnterEvent* event) {
    QComboBox::enterEvent(event);
    Event_MouseEnter();
}
