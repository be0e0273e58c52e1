#pragma once

#include <QDialog>

#include <functional>

// The place-the-sensor prompt: one OK button (Return and Enter press it) that answers the waiting test.
class wndPlaceSensor : public QDialog {
    Q_OBJECT
public:
    // Shows the prompt modally; OK runs onOk and closes it. True when OK was pressed.
    static bool ShowModal(const std::function<void()>& onOk);

    // Escape and the window frame do nothing: the waiting test goes on only through OK.
    void reject() override {}

private:
    explicit wndPlaceSensor(std::function<void()> onOk);
    std::function<void()> mOnOk;
};
