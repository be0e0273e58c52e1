#pragma once

#include <QComboBox>

// A popup menu that shows its context help when the pointer enters it.
class HelpPopupMenu : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    // Asks for the control's help on the current page, then raises MouseEnter.
    virtual void Event_MouseEnter();

signals:
    void MouseEnter();

protected:
    void enterEvent(QEnterEvent* event) override;
};
