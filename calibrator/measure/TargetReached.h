#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QStringList>

class Lutrix;

// Whether a calibration reached its target by the run's own last readings: the corrected white the run handed to
// the display against the white it aimed at (the display's own white for a native target, the others' whites for a
// display matched to them) and the white luminance target. A run that misses says so on its result page, with the
// figures.
namespace targetreached {

// The brightness step's window: the luminance the user is let go on with lies within this share of the target.
constexpr double kLuminanceWindow = 0.04;

struct Judgement {
    double whiteDE00 = 0.0;       // the reached white's Delta E 2000 from the aim's chromaticity at its luminance
    bool whiteMissed = false;     // off the aim by more than a reading's noise moves a white, on x or y
    double luminance = 0.0;       // cd/m2 reached
    double target = 0.0;          // cd/m2 aimed at; 0 without a luminance target
    bool luminanceMissed = false; // off the target by more than the brightness step's window
    bool Missed() const { return whiteMissed || luminanceMissed; }
};

// reached the corrected white, aim the white aimed at (a Y of 0 or less, or a component that is not a number: no
// white judged), targetLuminance cd/m2 (0 or less, -1: none).
Judgement Judge(const XYZColor& reached, const XYZColor& aim, double targetLuminance);
// The display's own readings and targets; no judgement (nothing missed) without a corrected white.
Judgement Judge(const Lutrix& display);

// The sentences that tell what was missed and by how much; none when the target was reached.
QStringList Sentences(const Judgement& judgement);

} // namespace targetreached
