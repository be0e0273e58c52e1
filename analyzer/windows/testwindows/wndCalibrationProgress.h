#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <functional>

// The notice shown while the sensor's dark calibration runs (464 x 180): the icon and "Sensor calibration is in
// progress, please wait...". No button and no keys.
class wndCalibrationProgress : public TestWindows::Prompt, public TestWindows::SingleInstance<wndCalibrationProgress> {
    Q_OBJECT
public:
    static constexpr int kWidth = 464, kHeight = 180;
    wndCalibrationProgress();

    // What the sensor wrapper calls around its blocking dark calibration (Measurements::mCalibrationProgress):
    // true shows the notice and draws it at once, false closes it.
    static std::function<void(bool)> ProgressHook();

    // Only the program closes it.
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
