#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <array>

// The white luminance and contrast test's readings: a black and a white reading at each of five settings of the
// display's own brightness control, 0, 25, 50, 75 and 100 %.
struct ContrastReadings {
    static constexpr int kSteps = 5;

    // The brightness a step asks for, in percent (0-4; outside them the nearest step), and the prompt that asks
    // for it: "Set brightness to 25%".
    static double Brightness(int step);
    static QString Prompt(int step);

    std::array<XYZColor, kSteps> black{};
    std::array<XYZColor, kSteps> white{};

    // Every component is finite.
    bool Validate() const;
};
