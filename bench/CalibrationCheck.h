#pragma once

// The result of a calibration as the instrument sees it, in the figures the accuracy aims are stated in. Shared by
// the accuracy bench and the tests of the measuring runs, so both judge a calibration the same way.
#include "plugins/lutrix/XYZColor.h"

#include <functional>

namespace calibrationcheck {

struct Figures {
    double whiteDE00 = 0.0;    // CIEDE2000 of the white from the target white's chromaticity at the white's luminance
    double lumErrPct = 0.0;    // (white Y - target) / target in %; 0 without a luminance target
    double gammaErr = 0.0;     // largest |local gamma - target gamma| over gray levels 10 % to 90 %
    double grayDE00Max = 0.0;  // largest CIEDE2000 of a gray level from the target chromaticity, 10 % to 100 %
    double grayDE00Mean = 0.0; // mean of the same over the levels checked
    double gray5DE00 = 0.0;    // CIEDE2000 of the 5 % gray from the target chromaticity
};

// CIEDE2000 (kL = kC = kH = 1) of two colours, both as CIELAB against the same white.
double DeltaE00(const XYZColor& colour1, const XYZColor& colour2, const XYZColor& white);

// The colour of the target white's chromaticity at the luminance Y: what a gray level is judged against.
XYZColor Neutral(const XYZColor& target, double Y);

// The gray levels the figures check: level k of 20 steps (0 to 255), gray figures over k = 2..20 (10 % to 100 %),
// the gamma error over k = 2..18 (10 % to 90 %).
constexpr int kFirstStep = 2, kLastGammaStep = 18, kSteps = 20;
int StepLevel(int k);

// readGray(level): a noise-free reading of the gray patch at that drive level (0 to 255) on the calibrated display.
// targetWhite: the white aimed at (its chromaticity counts); targetLuminance <= 0: no luminance target.
// eachLevel, when given, hears every checked level: drive fraction, local gamma, neutral error.
Figures Check(const std::function<XYZColor(int level)>& readGray, const XYZColor& targetWhite, double targetGamma,
              double targetLuminance,
              const std::function<void(double drive, double gamma, double grayDE00)>& eachLevel = {});

} // namespace calibrationcheck
