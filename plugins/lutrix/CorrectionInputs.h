#pragma once

#include "plugins/lutrix/CorrectionKind.h"
#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionRamp.h"
#include "plugins/lutrix/XYZColor.h"

#include <array>
#include <optional>
#include <vector>

namespace lutrix::correction {

// Everything a correction is computed from, as plain values (XYZ in cd/m2, records dark to bright).
struct CorrectionInputs {
    Kind kind = Kind::Gray;

    // Target. gamma: 0 the display's own gray response, -1 the tone curves (any number of points per channel),
    // else that gamma (0.05..10). The white: native, or the chromaticity of white. Luminances <= 0: none.
    double gamma = 2.2;
    std::array<std::vector<double>, 3> curves;
    bool nativeWhite = false;
    XYZColor white{};
    double whiteLuminance = -1.0;
    double blackLuminance = -1.0;

    // Readings. The black: a reading of the black patch on a linear LUT (one below zero within three noise
    // deviations is a black of 0). gray: the gray ramp. channels: red, green and blue ramps read on a linear LUT,
    // all empty for a fast correction over keptResponse (relative channel responses at the levels of an earlier
    // ramp) and the primaries. measuredWhite: the full white read on a linear LUT.
    XYZColor black{};
    std::vector<XYZColor> gray;
    std::array<std::vector<XYZColor>, 3> channels;
    std::array<std::vector<double>, 3> keptResponse;
    std::optional<std::array<XYZColor, 3>> primaries;
    std::optional<XYZColor> measuredWhite;
    // Readings of the red, green, blue and gray ramps once more at extra levels (0..255, rising) between their
    // records, all four at each level (the gray kind: the gray ramp alone, darkChannels empty): what
    // DarkLevelsToRead asked for. The fits take them beside the ramps' records; the records themselves (and so what
    // is kept of them) do not change. None: darkLevels empty.
    std::vector<int> darkLevels;
    std::array<std::vector<XYZColor>, 3> darkChannels;
    std::vector<XYZColor> darkGray;

    // The white-point LUT's tops (0..1) handed over, when one was; whether the gray ramp was read through it; else
    // the tops of the straight-ramp LUT the gray ramp was read through (all 1 for a linear LUT).
    std::optional<Vec3> whitePointTops;
    bool grayThroughWhitePoint = false;
    Vec3 grayRampTops{1.0, 1.0, 1.0};

    // A gray ramp read through an earlier correction (the LUT as loaded) whose unrefined tables were
    // correctedOrigin; it refines the correction when that is computed again.
    std::vector<XYZColor> corrected;
    std::array<std::vector<double>, 3> correctedLUT, correctedOrigin;

    // The LUT's entries per channel (2..65536), and the output stage's depth in bits (1..16) when it is known.
    size_t lutSize = 256;
    std::optional<int> outputBits;
    // With the depth not known: the stage was found finer than 8 bits (it rounds each value to within a fraction of
    // an 8-bit code), so the tables keep their values and are not placed on codes.
    bool finerStage = false;

    // What keeps these inputs from giving a correction of their kind (the code ApplyCorrection answers and a
    // sentence), or nullopt.
    std::optional<Problem> Validate() const;
    // The same for the white-point correction (ApplyCorrectionWP) with or without a luminance target.
    std::optional<Problem> ValidateWhitePoint() const;

    // The black as the correction takes it (components within the noise below zero read as 0).
    Vec3 Black() const;
    // The target white with Y = 1, or nullopt for the native white or one without a chromaticity.
    std::optional<Vec3> UnitTargetWhite() const;
    // True when white-point tops were handed over (all >= 0, not all 0).
    bool HasWhitePointTops() const;
    // True when dark readings were handed over.
    bool HasDarkReadings() const { return !darkLevels.empty(); }
    // True when the primaries were handed over and all are numbers.
    bool HasPrimaries() const;
};

} // namespace lutrix::correction
