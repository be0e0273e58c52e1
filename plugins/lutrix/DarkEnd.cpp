#include "plugins/lutrix/DarkEnd.h"

#include "plugins/lutrix/CorrectionKernel.h"
#include "plugins/lutrix/RampLevel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lutrix::correction {

namespace {

// How far record `left` of the ramp departs from the fit of its other records, in noise deviations of the reading.
double LeftOutResidual(const Ramp& ramp, double blackY, size_t left) {
    if (ramp.u.size() < 4 || left >= ramp.u.size())
        return 0.0;
    Ramp others = ramp;
    others.u.erase(others.u.begin() + long(left));
    others.xyz.erase(others.xyz.begin() + long(left));
    const std::optional<Response> fit = FitRamp(others, blackY);
    if (!fit)
        return 0.0;
    const double seen = ramp.xyz[left][1];
    const double continued = blackY + fit->Top() * fit->Relative(ramp.u[left]);
    const double departure = (seen - continued) / std::hypot(ReadingSigma(seen), ReadingSigma(blackY));
    return std::isfinite(departure) ? departure : 0.0;
}

// The noise of a left-out departure on this run, in deviations of a reading: the root mean square of the departures
// of the channel ramps' records from a quarter of the ramp to the fifth-to-last (away from the ends, where a toe, an
// offset foot or a shoulder bends the light), never below one deviation.
double DepartureNoise(const std::array<Ramp, 3>& ramps, double blackY) {
    double sum = 0.0;
    int count = 0;
    for (const Ramp& ramp : ramps)
        for (size_t i = ramp.u.size() / 4; i + 4 < ramp.u.size(); ++i) {
            const double departure = LeftOutResidual(ramp, blackY, i);
            sum += departure * departure;
            ++count;
        }
    return count == 0 ? 1.0 : std::max(1.0, std::sqrt(sum / count));
}

// Whether the white may lie in the upper half of the light between the last two records: no luminance target, or one
// above the middle of the last two gray records'.
bool WhiteMayLieHigh(const CorrectionInputs& in) {
    const size_t last = in.gray.size() - 1;
    return !(in.whiteLuminance > 0.0 && in.whiteLuminance <= 0.5 * (in.gray[last - 1].Y + in.gray[last].Y));
}

// Whether a channel's fit near white misses the light where the correction uses it by more than the readings' noise
// (the departures of left-out records, against the run's own spread of them). A stretch of nearly flat light before
// a steep rise, which the records do not follow, throws both the next-to-last and the third-to-last record off the
// fit of the others. A bend that shows in the next-to-last record alone (a gentle shoulder) is followed by the records
// up to it, with that record in the fit; between the last two records the fit may still miss it, which counts only
// where the white may lie there.
bool TopMissesTheLight(const CorrectionInputs& in, const std::array<Ramp, 3>& ramps, double blackY) {
    double alone = 0.0, both = 0.0; // the largest departure of the next-to-last record, and of both records together
    for (const Ramp& ramp : ramps) {
        const size_t n = ramp.u.size();
        const double top = std::abs(LeftOutResidual(ramp, blackY, n - 2));
        alone = std::max(alone, top);
        if (top > kTopResidualLimit)
            both = std::max(both, std::min(top, std::abs(LeftOutResidual(ramp, blackY, n - 3))));
    }
    const double departs = WhiteMayLieHigh(in) ? alone : both;
    // The noise is never below one deviation: the run's own noise is estimated only where the departures exceed it.
    return departs > kTopResidualLimit && departs > kTopResidualLimit * DepartureNoise(ramps, blackY);
}

// The levels near white between the ramps' last four records (of last + 1): halfway between the fourth- and the
// third-to-last, where the fit's join into a flat stretch bends it, and a quarter and three quarters of the way
// between each pair of the last three.
std::vector<int> TopLevels(int last) {
    const int a = int(lutrix::RampLevel(last - 3, last)), b = int(lutrix::RampLevel(last - 2, last)),
              c = int(lutrix::RampLevel(last - 1, last)), d = int(lutrix::RampLevel(last, last));
    return {(a + b) / 2, b + (c - b) / 4, b + 3 * (c - b) / 4, c + (d - c) / 4, c + 3 * (d - c) / 4};
}

// The channel ramps' levels near white: those of TopLevels and, where the white may lie in the upper half of the
// light between the last two records (no luminance target, or one above the middle of the last two gray records'),
// halfway and 7/8 and 15/16 of the way between them, where the white's and the brightest grays' drives lie on a
// steep rise to full drive.
std::vector<int> ChannelTopLevels(const CorrectionInputs& in) {
    const int last = int(in.gray.size()) - 1;
    std::vector<int> levels = TopLevels(last);
    if (!WhiteMayLieHigh(in))
        return levels;
    const int c = int(lutrix::RampLevel(last - 1, last)), d = int(lutrix::RampLevel(last, last));
    for (const int level : {c + (d - c) / 2, c + 7 * (d - c) / 8, c + 15 * (d - c) / 16})
        levels.push_back(level);
    std::sort(levels.begin(), levels.end());
    return levels;
}

} // namespace

