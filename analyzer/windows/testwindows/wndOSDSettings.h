#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <functional>

// The prompt that asks the user to set the display to a brightness or an on-screen-menu setting (464 x 180): the
// request in lbText, the default Measure button and, exactly when the caller gives a cancel action, Cancel.
class wndOSDSettings : public TestWindows::Prompt {
    Q_OBJECT
public:
    static constexpr int kWidth = 464, kHeight = 180;

    // Shows the prompt modally. Measure runs onMeasure and closes it (true); Cancel, shown only with an onCancel,
    // closes it and then runs onCancel (false). Without onCancel the window frame does nothing; Escape never does.
    static bool ShowModal(const QString& text, const std::function<void()>& onMeasure,
                          const std::function<void()>& onCancel = {});

    void reject() override;

private:
    wndOSDSettings(const QString& text, std::function<void()> onMeasure, std::function<void()> onCancel);

    std::function<void()> mOnMeasure, mOnCancel;
};
