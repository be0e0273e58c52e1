#pragma once

#include <QWidget>

// A canvas that shows its context help when the pointer enters it.
class HelpCanvas : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Asks for the control's help on the current page, then raises MouseEnter.
    virtual void Event_MouseEnter();

signals:
    void MouseEnter();

protected:
    void enterEvent(QEnterEvent* event) override;
};
