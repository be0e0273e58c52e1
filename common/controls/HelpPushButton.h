#pragma once

#include <QPushButton>

// A push button that shows its context help when the pointer enters it.
class HelpPushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // Asks for the control's help on the current page, then raises MouseEnter.
    virtual void Event_MouseEnter();

signals:
    void MouseEnter();

protected:
    void enterEvent(QEnterEvent* event) override;
};
