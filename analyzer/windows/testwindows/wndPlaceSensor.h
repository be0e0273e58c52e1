#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <functional>

// The place-the-sensor prompt (464 x 180): the request and one default OK button (Return and Enter press it) that
// answers the waiting test.
class wndPlaceSensor : public TestWindows::Prompt {
    Q_OBJECT
public:
    static constexpr int kWidth = 464, kHeight = 180;

    // Shows the prompt modally; OK runs onOk and closes it. True when OK was pressed.
    static bool ShowModal(const std::function<void()>& onOk);

    // The window frame does nothing: the waiting test goes on only through OK.
    void reject() override {}

private:
    explicit wndPlaceSensor(std::function<void()> onOk);
    std::function<void()> mOnOk;
};
