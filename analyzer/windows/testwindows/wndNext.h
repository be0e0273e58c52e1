#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

// The measurement-completed prompt (464 x 180): "Measurement completed. Click Next to continue." and the default
// Next button (named Print), which closes it.
class wndNext : public TestWindows::Prompt, public TestWindows::SingleInstance<wndNext> {
    Q_OBJECT
public:
    static constexpr int kWidth = 464, kHeight = 180;
    wndNext();

    void Print_Action();
    // The window frame's close is the same as Next.
    void reject() override { Print_Action(); }
};
