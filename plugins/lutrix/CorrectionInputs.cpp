/*
 * Checks the inputs of a correction before anything is fitted and reports the first problem found
 * as a code with a sentence; nullopt means they can be used. Validate goes from the settings to
 * the black, the gray ramp and the dark readings, and then to what the kind needs.
 * ValidateWhitePoint asks for less and lets tops handed over stand in for readings. Later steps
 * lean on earlier ones, so the order of the checks matters.
 */
#include "plugins/lutrix/CorrectionInputs.h"

#include "plugins/lutrix/LutrixErrors.h"

#include <algorithm>
#include <cmath>

namespace lutrix::correction {

namespace {

// The deepest a reading of no light reads in the instrument's noise.
double NoiseFloor() { return -3.0 * ReadingSigma(0.0); }

std::optional<Problem> CommonProblem(const CorrectionInputs& in) {
    if (in.lutSize < 2 || in.lutSize > 65536)
        return Problem{kErrorCorrectionFailed, "the LUT size is outside 2..65536"};
    // An absent depth passes, since it means that the depth is unknown.
    if (in.outputBits && (*in.outputBits < 1 || *in.outputBits > 16))
        return Problem{kErrorCorrectionFailed, "the output depth is outside 1..16 bits"};
    return std::nullopt;
}

std::optional<Problem> BlackProblem(const XYZColor& black) {
    if (!Finite(black))
        return Problem{kErrorCorrectionBadSamples, "the black reading is not a number"};
    // Slightly negative readings are let through because Black() turns them into 0: if the noise
    // at zero were 0.01, the floor would be -0.03, so -0.02 passes and -0.04 does not.
    if (black.X < NoiseFloor() || black.Y < NoiseFloor() || black.Z < NoiseFloor())
        return Problem{kErrorCorrectionBadSamples, "the black reading is below zero by more than the noise"};
    return std::nullopt;
}

// Dark readings that do not pair with their levels, or that cannot be light.
std::optional<Problem> DarkProblem(const CorrectionInputs& in) {
    if (!in.HasDarkReadings())
        return std::nullopt;
    const size_t n = in.darkLevels.size();
    // The gray kind reads its gray ramp alone.
    const bool grayAlone =
        in.kind == Kind::Gray && in.darkChannels[0].empty() && in.darkChannels[1].empty() && in.darkChannels[2].empty();
    // The sizes are compared before the loops below index every array by n. A gray-kind input with
    // even one channel array filled is held to the full rule.
    if (in.darkGray.size() != n || (!grayAlone && (in.darkChannels[0].size() != n || in.darkChannels[1].size() != n ||
                                                   in.darkChannels[2].size() != n)))
        return Problem{kErrorCorrectionBadSamples, "the dark readings do not pair with their levels"};
    // Levels must rise strictly: 3, 8, 20 passes, while 3, 3 fails at the second entry. The ends 0
    // and 255 are refused.
    for (size_t i = 0; i < n; ++i)
        if (in.darkLevels[i] < 1 || in.darkLevels[i] > 254 || (i > 0 && in.darkLevels[i] <= in.darkLevels[i - 1]))
            return Problem{kErrorCorrectionBadSamples, "the dark levels are not rising within 1..254"};
    const auto bad = [](const XYZColor& c) { return !Finite(c) || c.Y < NoiseFloor(); };
    for (size_t i = 0; i < n; ++i)
        if (bad(in.darkGray[i]) ||
            (!grayAlone && (bad(in.darkChannels[0][i]) || bad(in.darkChannels[1][i]) || bad(in.darkChannels[2][i]))))
            return Problem{kErrorCorrectionBadSamples, "a dark reading is not a number or below zero"};
    return std::nullopt;
}

} // namespace

Vec3 CorrectionInputs::Black() const {
    return {std::max(0.0, black.X), std::max(0.0, black.Y), std::max(0.0, black.Z)};
}

std::optional<Vec3> CorrectionInputs::UnitTargetWhite() const {
    // Here nullopt is no error, so callers test nativeWhite before they take a missing white for a
    // problem.
    if (nativeWhite)
        return std::nullopt;
    return UnitWhite(white);
}

bool CorrectionInputs::HasWhitePointTops() const {
    if (!whitePointTops)
        return false;
    const Vec3& t = *whitePointTops;
    // A single channel may be 0, as in 0, 0.5, 1, but not all three. A NaN fails its comparison
    // and so counts as no tops.
    return t[0] >= 0.0 && t[1] >= 0.0 && t[2] >= 0.0 && t[0] + t[1] + t[2] > 0.0;
}

bool CorrectionInputs::HasPrimaries() const {
    return primaries && Finite((*primaries)[0]) && Finite((*primaries)[1]) && Finite((*primaries)[2]);
}

std::optional<Problem> CorrectionInputs::Validate() const {
    if (std::optional<Problem> p = CommonProblem(*this))
        return p;
    // Of the negative values only exactly -1 passes, so -0.5 is refused. A gamma between 0 and
    // 0.05 is accepted here and raised to 0.05 by Prepare.
    if (!std::isfinite(gamma) || gamma < -1.0 || (gamma < 0.0 && gamma != -1.0) || gamma > 10.0)
        return Problem{kErrorCorrectionFailed, "the target gamma is outside 0..10 (or -1 for curves)"};
    if (!nativeWhite && !UnitTargetWhite())
        return Problem{kErrorCorrectionNoData, "the target white has no chromaticity"};
    if (std::optional<Problem> p = BlackProblem(black))
        return p;
    if (std::optional<Problem> p = RampProblem(gray, "the gray"))
        return p;
    if (std::optional<Problem> p = DarkProblem(*this))
        return p;
    const double blackY = Black()[1];
    // The first gray may lie under the black by less than three noise deviations: with a black of
    // 0.10 and a deviation of 0.01, 0.08 passes and 0.06 fails.
    if (gray.front().Y <= blackY - 3.0 * ReadingSigma(blackY))
        return Problem{kErrorCorrectionBadSamples, "the gray ramp starts below the black"};
    // One filled channel is enough to demand three good ramps; the kept response is not used to
    // fill a gap.
    const bool channelRamps = !channels[0].empty() || !channels[1].empty() || !channels[2].empty();
    if (kind == Kind::Gray) {
        // Any one of the three will do: primaries give a display model, a native white needs no
        // channel balance, and tops already hold that balance.
        if (!HasPrimaries() && !nativeWhite && !HasWhitePointTops())
            return Problem{kErrorCorrectionNoData, "a target white needs the primaries or the white-point tops"};
        return std::nullopt;
    }
    if (channelRamps) {
        const char* names[3] = {"the red", "the green", "the blue"};
        for (size_t c = 0; c < 3; ++c)
            if (std::optional<Problem> p = RampProblem(channels[c], names[c]))
                return p;
        return std::nullopt;
    }
    // The primaries are tested in this loop too, so the dereference after it has a value.
    for (size_t c = 0; c < 3; ++c)
        if (keptResponse[c].size() < 2 || !primaries)
            return Problem{kErrorCorrectionNoData, "no channel ramps and no earlier channel response to build on"};
    for (const XYZColor& p : *primaries) {
        if (!Finite(p))
            return Problem{kErrorCorrectionNoData, "a primary reading is not a number"};
        // The kept response is relative and gets scaled by this difference, so a primary at or
        // under the black would leave the channel without light.
        if (!(p.Y - blackY > 0.0))
            return Problem{kErrorCorrectionBadSamples, "a primary is no brighter than the black"};
    }
    return std::nullopt;
}

std::optional<Problem> CorrectionInputs::ValidateWhitePoint() const {
    if (std::optional<Problem> p = CommonProblem(*this))
        return p;
    // WhitePointTops returns such tops as they are, so neither the black nor any other reading is
    // looked at.
    if (HasWhitePointTops())
        return std::nullopt;
    if (std::optional<Problem> p = BlackProblem(black))
        return p;
    if (nativeWhite) {
        // The drive is found from the target's share of the measured white above black; a white
        // equal to the black would make that a division by zero.
        if (whiteLuminance > 0.0 && (!measuredWhite || !Finite(*measuredWhite) || !(measuredWhite->Y > Black()[1])))
            return Problem{kErrorCorrectionNoData, "a luminance target needs the measured white"};
        return std::nullopt;
    }
    if (!primaries)
        return Problem{kErrorCorrectionNoData, "a target white needs the primaries"};
    if (!UnitTargetWhite())
        return Problem{kErrorCorrectionNoData, "the target white has no chromaticity"};
    // Only numbers are asked for here; primaries that cannot form a display model are reported
    // later, by WhitePointTops.
    for (const XYZColor& p : *primaries)
        if (!Finite(p))
            return Problem{kErrorCorrectionBadSamples, "a primary reading is not a number"};
    return std::nullopt;
}

} // namespace lutrix::correction
