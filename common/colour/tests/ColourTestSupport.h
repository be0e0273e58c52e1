#pragma once

#include "common/colour/Types.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/XYZColor.h"

#include <QStringList>

#include <array>

namespace colourtest {

// XYZ at luminance Y of a chromaticity: X = x / y * Y, Z = (1 - x - y) / y * Y.
inline XYZColor FromxyY(double x, double y, double Y) { return {x / y * Y, Y, (1.0 - x - y) / y * Y}; }

// Records the texts of the plain message boxes shown while it lives.
class MessageRecorder {
public:
    MessageRecorder() {
        mPrevious = framework::SetMessageBoxHook([this](const QString& text) { texts << text; });
    }
    ~MessageRecorder() { framework::SetMessageBoxHook(mPrevious); }
    QStringList texts;

private:
    framework::MessageBoxHook mPrevious;
};

} // namespace colourtest
