#pragma once

#include <QFrame>

// An area laid over a part of a page that shows its context help when the pointer enters it.
class HelpRectangle : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

    // Asks for the control's help on the current page, then raises MouseEnter.
    virtual void Event_MouseEnter();
    // Raises MouseExit; the help viewer keeps what it shows.
    virtual void Event_MouseExit();

signals:
    void MouseEnter();
    void MouseExit();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