double DarkResidual(const Ramp& ramp, double blackY) { return LeftOutResidual(ramp, blackY, 0); }

double TopResidual(const Ramp& ramp, double blackY) {
    return ramp.u.size() < 4 ? 0.0 : LeftOutResidual(ramp, blackY, ramp.u.size() - 2);
}

std::vector<int> DarkLevelsToRead(const CorrectionInputs& in) {
    if (in.HasDarkReadings() || in.Validate())
        return {};
    const size_t n = in.gray.size();
    if (n < 4)
        return {};
    const double blackY = in.Black()[1];
    const int last = int(n) - 1;
    // The gray kind reads its gray ramp alone, through the LUT the ramp was read through.
    if (in.kind == Kind::Gray)
        return std::abs(TopResidual(MakeRamp(in.gray), blackY)) > kGrayTopResidualLimit ? TopLevels(last)
                                                                                        : std::vector<int>{};
    // The readings are taken on the linear LUT, as the channel ramps are; a gray ramp read through other tops
    // would not pair with them.
    const bool grayOnLinear = !in.grayThroughWhitePoint && in.grayRampTops == Vec3{1.0, 1.0, 1.0};
    if (!grayOnLinear || in.channels[0].size() != n || in.channels[1].size() != n || in.channels[2].size() != n)
        return {};
    std::array<Ramp, 3> ramps;
    double dark = 0.0;
    for (size_t c = 0; c < 3; ++c) {
        ramps[c] = MakeRamp(in.channels[c]);
        dark = std::max(dark, DarkResidual(ramps[c], blackY));
    }
    std::vector<int> levels;
    const int first = int(lutrix::RampLevel(0, last)), second = int(lutrix::RampLevel(1, last));
    if (dark > kDarkResidualLimit && first >= 2)
        levels = {first / 2, (first + second) / 2};
    if (TopMissesTheLight(in, ramps, blackY)) {
        for (const int level : ChannelTopLevels(in))
            levels.push_back(level);
    } else if (GraysShowAGrowingPairLoss(in)) {
        // The loss bends the brightest grays most: two levels between the last two records pin the bend down.
        const int c = int(lutrix::RampLevel(last - 1, last)), d = int(lutrix::RampLevel(last, last));
        levels.push_back(c + 5 * (d - c) / 8);
        levels.push_back(c + 7 * (d - c) / 8);
    }
    return levels;
}

bool ChannelRampsReadNearWhite(const CorrectionInputs& in) {
    if (in.kind == Kind::Gray || in.gray.size() < 4)
        return false;
    const std::vector<int> wanted = ChannelTopLevels(in);
    if (wanted.size() == TopLevels(int(in.gray.size()) - 1).size())
        return false;
    return std::all_of(wanted.begin(), wanted.end(), [&](int level) {
        return std::find(in.darkLevels.begin(), in.darkLevels.end(), level) != in.darkLevels.end();
    });
}

Ramp WithDark(const Ramp& ramp, const std::vector<int>& levels, const std::vector<XYZColor>& readings) {
    if (levels.empty() || levels.size() != readings.size())
        return ramp;
    std::vector<std::pair<double, Vec3>> merged;
    for (size_t i = 0; i < ramp.u.size(); ++i)
        merged.push_back({ramp.u[i], ramp.xyz[i]});
    for (size_t i = 0; i < levels.size(); ++i)
        merged.push_back({levels[i] / 255.0, ToVec(readings[i])});
    std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Ramp out;
    for (const auto& [u, xyz] : merged) {
        out.u.push_back(u);
        out.xyz.push_back(xyz);
    }
    return out;
}

} // namespace lutrix::correction
