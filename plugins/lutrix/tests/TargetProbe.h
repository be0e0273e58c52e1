#pragma once

#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/tests/LutrixTestWorld.h"

#include <gtest/gtest.h>

namespace lutrixtest {

// A display object whose state a test can fill directly (the ramps and curves that other parts of the engine hand in).
class TargetProbe : public Lutrix {
public:
    TargetProbe() : Lutrix(ScriptedDisplay(7, QStringLiteral("Probe"))) {}
    LutrixTarget& State() { return mTarget; }
    LutrixReadings& Measured() { return mReadings; }
};

inline void ExpectSameColour(const XYZColor& a, const XYZColor& b, const char* what) {
    EXPECT_EQ(a.X, b.X) << what;
    EXPECT_EQ(a.Y, b.Y) << what;
    EXPECT_EQ(a.Z, b.Z) << what;
}

// Every field of the target, compared exactly.
inline void ExpectSameTarget(const LutrixTarget& a, const LutrixTarget& b) {
    EXPECT_EQ(a.gamma, b.gamma);
    EXPECT_EQ(a.kelvin, b.kelvin);
    ExpectSameColour(a.white, b.white, "white");
    EXPECT_EQ(a.whiteSetByColour, b.whiteSetByColour);
    EXPECT_EQ(a.userWhite, b.userWhite);
    EXPECT_EQ(a.userBlack, b.userBlack);
    EXPECT_EQ(a.fileWhite, b.fileWhite);
    EXPECT_EQ(a.fileBlack, b.fileBlack);
    EXPECT_EQ(a.whiteSource, b.whiteSource);
    EXPECT_EQ(a.blackSource, b.blackSource);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(a.curves[c], b.curves[c]) << "channel " << c;
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.curveName, b.curveName);
    EXPECT_EQ(a.curvePath, b.curvePath);
    EXPECT_EQ(a.changed, b.changed);
}

} // namespace lutrixtest
