#pragma once

// What no video LUT can beat on a simulated panel: the output codes whose light, by the panel's own noiseless model,
// comes closest to what a calibration aims at. The accuracy bench prints these floors beside its figures.
#include "platform/simulation/World.h"
#include "plugins/lutrix/XYZColor.h"

#include <array>
#include <vector>

namespace panelfloor {

// The drives (0..1 per channel, unquantised) whose light by the panel's model (read at its own depth: pass a panel
// of 30 output bits for unquantised drives) is want, and whether they give it (within 1e-7 of its luminance).
// Each channel is stepped in its own light rather than in its drive, so a stretch of drive over which a channel's
// light stays almost flat neither stalls nor throws the steps; damped Newton steps from the additive mix of the
// channels' full lights. Where want lies beyond the drives' reach, the nearest drives found.
struct Drives {
    std::array<double, 3> d{};
    bool exact = false;
};
Drives SolveDrives(const simulation::Panel& panel, const XYZColor& want);

// The code triple (at the panel's depth) within two codes of the drives d with the least CIEDE2000 to want against
// the white labWhite, and its light; codes above the cap (a code per channel) are left out.
XYZColor BestCodes(const simulation::Panel& panel, const std::array<double, 3>& d, const XYZColor& want,
                   const XYZColor& labWhite, const std::array<int, 3>& cap);

// The brightest white of the target's chromaticity the panel shows, by its own noiseless model with unquantised
// drives (cd/m2): what no display can be asked to exceed.
double BrightestWhite(const simulation::Panel& panel, const XYZColor& targetWhite);

// For every checked gray level, the triple of the panel's output codes whose light is closest in CIEDE2000
// (lightness included) to the target colour: the target white's chromaticity at the luminance the target tone
// curve gives between the panel's black and the best white triple. Figures in the check's terms: the gray error of
// the chosen codes (chromaticity at their own luminance), worst and mean over the checked levels, and their gamma
// error.
struct Floor {
    double white = 0.0; // the check's white figure of the best white codes
    double grayMax = 0.0;
    double grayMean = 0.0;
    double gammaErr = 0.0;
    std::vector<double> levels;  // the gray figure of each checked level's best codes, 10 % to 100 %
    std::vector<XYZColor> light; // the light of each checked level's best codes, 10 % to 100 % (the white last)
};
// luminance <= 0: the brightest white the panel shows at the target chromaticity.
Floor FloorOf(const simulation::Panel& panel, const XYZColor& targetWhite, double gamma, double luminance);

} // namespace panelfloor
