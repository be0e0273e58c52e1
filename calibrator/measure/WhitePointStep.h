#pragma once

#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

class Lutrix;

// One step of the white-point loops on values: from the tops of the three straight LUT ramps (0..255) and the
// white read through them, the tops of the next pass. The measuring runs and their refinement share it.
namespace whitepoint {

using Tops = std::array<int64_t, 3>; // red, green, blue

constexpr int64_t kLowestTop = 32; // the lowest top value the loops ever set
constexpr int64_t kMaxPasses = 8;  // a pass counter above this ends a loop

// Which way the white is off the aim on each chromaticity axis.
struct Off {
    bool xLow = false, xHigh = false, yLow = false, yHigh = false;
    bool Any() const { return xLow || xHigh || yLow || yHigh; }
};

// What a loop steers: the chromaticity within tolerance on each axis, and with a white luminance target (cd/m2,
// <= 0 for none) the luminance, which may lie up to luminanceAbove above the target and never below it.
struct Rule {
    double tolerance = 0.001;
    double targetY = -1.0;
    double luminanceAbove = 0.5;
};

// The next pass: settled when the white is within the rule (the tops stay as they are and are handed over).
struct Next {
    Tops tops{};
    bool settled = false;
};

// The channel rule: moves the tops one step of xStep / yStep towards the aim. Off on both axes the same way moves
// blue by their mean step (unless blue alone is at full), else each axis on its own, x first; a channel alone at
// full moves the other two the opposite way. An overflowing channel is answered on the opposite side; the tops end
// within kLowestTop..255.
void MoveTowards(Tops& tops, const Off& off, int64_t xStep, int64_t yStep);

// The same rule on control values of any scale: a channel is at full at top, and the values end within
// lowest..top.
using Levels = std::array<double, 3>; // red, green, blue
void MoveTowards(Levels& levels, const Off& off, double xStep, double yStep, double lowest, double top);

// What a loop keeps of its last pass: the tops and how far their white was off on each axis (signed, measured
// less aim), so that a move that carried the white past the aim is answered between the two.
struct Memory {
    bool valid = false;
    Tops tops{};
    double xOff = 0.0, yOff = 0.0;
    bool chromaticityOnly = false; // the last move moved no luminance term: its change of chromaticity is its own
    bool xPassedLast = false, yPassedLast = false; // the last move carried the white past the aim on the axis
    bool bracketing = false;                       // the loop has moved between two tops already
    bool settleNext = false; // the loop went back to the nearer of two whites one step apart: it settles there
    // What the last move meant to take off the white: on x and y the error it stepped against (0: no step on the
    // axis), and the change of luminance (cd/m2) its luminance term meant (0: none).
    double xAimed = 0.0, yAimed = 0.0, lumAimed = 0.0;
    double lumY = NAN; // the luminance of the white the last move started from
    // The steps' scale on x, y and in luminance: below 1 once a move carried the white past the aim by more than
    // kOvershoot times what it meant to take off (a channel far steeper near its top than the steps assume).
    double xGain = 1.0, yGain = 1.0, lumGain = 1.0;
    bool Overshot() const { return xGain < 1.0 || yGain < 1.0 || lumGain < 1.0; }
    // The nearest white read so far: its tops and how far it lies off the rule, and the aim and rule it was judged
    // by.
    bool hasNearest = false;
    Tops nearest{};
    double nearestOff = 0.0;
    Types::xyYColor aim{};
    Rule rule{};
};

// The step: steps of one per tolerance the white is off (at least one), the channel rule, then the luminance term
// that raises (by at least one, no further than the lowest headroom) or lowers all three tops together by half the
// luminance difference.
Next NextTops(const Tops& now, const Types::xyYColor& measured, const Types::xyYColor& aim, const Rule& rule);

// The same step where the light need not follow the drive as the steps assume (a channel far steeper or flatter
// near its top): when moves of the chromaticity alone carried the white past the aim on an axis twice running
// (from then on, once), the tops go to the point between the last tops and these that the two errors on that axis
// give; once the two are a step apart and nothing else needs a move, the loop ends on the nearer white of the two.
Next NextTops(const Tops& now, const Types::xyYColor& measured, const Types::xyYColor& aim, const Rule& rule,
              Memory& memory);

// A move that carries the white past the aim by more than this many times what it meant to take off scales the
// axis's later steps down by the ratio, where the change is beyond what the instrument's noise moves a white
// (kMovedChromaticity on x or y, kMovedLuminance of the target luminance): steps that large swing wider pass after
// pass instead of settling.
constexpr double kOvershoot = 2.0;
constexpr double kMovedChromaticity = 0.003;
constexpr double kMovedLuminance = 0.03;

// The tops a loop that ends on its pass limit hands over, next being its last step from now and read the white
// read through next's tops: those, but for a loop whose steps were scaled down (Memory's gains) the nearest white it
// read (NextTops was handed, or read), judged by the rule it last steered by: the chromaticity's distance from the
// aim in tolerances, beside a luminance target the luminance above the allowed band in that band's widths, a white
// short of the target after every white that is not.
Tops TopsAtThePassLimit(Memory& memory, const Tops& now, const Next& next, const Types::xyYColor& read);

// How a pass of a loop ends, next being its step from now and read the white read through next's tops (the pass
// counter is passes): whether the loop ends (settled, past kMaxPasses, or a step that moves nothing), the tops it
// then hands over (TopsAtThePassLimit), and whether read is the white of those tops.
struct PassEnd {
    bool ends = false;
    Tops handed{};
    bool handedWasRead = false;
};
PassEnd EndOfPass(Memory& memory, const Tops& now, const Next& next, int64_t passes, const Types::xyYColor& read);

// The gray ramp's top as the gray kind hands it over where the ramp was read through the tops a loop handed over:
// the mean of the ramp's reading at full drive and the white the loop read through those tops (handed), two readings
// of one white, where the two agree within kReadingsAgree noise deviations in X, Y and Z (the display's light did
// not move between them); else the ramp's reading. The correction takes the white's chromaticity from that top, and
// a single reading's noise is of the size of the loop's tolerance.
XYZColor RampTopWithHandedWhite(const XYZColor& rampTop, const std::optional<XYZColor>& handed);
constexpr double kReadingsAgree = 5.0;

// The white the loops aim at: the display's own white for a native target, else the target white point.
XYZColor AimWhite(const Lutrix& display);

} // namespace whitepoint
