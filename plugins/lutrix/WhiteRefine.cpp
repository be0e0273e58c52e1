#include "plugins/lutrix/WhiteRefine.h"

#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionRefine.h"
#include "plugins/lutrix/LutrixErrors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lutrix::correction {

namespace {

bool Light(const Vec3& v) { return Finite(v) && std::min({v[0], v[1], v[2]}) >= 0.0 && v[1] > 0.0; }

bool Drives(const Vec3& t) {
    return std::all_of(t.begin(), t.end(), [](double v) { return v >= 0.0 && v <= 1.0; });
}

double Difference(const Vec3& seen, const Vec3& goal) {
    return LevelDifference(seen, goal, goal, kWhiteDifferenceLightness);
}

Vec3 Plus(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

} // namespace

void BlendWhiteChange(std::array<std::vector<double>, 3>& tables, const Vec3& tops, double luminanceChange,
                      double gamma, int codeLevels) {
    const bool scale = std::isfinite(luminanceChange) && luminanceChange > -1.0 && std::isfinite(gamma) && gamma > 0.0;
    for (size_t c = 0; c < 3; ++c) {
        std::vector<double>& table = tables[c];
        const size_t n = table.size();
        if (n < 2 || !std::isfinite(tops[c]))
            continue;
        const double top = std::clamp(tops[c], 0.0, 1.0);
        if (scale && codeLevels > 0) {
            // On a stage of whole codes the display shows each level of content (of codeLevels + 1) the code triple
            // the entries around it give; a level takes the triple of the level whose light the white's change
            // brings it, whole, in every entry around it, so that no entry mixes the triples of two levels. Past the
            // old top, between it and the new one by the share of the white's change still wanted, in whole codes.
            const std::vector<double> old = table;
            const double oldTop = old.back();
            const double levels = double(codeLevels);
            const double perLevel = double(n - 1) / levels;
            const auto shownAt = [&](double level) {
                const double pos = std::clamp(level * perLevel, 0.0, double(n - 1));
                const size_t i = std::min(n - 2, size_t(pos));
                return std::round((old[i] + (old[i + 1] - old[i]) * (pos - double(i))) * levels) / levels;
            };
            const double stretch = std::pow(1.0 + luminanceChange, 1.0 / gamma);
            for (size_t e = 0; e + 1 < n; ++e) {
                const double level = std::round(double(e) / perLevel);
                const double x = level / levels;
                if (level >= levels) {
                    table[e] = top;
                } else if (x * stretch >= 1.0) {
                    const double wanted = (1.0 + luminanceChange) * std::pow(x, gamma) - 1.0;
                    table[e] = oldTop + (top - oldTop) * std::clamp(wanted / luminanceChange, 0.0, 1.0);
                    table[e] = std::round(table[e] * levels) / levels;
                } else {
                    table[e] = shownAt(std::round(level * stretch));
                }
            }
            for (size_t e = 1; e + 1 < n; ++e)
                table[e] = std::max(table[e], table[e - 1]);
        } else if (scale) {
            // Level x shows what level x (1 + change)^(1 / gamma) showed: its light scales with the white's. Past
            // the old top, between it and the new one by the share of the white's change still wanted.
            const std::vector<double> old = table;
            const double oldTop = old.back();
            for (size_t e = 0; e + 1 < n; ++e) {
                const double x = double(e) / double(n - 1);
                const double at = x * std::pow(1.0 + luminanceChange, 1.0 / gamma);
                if (at >= 1.0) {
                    const double wanted = (1.0 + luminanceChange) * std::pow(x, gamma) - 1.0;
                    table[e] = oldTop + (top - oldTop) * std::clamp(wanted / luminanceChange, 0.0, 1.0);
                    continue;
                }
                const double pos = at * double(n - 1);
                const size_t i = std::min(n - 2, size_t(pos));
                table[e] = old[i] + (old[i + 1] - old[i]) * (pos - double(i));
            }
            for (size_t e = 1; e + 1 < n; ++e)
                table[e] = std::max(table[e], table[e - 1]);
        }
        table.back() = top;
        // A top lowered below the entries before it brings them down to it.
        for (size_t e = n - 1; e-- > 0 && table[e] > table[e + 1];)
            table[e] = table[e + 1];
    }
}

std::optional<Problem> WhitePass::Validate() const {
    if (readings.empty())
        return Problem{kErrorCorrectionNoData, "no white was read"};
    for (const WhiteReading& r : readings) {
        if (!Light(r.xyz))
            return Problem{kErrorCorrectionBadSamples, "a white reading is no light"};
        if (!Drives(r.tops))
            return Problem{kErrorCorrectionBadSamples, "a reading's top entries lie outside 0..1"};
    }
    if (!Drives(origin) || !Drives(current))
        return Problem{kErrorCorrectionBadSamples, "a top entry lies outside 0..1"};
    if (!Light(expected))
        return Problem{kErrorCorrectionBadSamples, "the expected white is no light"};
    for (const Vec3& row : slope)
        if (!Finite(row))
            return Problem{kErrorCorrectionBadSamples, "the white's slope is not a number"};
    if (!Inverse(slope))
        return Problem{kErrorCorrectionFailed, "the white's slope cannot be inverted"};
    if (!Finite(white) || white[1] != 1.0 || !(white[0] > 0.0) || !(white[2] > 0.0))
        return Problem{kErrorCorrectionBadSamples, "the target white has no chromaticity"};
    if (!std::isfinite(luminance) || !std::isfinite(matchedLuminance))
        return Problem{kErrorCorrectionBadSamples, "the target luminance is not a number"};
    return std::nullopt;
}

namespace {

// The entries as a stage of that depth shows them (nullopt: as they are).
Vec3 Shown(const Vec3& t, std::optional<int> bits) {
    if (!bits)
        return t;
    const int depth = std::clamp(*bits, 1, 16);
    const double levels = std::ldexp(1.0, depth) - 1.0;
    return {StageCode(t[0], depth) / levels, StageCode(t[1], depth) / levels, StageCode(t[2], depth) / levels};
}

// What a pass knows of the white on a stage of one depth: the offset of the display from the model there, and the
// white it shows at any entries.
struct Estimate {
    Vec3 offset{};
    Vec3 sigma{}; // the standard error of the offset
    // How far the readings through different entries disagree on the offset: the sum of their groups' squared
    // departures from the groups' weighted mean, each over its variance.
    double disagreement = 0.0;
    std::vector<Vec3> offsets;
    std::optional<int> bits;
    const WhitePass* pass = nullptr;

