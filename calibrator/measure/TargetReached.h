#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class Lutrix;

// Whether a calibration reached its target by the run's own last readings: the whites it read through the top
// entries the display shows (the check ramp's white, and the refinement's and the white-point loop's readings through
// the same entries) against the white it aimed at (the display's own white for a native target, the others' whites
// for a display matched to them) and the white luminance target. A run that misses says so on its result page, with
// the figures.
namespace targetreached {

// The brightness step's window: the luminance the user is let go on with lies within this share of the target.
constexpr double kLuminanceWindow = 0.04;
// A white further than this (Delta E 2000 at its luminance) from the aim misses it...
constexpr double kWhiteTolerance = 1.0;
// ...by more than this many standard errors of the readings' mean: a miss that the readings' noise explains is none.
constexpr double kWhiteNoiseSpan = 1.0;
// Readings that tell their own spread (this many at least); fewer count at the noise the engine takes readings to
// carry. A white is told missed only on this many readings of it at least, and as many of the native white it aims
// at where the run read that: never on one reading.
constexpr int kSpreadReadings = 5;

struct Judgement {
    double whiteDE00 = 0.0;       // the mean reached white's Delta E 2000 from the aim's chromaticity at its luminance
    double whiteNoise = 0.0;      // the Delta E 2000 one standard error of that mean makes
    double aimNoise = 0.0;        // of that noise, what the run's own readings of the aim make
    int whiteReadings = 0;        // the usable readings of the reached white
    int aimReadings = 0;          // the usable readings of the native white the aim is the mean of (0: none read)
    bool whiteMissed = false;     // off the aim by more than kWhiteTolerance beyond kWhiteNoiseSpan of that noise,
                                  // by enough readings (kSpreadReadings)
    double luminance = 0.0;       // cd/m2 reached
    double target = 0.0;          // cd/m2 aimed at; 0 without a luminance target
    bool luminanceMissed = false; // off the target by more than the brightness step's window
    bool luminanceAtMost = false; // short of it with a channel of the loaded table at full drive: the most the
                                  // display gives at the white aimed at
    bool Missed() const { return whiteMissed || luminanceMissed; }
};

// readings the whites read through the loaded top entries (those not usable, a Y of 0 or less or a component not a
// number, left out; none: nothing judged), aim the white aimed at (one not usable: no white judged) and the readings
// it is the mean of (0: a white known exactly, such as a temperature's), targetLuminance cd/m2 (0 or less, -1, not a
// number: none).
Judgement Judge(const std::vector<XYZColor>& readings, const XYZColor& aim, double targetLuminance, int aimReadings);
// Against an aim that is the mean of aimReadings (the display's own white read on the linear LUT), with the noise
// their own spread tells (kSpreadReadings of them at least) or the engine's.
Judgement Judge(const std::vector<XYZColor>& readings, const std::vector<XYZColor>& aimReadings,
                double targetLuminance);
// One reading of the reached white.
Judgement Judge(const XYZColor& reached, const XYZColor& aim, double targetLuminance);
// The display's own readings and targets; no judgement (nothing missed) without a corrected white or a correction.
Judgement Judge(const Lutrix& display);

// Whether the readings leave the white in doubt: their mean lies beyond kWhiteTolerance less kDoubtSpan of their
// noise from the aim, but they are too few to tell a miss, or their noise could explain the distance. A white whose
// readings put it nearer is reached, however few they are: a run reads again only the whites its readings doubt.
constexpr double kDoubtSpan = 0.2;
bool WhiteInDoubt(const Judgement& judgement);

// While its readings leave the white in doubt, a run reads it kConfirmReadings times more, up to kConfirmRounds
// times: through the loaded correction, or, where the aim is the native white and its readings are the fewer or the
// noisier, that white on the linear LUT, the correction loaded back as it was shown after. The reader takes
// kConfirmReadings readings of the white shown into its list and gives a status (not 0: the reading failed, and the
// run ends with it); the readings go to the display. Gives the first failed status, else 0.
constexpr int kConfirmReadings = 16;
constexpr int kConfirmRounds = 6;
using WhiteReader = std::function<int64_t(std::vector<XYZColor>& into)>;
int64_t ConfirmWhite(Lutrix& display, const WhiteReader& read);

// The sentences that tell what was missed and by how much; none when the target was reached.
QStringList Sentences(const Judgement& judgement);

} // namespace targetreached
