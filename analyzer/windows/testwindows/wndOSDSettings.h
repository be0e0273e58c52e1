#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The prompt that asks the user to set the display to a brightness or an on-screen-menu setting: the request in
// lbText, a Measure button and, when the caller gives a cancel action, a Cancel button.
class wndOSDSettings : public QDialog {
    Q_OBJECT
public:
    // Shows the prompt modally. Measure runs onMeasure and closes it (true); Cancel, shown only with an onCancel,
    // closes it and then runs onCancel (false). Without onCancel, Escape and the window frame do nothing.
    static bool ShowModal(const QString& text, const std::function<void()>& onMeasure,
                          const std::function<void()>& onCancel = {});

    void reject() override;

private:
    wndOSDSettings(const QString& text, std::function<void()> onMeasure, std::function<void()> onCancel);

    std::function<void()> mOnMeasure, mOnCancel;
};
