#pragma once

#include <QString>

class Lutrix;

// The three-line summary of a display's target that the advanced and the repeat-calibration pages show: gamma (or
// the tone-curve file's name), white point and white luminance, one line each, joined by "\n". With
// luminanceTarget false a luminance target in force leaves the third line empty.
namespace TargetSummary {

QString GammaLine(const Lutrix& display);
QString WhitePointLine(const Lutrix& display);
QString LuminanceLine(const Lutrix& display, bool luminanceTarget);
QString Text(const Lutrix& display, bool luminanceTarget = true);

} // namespace TargetSummary
