#pragma once

#include <QComboBox>

// A popup menu that shows its context help when the pointer enters it; its "-" rows are separators
// (MenuSeparators). A chosen row wider than the menu's field is shown in a smaller font, whole, rather than cut.
class HelpPopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit HelpPopupMenu(QWidget* parent = nullptr);

    // Asks for the control's help on the current page, then raises MouseEnter.
    virtual void Event_MouseEnter();

signals:
    void MouseEnter();

protected:
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
