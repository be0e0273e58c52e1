#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <cstdint>

// The texts of the pre-adjustment's readout panel and its tolerance test: chromaticity, colour temperature and
// luminance of the target white and of the measured white, and their colour difference. Plain functions on values.
namespace SorvanReadouts {

// A colour difference strictly below this is within tolerance.
constexpr double kTolerance = 0.25;

// Target texts. code is the target's colour-temperature code: -1 the display's own white ("Do Not Adjust"), -n
// daylight Dn, 0 a white given by colour (shown by its temperature), > 0 kelvin. The luminance reads "na" when the
// display has no luminance target (luminanceMode 0) or the value is below 0 or not a number; else it has two
// decimals below 20 cd/m2 and one or, for a target typed with two, two above (150.25 is never shown as 150.3).
QString TargetChromaticity(int64_t code, const XYZColor& white);
QString TargetKelvin(int64_t code, const XYZColor& white);
QString TargetLuminance(int64_t luminanceMode, double luminance);

// A white luminance target that the room light's recommendation set in place of the one chosen before: the
// display it was set on (its handle), the value, the room-light level it was recommended for, and the target it
// replaced (-1: none, the display's own luminance).
struct RecommendedLuminance {
    uint32_t display = 0;
    double luminance = -1.0;
    QString level;
    double replaced = -1.0;
};
// Where the display's luminance target comes from, in words, while it is still that recommendation on that display
// (luminance mode 1 and the same value) and the recommendation replaced another target; empty otherwise.
QString TargetOrigin(const RecommendedLuminance& taken, uint32_t display, int64_t luminanceMode, double luminance);
QString kTargetFromRoomLight(const QString& language = {});
QString kTargetFromRoomLightNoneBefore(const QString& language = {});

// Texts of a measured white.
QString CurrentChromaticity(const XYZColor& white);
QString CurrentKelvin(const XYZColor& white);
QString CurrentLuminance(double luminance);

// The colour difference text ("0.12 Dab").
QString Delta(double difference);
// 1 when the difference is below kTolerance, else 0 (also for a difference that is not a number).
int64_t WithinTolerance(double difference);

// The CIE 1976 colour difference of the two whites' chromaticities (each normalised to X + Y + Z = 1, so that
// their luminance drops out) in L*a*b* against D50.
double WhiteDifference(const XYZColor& target, const XYZColor& measured);

} // namespace SorvanReadouts
