#pragma once

#include "common/controls/MultiPopupMenu.h"

// A multi-menu popup that shows its context help when the pointer enters it.
class HelpMultiPopupMenu : public MultiPopupMenu {
    Q_OBJECT
public:
    using MultiPopupMenu::MultiPopupMenu;

    // Asks for the control's help on the current page, then raises MouseEnter.
    virtual void Event_MouseEnter();

signals:
    void MouseEnter();

protected:
    void enterEvent(QEnterEvent* event) override;
};
