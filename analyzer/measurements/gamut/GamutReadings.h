#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QVariant>

#include <array>
#include <optional>

// The gamut test's five readings, in measuring order black, red, green, blue, white, with the device colours of
// their patches. The worker hands them to the main thread as a list of fifteen numbers (X, Y, Z of each patch).
struct GamutReadings {
    static constexpr int kPatches = 5;
    enum Patch { kBlack = 0, kRed = 1, kGreen = 2, kBlue = 3, kWhite = 4 };

    // The patch colours in measuring order: the display's own device colours, full or off per channel.
    static const std::array<QColor, kPatches>& Patches();

    std::array<XYZColor, kPatches> readings{};

    // Every component is finite.
    bool Validate() const;

    QVariant ToMessage() const;
    // None unless the value is a list of fifteen numbers that make valid readings.
    static std::optional<GamutReadings> FromMessage(const QVariant& value);
};