    Vec3 At(const Vec3& tops) const {
        return Plus(Plus(pass->expected, Multiply(pass->slope, Minus(Shown(tops, bits), pass->origin))), offset);
    }
};

Estimate EstimateOn(const WhitePass& pass, std::optional<int> bits) {
    Estimate e;
    e.bits = bits;
    e.pass = &pass;
    const size_t n = pass.readings.size();
    // Each reading's offset from the model's white at the entries the stage shows of those it was read through,
    // and the readings grouped by those entries.
    std::vector<Vec3> groupTops;
    std::vector<size_t> groupOf;
    for (const WhiteReading& r : pass.readings) {
        const Vec3 shown = Shown(r.tops, bits);
        e.offsets.push_back(Minus(r.xyz, Plus(pass.expected, Multiply(pass.slope, Minus(shown, pass.origin)))));
        const auto found = std::find(groupTops.begin(), groupTops.end(), shown);
        groupOf.push_back(size_t(found - groupTops.begin()));
        if (found == groupTops.end())
            groupTops.push_back(shown);
    }
    const size_t groups = groupTops.size();
    std::vector<Vec3> groupMean(groups);
    std::vector<double> groupCount(groups, 0.0);
    for (size_t i = 0; i < n; ++i) {
        groupCount[groupOf[i]] += 1.0;
        for (size_t k = 0; k < 3; ++k)
            groupMean[groupOf[i]][k] += e.offsets[i][k];
    }
    for (size_t g = 0; g < groups; ++g)
        for (double& v : groupMean[g])
            v /= groupCount[g];
    const Vec3 now = Shown(pass.current, bits);
    for (size_t k = 0; k < 3; ++k) {
        // A reading's variance: the spread about its group's mean (the noise a single reading's light carries
        // when no group holds two).
        double spread = 0.0;
        if (n > groups) {
            for (size_t i = 0; i < n; ++i)
                spread += std::pow(e.offsets[i][k] - groupMean[groupOf[i]][k], 2.0);
            spread /= double(n - groups);
        } else {
            spread = std::pow(ReadingSigma(pass.readings.front().xyz[k]), 2.0);
        }
        // Each group's mean, carried to the entries loaded now by the slope, counts by its readings' variance and
        // the slope's error over that carry; the model's own white by kModelWhiteReadings readings of the engine's
        // reading noise. A group of no variance is the white as it is.
        const double sigma = ReadingSigma(pass.expected[k]);
        double weight = kModelWhiteReadings / (sigma * sigma), weighted = 0.0;
        double exactSum = 0.0, exactCount = 0.0;
        for (size_t g = 0; g < groups; ++g) {
            const double carried = kSlopeError * Multiply(pass.slope, Minus(now, groupTops[g]))[k];
            const double variance = spread / groupCount[g] + carried * carried;
            if (!(variance > 0.0)) {
                exactSum += groupMean[g][k];
                exactCount += 1.0;
                continue;
            }
            weight += 1.0 / variance;
            weighted += groupMean[g][k] / variance;
        }
        if (exactCount > 0.0) {
            e.offset[k] = exactSum / exactCount;
            e.sigma[k] = 0.0;
        } else {
            e.offset[k] = weighted / weight;
            e.sigma[k] = std::sqrt(1.0 / weight);
        }
        // The readings through each set of entries loaded against the others (whether or not the stage shows
        // those sets apart), a set of no variance counted at a variance far below any reading's.
        const double floor = std::pow(1e-3 * sigma, 2.0);
        std::vector<Vec3> loadedTops;
        std::vector<double> loadedSum, loadedCount;
        for (size_t i = 0; i < n; ++i) {
            const auto found = std::find(loadedTops.begin(), loadedTops.end(), pass.readings[i].tops);
            const size_t g = size_t(found - loadedTops.begin());
            if (found == loadedTops.end()) {
                loadedTops.push_back(pass.readings[i].tops);
                loadedSum.push_back(0.0);
                loadedCount.push_back(0.0);
            }
            loadedSum[g] += e.offsets[i][k];
            loadedCount[g] += 1.0;
        }
        double sum = 0.0, sumWeights = 0.0;
        std::vector<double> weights(loadedTops.size());
        for (size_t g = 0; g < loadedTops.size(); ++g) {
            const double carried = kSlopeError * Multiply(pass.slope, Minus(now, Shown(loadedTops[g], bits)))[k];
            weights[g] = 1.0 / std::max(spread / loadedCount[g] + carried * carried, floor);
            sum += weights[g] * loadedSum[g] / loadedCount[g];
            sumWeights += weights[g];
        }
        for (size_t g = 0; g < loadedTops.size(); ++g)
            e.disagreement += weights[g] * std::pow(loadedSum[g] / loadedCount[g] - sum / sumWeights, 2.0);
    }
    return e;
}

// The depth readings through different entries tell, of a stage whose depth is not known: the one of 8 and 10 bits
// under which they agree on the display's offset clearly better (by kDepthEvidence); nullopt when they cannot tell
// (readings through one set of entries, or as well under either).
std::optional<int> ToldDepth(const WhitePass& pass) {
    const Estimate coarse = EstimateOn(pass, 8), fine = EstimateOn(pass, 10);
    if (coarse.disagreement - fine.disagreement > kDepthEvidence)
        return 10;
    if (fine.disagreement - coarse.disagreement > kDepthEvidence)
        return 8;
    return std::nullopt;
}

// The entries as an affine function of the white's luminance y by the slope with the estimate's offset:
// a + b y = origin + S^-1 (white y - expected - offset).
struct Line {
    Vec3 a{}, b{};
};

Line EntriesLine(const WhitePass& pass, const Estimate& e) {
    const Mat3 inverse = *Inverse(pass.slope);
    const Vec3 fromModel = Multiply(inverse, Plus(pass.expected, e.offset));
    Line line;
    line.b = Multiply(inverse, pass.white);
    for (size_t c = 0; c < 3; ++c)
        line.a[c] = pass.origin[c] - fromModel[c];
    return line;
}

// goalY lowered to the brightest white of the target chromaticity the entries reach within 0..1.
double Reachable(const Line& line, double goalY) {
    double y = goalY;
    for (size_t c = 0; c < 3; ++c)
        if (line.a[c] + line.b[c] * y > 1.0 && line.b[c] > 0.0)
            y = std::min(y, (1.0 - line.a[c]) / line.b[c]);
    return y;
}

// The entries that by the slope show the goal's chromaticity at luminance goalY (lowered to the brightest the
// entries reach within 0..1) with the estimate's offset, within kWhiteMaxMove of the origin.
std::optional<Vec3> Solve(const WhitePass& pass, const Estimate& e, double goalY) {
    const Line line = EntriesLine(pass, e);
    const Vec3& a = line.a;
    const Vec3& b = line.b;
    const double y = Reachable(line, goalY);
    Vec3 move{};
    double largest = 0.0;
    for (size_t c = 0; c < 3; ++c) {
        move[c] = a[c] + b[c] * std::max(y, 0.0) - pass.origin[c];
        largest = std::max(largest, std::abs(move[c]));
    }
    const double scale = largest > kWhiteMaxMove ? kWhiteMaxMove / largest : 1.0;
    Vec3 tops{};
    for (size_t c = 0; c < 3; ++c)
        tops[c] = std::clamp(pass.origin[c] + move[c] * scale, 0.0, 1.0);
    if (!Finite(tops))
        return std::nullopt;
    return tops;
}

// How far (in codes of a stage) an entry keeps from the middle between two of its codes.
constexpr double kEdgeClearance = 0.01;
// The deepest stage whose codes the white moves in: one code of a deeper one changes the white by less than the
// readings' noise.
constexpr int kCodedBits = 10;

} // namespace

namespace {

// The highest code of the stage that bounds a move of the white by what the levels below follow: a known stage of
// 8 bits or fewer of a display matched to none; 0 for none.
int BoundingLevels(const WhitePass& pass) {
    if (!pass.outputBits || *pass.outputBits > 8 || pass.matchedLuminance > 0.0)
        return 0;
    return (1 << std::clamp(*pass.outputBits, 1, 8)) - 1;
}

// How far a white's chromaticity lies from the goal's: LevelDifference without its lightness term, the white taken
// to the goal's luminance.
double ColourDifference(const Vec3& seen, const Vec3& goal) {
    if (!(seen[1] > 0.0))
        return HUGE_VAL;
    const double k = goal[1] / seen[1];
    return LevelDifference({seen[0] * k, goal[1], seen[2] * k}, goal, goal, 0.0);
}

// The largest change of the local gamma from 10 % to 90 % gray that a change of the white's luminance by the share
// `change` leaves on a stage of codeLevels + 1 whole codes, where each level follows it only by taking the code
// triple of another level (BlendWhiteChange): a level near the top steps by more light than the change wants, or
// by none.
double ToneShift(double change, int codeLevels) {
    if (!std::isfinite(change) || change <= -1.0 || codeLevels < 1)
        return HUGE_VAL;
    const double stretch = std::pow(1.0 + change, 1.0 / kToneGamma);
    double worst = 0.0;
    for (int level = std::max(1, int(std::ceil(0.1 * codeLevels))); level <= int(std::floor(0.9 * codeLevels));
         ++level) {
        const double taken = std::min(std::round(level * stretch), double(codeLevels));
        const double left = kToneGamma * std::log(taken / level) - std::log(1.0 + change);
        worst = std::max(worst, std::abs(left / std::log(double(level) / codeLevels)));
    }
    return worst;
}

// The difference a pass weighs a white by against the goal: Difference, but on a bounding stage with a luminance
// target the luminance counts only beyond kUnseenLuminance of the goal's, and the white's luminance change from the
// correction's (`change`, a share) adds what it costs the tone below (kToneWeight).
double Judged(const WhitePass& pass, const Vec3& seen, const Vec3& goal, double change) {
    const int levels = BoundingLevels(pass);
    if (levels == 0)
        return Difference(seen, goal);
    double d = Difference(seen, goal);
    if (pass.luminance > 0.0 && seen[1] > 0.0) {
        const double colour = ColourDifference(seen, goal);
        const double off = std::max(0.0, std::abs(std::log(seen[1] / goal[1])) - std::log1p(kUnseenLuminance));
        d = std::hypot(colour, kWhiteDifferenceLightness * off);
    }
    return change == 0.0 ? d : d + kToneWeight * ToneShift(change, levels);
}

// Whether a move of the white from `from` (the white the correction chose) to `to` is taken (WhiteMoveTaken), both
// as the estimate shows them.
bool MoveTaken(const WhitePass& pass, const Vec3& from, const Vec3& to, const Vec3& goal) {
    WhiteMove move;
    move.codeLevels = BoundingLevels(pass);
    move.colourGain = ColourDifference(from, goal) - ColourDifference(to, goal);
    move.luminanceChange = to[1] / from[1] - 1.0;
    if (pass.luminance > 0.0) {
        move.fromOff = from[1] / goal[1] - 1.0;
        move.toOff = to[1] / goal[1] - 1.0;
    }
    return WhiteMoveTaken(move);
}

} // namespace

bool WhiteMoveTaken(const WhiteMove& move) {
    if (move.codeLevels < 1)
        return true;
    if (!std::isfinite(move.luminanceChange) || std::abs(move.toOff) - std::abs(move.fromOff) > kLuminanceAway)
        return false;
    const double shift = ToneShift(move.luminanceChange, move.codeLevels);
    if (shift <= kToneShift)
        return true;
    if (!(move.colourGain >= kToneFreeGain))
        return false;
    const bool nearer = std::abs(move.fromOff) > kUnseenLuminance && std::abs(move.toOff) < std::abs(move.fromOff);
    return shift <= (std::abs(move.toOff) <= kUnseenLuminance ? kToneShiftUnseen : kToneShiftBound) || nearer;
}

namespace {

// The entries a pass would move the white to, or nullopt where it stays: those that by the slope show the target
// with the estimate's offset, on a stage of more than kCodedBits as solved, otherwise the code triple within a code
// of them that shows the target best (with the depth unknown, on both stages alike). nowError: the difference the
// white shows now; a move must gain `gain` on it.
std::optional<Vec3> Move(const WhitePass& pass, std::optional<int> depth, const Estimate& fine, const Vec3& goal,
                         double nowError, double gain = kWhiteSettled) {
    const std::optional<int> fineBits = fine.bits;
    const std::optional<Vec3> tops = Solve(pass, fine, goal[1]);
    if (!tops)
        return std::nullopt;
    const bool coarse = !depth || *depth <= 8;
    // A stage whose codes lie below the readings' noise takes the entries as solved.
    if (!coarse && *fineBits > kCodedBits) {
        if (!(nowError - Difference(fine.At(*tops), goal) >= gain))
            return std::nullopt;
        return tops;
    }
    // Otherwise the white moves in whole codes: of the code triples within a code of the entries wanted, the one
    // that shows the target best. Rounding each entry alone can give a white further off than the one shown now,
    // where one code of a channel moves the white by more than what is left to correct.
    const int coarseBits = coarse ? depth.value_or(8) : *fineBits;
    const double levels = std::ldexp(1.0, std::clamp(coarseBits, 1, 16)) - 1.0;
    const double fineLevels = std::ldexp(1.0, *fineBits) - 1.0;
    // With the depth unknown the coarse stage's triple counts by the sum of the two stages' differences from the
    // target, each triple with the finer stage's codes inside its rounding intervals that show the target best:
    // the readings cannot tell the stages apart, and the display may have either.
    const bool both = !depth;
    const Estimate rough = both ? EstimateOn(pass, coarseBits) : fine;
    const std::optional<Vec3> wanted = both ? Solve(pass, rough, goal[1]) : tops;
    if (!wanted)
        return std::nullopt;
    auto entries = [&](const Vec3& codes) {
        if (!both)
            return codes;
        // Per channel the finer codes whose values the coarse stage rounds to the triple's code.
        std::array<std::vector<double>, 3> values;
        for (size_t c = 0; c < 3; ++c) {
            const double lo = std::max(0.0, codes[c] - (0.5 - kEdgeClearance) / levels);
            const double hi = std::min(1.0, codes[c] + (0.5 - kEdgeClearance) / levels);
            for (int k = int(std::ceil(lo * fineLevels)); k <= int(std::floor(hi * fineLevels)); ++k)
                values[c].push_back(k / fineLevels);
            if (values[c].empty())
                values[c].push_back(std::clamp((*tops)[c], lo, hi));
        }
        Vec3 chosen = codes;
        double least = HUGE_VAL;
        for (double r : values[0])
            for (double g : values[1])
                for (double b : values[2]) {
                    const double d = Difference(fine.At({r, g, b}), goal);
                    if (d < least) {
                        least = d;
                        chosen = {r, g, b};
                    }
                }
        return chosen;
    };
    const double originY = rough.At(pass.origin)[1];
    auto score = [&](const Vec3& codes, const Vec3& values) {
        const double d = Judged(pass, rough.At(codes), goal, rough.At(codes)[1] / originY - 1.0);
        return both ? d + Difference(fine.At(values), goal) : d;
    };
    const double nowScore = score(Shown(pass.current, coarseBits), pass.current);
    double bestScore = HUGE_VAL;
    Vec3 best = pass.current;
    std::array<int, 3> centre{};
    for (size_t c = 0; c < 3; ++c)
        centre[c] = int(std::round((*wanted)[c] * levels));
    for (int r = centre[0] - 1; r <= centre[0] + 1; ++r)
        for (int g = centre[1] - 1; g <= centre[1] + 1; ++g)
            for (int b = centre[2] - 1; b <= centre[2] + 1; ++b) {
                if (std::min({r, g, b}) < 0 || std::max({r, g, b}) > int(levels))
                    continue;
                const Vec3 codes{r / levels, g / levels, b / levels};
                if (!MoveTaken(pass, rough.At(pass.origin), rough.At(codes), goal))
                    continue;
                const Vec3 values = entries(codes);
                const double d = score(codes, values);
                if (d < bestScore) {
                    bestScore = d;
                    best = values;
                }
            }
    if (!(nowScore - bestScore >= gain) || !(bestScore < nowScore))
        return std::nullopt;
    return best;
}

// Whether the white aims at the luminance the displays matched to show rather than at the target's: with a target
// luminance, on a stage whose codes step the white's luminance by more than kCoarseLuminanceStep of it, where that
// luminance lies within one code's step of the target (a stage of unknown depth counts as one of 8 bits).
bool AimsAtMatchedLuminance(const WhitePass& pass, std::optional<int> depth) {
    if (!(pass.luminance > 0.0) || !(pass.matchedLuminance > 0.0))
        return false;
    const double levels = std::ldexp(1.0, std::clamp(depth.value_or(8), 1, 16)) - 1.0;
    const double step =
        std::max({std::abs(pass.slope[1][0]), std::abs(pass.slope[1][1]), std::abs(pass.slope[1][2])}) / levels;
    return step > kCoarseLuminanceStep * pass.luminance && std::abs(pass.matchedLuminance - pass.luminance) <= step;
}

} // namespace

WhiteStep StepWhite(const WhitePass& pass) {
    WhiteStep out;
    if (std::optional<Problem> p = pass.Validate()) {
        out.code = p->code;
        out.what = p->what;
        return out;
    }
    out.tops = pass.current;
    // The stage's depth: the one known, or the one the readings through different entries tell.
    const std::optional<int> depth = pass.outputBits ? pass.outputBits : ToldDepth(pass);
    // The stage the figures speak of: the known one, or with the depth unknown a 10-bit one.
    const std::optional<int> fineBits = depth ? depth : std::optional<int>(10);
    const Estimate fine = EstimateOn(pass, fineBits);
    out.shown = fine.At(pass.current);
    if (!Light(out.shown)) {
        out.code = kErrorCorrectionFailed;
        out.what = "the white estimated from the readings is no light";
        return out;
    }
    const bool othersLuminance = AimsAtMatchedLuminance(pass, depth);
    // A display matched to others aims at the luminance they show where that lies near the target (on a coarse
    // stage within one code's step of it, on any stage within kMatchLuminanceReach). A luminance aimed at beyond the
    // display's reach counts as the brightest it reaches: a white nearer an unreachable luminance by a code of
    // another colour is no nearer the target.
    const bool nearLuminance =
        pass.luminance > 0.0 && pass.matchedLuminance > 0.0 &&
        std::abs(pass.matchedLuminance - pass.luminance) <= kMatchLuminanceReach * pass.luminance;
    const double aimedY = othersLuminance || nearLuminance ? pass.matchedLuminance : pass.luminance;
    const double goalY = aimedY > 0.0 ? Reachable(EntriesLine(pass, fine), aimedY) : out.shown[1];
    const Vec3 goal{pass.white[0] * goalY, goalY, pass.white[2] * goalY};
    out.error = Difference(out.shown, goal);
    out.after = out.shown;
    // The difference the estimate's standard error makes, its components together.
    double noise2 = 0.0;
    for (size_t k = 0; k < 3; ++k) {
        Vec3 shifted = out.shown;
        shifted[k] += fine.sigma[k];
        const double d = LevelDifference(shifted, out.shown, goal, kWhiteDifferenceLightness);
        noise2 += d * d;
    }
    out.noise = std::sqrt(noise2);

    if (pass.last) {
        // The entries, of those read, whose estimate shows the target best: each set's own readings outweigh the
        // others, which the slope carries there with its error. No reading shows the white of entries not read
        // yet, and the slope that would carry them there may be wrong: on a stage deeper than 8 bits the entries a
        // pass would move to count too, with the difference the slope's error over the move from the nearest set
        // read could make. There a code moves the white by a fraction of the readings' noise; on a coarser stage by
        // 0.3-0.5, where the model's slope at a panel's top can miss by more than kSlopeError.
        std::vector<Vec3> read;
        for (const WhiteReading& r : pass.readings)
            if (std::find(read.begin(), read.end(), r.tops) == read.end())
                read.push_back(r.tops);
        double least = HUGE_VAL;
        Vec3 best = pass.current;
        for (const Vec3& tops : read) {
            if (tops != pass.current && tops != pass.origin &&
                !MoveTaken(pass, fine.At(pass.origin), fine.At(tops), goal))
                continue;
            WhitePass there = pass;
            there.current = tops;
            const double d = Judged(pass, EstimateOn(there, fineBits).At(tops), goal,
                                    fine.At(tops)[1] / fine.At(pass.origin)[1] - 1.0);
            if (d < least) {
                least = d;
                best = tops;
            }
        }
        if (const std::optional<Vec3> move =
                depth && *depth > 8 ? Move(pass, depth, fine, goal, out.error) : std::nullopt) {
            const Vec3 at = fine.At(*move);
            double carry = HUGE_VAL;
            for (const Vec3& tops : read) {
                const Vec3 change = Multiply(pass.slope, Minus(Shown(*move, fineBits), Shown(tops, fineBits)));
                const Vec3 missed{at[0] + kSlopeError * change[0], at[1] + kSlopeError * change[1],
                                  at[2] + kSlopeError * change[2]};
                carry = std::min(carry, LevelDifference(missed, at, goal, kWhiteDifferenceLightness));
            }
            const double d = Difference(at, goal) + carry;
            if (d < least) {
                least = d;
                best = *move;
            }
        }
        const double now = Judged(pass, out.shown, goal, out.shown[1] / fine.At(pass.origin)[1] - 1.0);
        if (best == pass.current || !(now - least >= kWhiteSettled))
            return out;
        out.settled = false;
        out.tops = best;
        out.after = fine.At(out.tops);
        return out;
    }
    // Where one code moves the white that far, the model's slope at the top entries may miss a code's change by
    // more than kSlopeError: a pass before the last moves to any entries the estimate puts nearer the target, so
    // that readings through them tell, and the last pass keeps the best of the entries read.
    const std::optional<Vec3> move = Move(pass, depth, fine, goal, out.error, othersLuminance ? 0.0 : kWhiteSettled);
    if (!move)
        return out;
    out.settled = false;
    out.tops = *move;
    out.after = fine.At(out.tops);
    return out;
}

Vec3 MatchedWhite(const std::vector<Vec3>& others, const Vec3& target) {
    Vec3 sum{};
    double count = 0.0;
    for (const Vec3& w : others) {
        if (!Light(w))
            continue;
        sum = Plus(sum, {w[0] / w[1], 1.0, w[2] / w[1]});
        count += 1.0;
    }
    if (count == 0.0)
        return target;
    const Vec3 mean{sum[0] / count, 1.0, sum[2] / count};
    return Difference(mean, target) <= kMatchReach ? mean : target;
}

double MatchedLuminance(const std::vector<Vec3>& others) {
    double sum = 0.0, count = 0.0;
    for (const Vec3& w : others)
        if (Light(w)) {
            sum += w[1];
            count += 1.0;
        }
    return count > 0.0 ? sum / count : -1.0;
}

} // namespace lutrix::correction
