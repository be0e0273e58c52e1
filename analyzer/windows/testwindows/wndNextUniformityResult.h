#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

// The result window between the uniformity levels (435 x 150): the caller's text and one default Next button.
class wndNextUniformityResult : public TestWindows::Prompt {
    Q_OBJECT
public:
    static constexpr int kWidth = 435, kHeight = 150;

    // Shows a new window with the text modally until Next (or the window frame) closes it; at topLeft unless
    // that is null (the frame's placement).
    static void ShowModal(const QString& text, const QPoint& topLeft = {});

private:
    explicit wndNextUniformityResult(const QString& text);
};
