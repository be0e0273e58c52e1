#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <functional>

// The place-the-sensor prompt (464 x 180): the request and one default OK button (Return and Enter press it) that
// answers the waiting test.
class wndPlaceSensor : public TestWindows::Prompt {
    Q_OBJECT
public:
    static constexpr int kWidth = 464, kHeight = 180;

    // Shows the prompt modally; OK runs onOk and closes it. True when OK was pressed. A cancellable prompt (the one
    // before a test that has no other way out) closes with false by Escape or its window frame; otherwise these do
    // nothing and the waiting test goes on only through OK.
    static bool ShowModal(const std::function<void()>& onOk, bool cancellable = false);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    wndPlaceSensor(std::function<void()> onOk, bool cancellable);
    std::function<void()> mOnOk;
    bool mCancellable;
};
