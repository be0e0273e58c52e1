#pragma once

#include <QDialog>

// The result window between the uniformity levels (435 x 150): the caller's text and one Next button.
class wndNextUniformityResult : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 435, kHeight = 150;

    // Shows a new window with the text modally until Next (or Escape, or the window frame) closes it.
    static void ShowModal(const QString& text);

private:
    explicit wndNextUniformityResult(const QString& text);
};
