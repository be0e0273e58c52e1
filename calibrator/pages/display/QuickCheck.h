#pragma once

#include "calibrator/state/WarningLevel.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

class Lutrix;

// The evaluation of the quick check: the display's state measured by the check and the target of its calibration,
// the texts the result page shows for them, and the pass or fail of gamma (within 0.2 of the target gamma, or of
// the gamma of a target tone curve), white point (the calibration's white error, as the validation results show
// it, within the user's Delta E warning level) and white luminance (within 10 % of the target). Plain functions on
// values; the result page reads the display object once (Read) and shows what these give.
namespace QuickCheck {

constexpr double kGammaLimit = 0.2;
// The white-point limit while the user has set none (the warning level's default).
constexpr double kWhitePointLimit = WarningLevel::kDefault;
constexpr double kLuminanceTolerance = 0.1; // of the target

// What the display object holds after a quick check, and its target.
struct Inputs {
    double measuredGamma = 0;     // not a number when the object has no measured gray ramp
    XYZColor measuredWhite;       // as measured
    double measuredLuminance = 0; // cd/m2, -1 not measured
    double targetGamma = 0;       // 0 do not adjust, -1 a tone curve
    XYZColor targetWhite;
    int64_t targetKelvin = -1;   // -1 native white (no white-point target)
    double targetLuminance = -1; // cd/m2, -1 none
    int64_t luminanceMode = 0;   // 1 a luminance target is calibrated for
    lutrix::MonitorType monitorType = lutrix::MonitorType::LCD;
    int64_t programMode = 2;
    QString curveName;
    double targetCurveGamma = std::numeric_limits<double>::quiet_NaN(); // the gamma of the target tone curves; not a
                                                                        // number when they have none
    double whiteLimit = kWhitePointLimit;                               // the user's Delta E warning level
};

// One slot of the page's arrays: gamma, white normalised to X + Y + Z = 1, white luminance.
struct Values {
    double gamma = 0;
    XYZColor white;
    double whiteLevel = 0;
};

enum class Mark { None, Pass, Fail };

struct Marks {
    Mark gamma = Mark::None;
    Mark whitePoint = Mark::None;
    Mark brightness = Mark::None;
    bool ok = true; // no quantity failed
};

// The display object's measured state and target in the given program mode, with the user's warning level
// (the preference "maxDeltaE", ten times the level; a stored value that is no positive number keeps the default).
Inputs Read(const Lutrix& display, int64_t programMode);
// The gamma of tone curves given at kCurvePoints evenly spaced inputs (the three channels' mean), fitted through the
// inner points on a log-log scale; not a number when no inner point lies strictly between 0 and 1.
double CurveGamma(const std::vector<double>& red, const std::vector<double>& green, const std::vector<double>& blue);

// The measured slot.
Values Measured(const Inputs& in);
// The target slot: a tone-curve target takes the gamma of its curves; a quantity without a numeric target takes
// its measured value (and is given no mark). The luminance target counts in luminance mode 1 in program modes 1
// and 2.
Values Target(const Inputs& in, const Values& measured);

// Whether a luminance target takes part in the program mode (1 and 2; mode 0 has no luminance targets).
bool LuminanceShown(int64_t programMode);
// Whether the calibration had a luminance target that the check judges: luminance mode 1 with a target, in a
// program mode that has luminance targets.
bool LuminanceTarget(const Inputs& in);

// Texts, in the system's number format ("#0.0" and "0.000"). A value that is not a number reads "na".
QString CurrentGammaText(const Values& measured);
// The target the user chose: "Do Not Adjust", the gamma, or for a tone curve its gamma (its name when it has none).
QString TargetGammaText(const Inputs& in, const Values& target);
QString CurrentBrightnessText(const Values& measured, const Values& target, int64_t programMode);
QString TargetBrightnessText(const Values& target, int64_t programMode);
QString WhitePointText(const Values& values);

// The calibration's white error (ColorSpaces::WhiteDeltaE of the target and the measured white).
double WhitePointDifference(const Inputs& in);

// The pass or fail of each quantity. A reading that is not a number fails its quantity, also one that is not
// tested otherwise.
Marks Evaluate(const Inputs& in, const Values& measured, const Values& target);

} // namespace QuickCheck
