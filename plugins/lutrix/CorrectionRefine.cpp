#include "plugins/lutrix/CorrectionRefine.h"

#include <algorithm>
#include <cmath>

namespace lutrix::correction {

namespace {

// Width (standard deviation) of the refinement's averaging kernel, in steps of the corrected ramp, and the share of
// the measured change the refinement applies.
constexpr double kRefineWidth = 24;
constexpr double kRefineGain = 0.5;

} // namespace

double LUTValueAt(const std::vector<double>& table, double u) {
    if (table.size() < 2)
        return table.empty() ? 0.0 : table.front();
    const double at = std::clamp(u, 0.0, 1.0) * double(table.size() - 1);
    const size_t k = std::min(size_t(at), table.size() - 2);
    const double f = at - double(k);
    return table[k] * (1.0 - f) + table[k + 1] * f;
}

// At each measured level the error against the wanted colour is turned into channel-output changes through the
// model's matrix; these, relative to the outputs, are averaged across levels with a wide kernel, each level
// weighted by its noise (single readings carry ~0.2 % noise per component, far more than the model's relative
// errors vary from one level to the next), and each table entry's output moves by part of the averaged change: the
// ramp's readings are about as noisy as the model's own estimate, so the two are combined rather than the model's
// replaced.
std::array<std::vector<double>, 3> Refine(const DisplayModel& model, const std::array<std::vector<double>, 3>& through,
                                          const Ramp& ramp, const std::function<std::optional<Vec3>(double)>& wanted,
                                          size_t size) {
    const size_t m = ramp.u.size();
    std::array<std::vector<double>, 3> change, weight;
    std::vector<double> levels;
    for (size_t i = 0; i < m; ++i) {
        Vec3 t{};
        for (size_t c = 0; c < 3; ++c)
            t[c] = model.channel[c].Relative(LUTValueAt(through[c], ramp.u[i]));
        const std::optional<Vec3> wantedHere = wanted(ramp.u[i]);
        if (!wantedHere)
            continue;
        const Vec3& goal = *wantedHere;
        levels.push_back(ramp.u[i]);
        const Vec3& seen = ramp.xyz[i];
        const Vec3 factor = model.ChannelFactors(t);
        const Vec3 ds = Multiply(model.inverse, {goal[0] - seen[0], goal[1] - seen[1], goal[2] - seen[2]});
        const Vec3 dt{ds[0] / factor[0], ds[1] / factor[1], ds[2] / factor[2]};
        for (size_t c = 0; c < 3; ++c) {
            double var = 0.0;
            for (size_t k = 0; k < 3; ++k) {
                const double s = model.inverse[c][k] * ReadingSigma(seen[k]) / factor[c];
                var += s * s;
            }
            const double tc = std::max(t[c], 1e-6);
            change[c].push_back(dt[c] / tc);
            weight[c].push_back(tc * tc / var);
        }
    }
    const double h = kRefineWidth / double(m);
    std::array<std::vector<double>, 3> out;
    for (size_t c = 0; c < 3; ++c) {
        out[c].resize(size);
        for (size_t e = 0; e < size; ++e) {
            const double v = size > 1 ? double(e) / double(size - 1) : 1.0;
            double s0 = 0, sy = 0;
            for (size_t i = 0; i < levels.size(); ++i) {
                const double x = levels[i] - v;
                const double w = weight[c][i] * std::exp(-0.5 * x * x / (h * h));
                s0 += w;
                sy += w * change[c][i];
            }
            double rho = s0 > 0.0 ? sy / s0 : 0.0;
            rho = std::isfinite(rho) ? std::clamp(rho, -0.1, 0.1) : 0.0;
            const double t = model.channel[c].Relative(through[c][e]);
            out[c][e] = model.channel[c].InverseRelative(std::clamp(t * (1.0 + kRefineGain * rho), 0.0, 1.0));
        }
    }
    return out;
}

namespace {

// The CIELAB function of a relative component.
double LabF(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }

// The a* (times 1.5) and b* terms of a colour against white.
std::array<double, 2> WeightedAB(const Vec3& c, const Vec3& white) {
    const double fx = LabF(c[0] / white[0]), fy = LabF(c[1] / white[1]), fz = LabF(c[2] / white[2]);
    return {1.5 * 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// LevelDifference from one goal, its CIELAB terms worked out once; HUGE_VAL for a colour that is not finite.
class GoalDifference {
public:
    // slack: the fraction of the goal's luminance within which a luminance counts as on it.
    GoalDifference(const Vec3& goal, const Vec3& white, double lightnessWeight, double slack = 0.0)
        : mGoalY(goal[1]), mWhite(white), mWeight(lightnessWeight), mSlack(std::log1p(slack)),
          mGoal(WeightedAB(goal, white)) {}
    double operator()(const Vec3& xyz) const {
        const std::array<double, 2> p = WeightedAB(xyz, mWhite);
        const double da = p[0] - mGoal[0], db = p[1] - mGoal[1];
        const double dl = xyz[1] > 0.0 && mGoalY > 0.0
                              ? mWeight * std::max(0.0, std::abs(std::log(xyz[1] / mGoalY)) - mSlack)
                              : (xyz[1] == mGoalY ? 0.0 : HUGE_VAL);
        const double dE = std::sqrt(da * da + db * db + dl * dl);
        return std::isfinite(dE) ? dE : HUGE_VAL;
    }

private:
    double mGoalY;
    Vec3 mWhite;
    double mWeight;
    double mSlack;
    std::array<double, 2> mGoal;
};

} // namespace

double LevelDifference(const Vec3& xyz1, const Vec3& xyz2, const Vec3& white, double lightnessWeight) {
    const std::array<double, 2> p = WeightedAB(xyz1, white), q = WeightedAB(xyz2, white);
    const double da = p[0] - q[0], db = p[1] - q[1];
    const double dl = xyz1[1] > 0.0 && xyz2[1] > 0.0 ? lightnessWeight * std::log(xyz1[1] / xyz2[1])
                                                     : (xyz1[1] == xyz2[1] ? 0.0 : HUGE_VAL);
    return std::sqrt(da * da + db * db + dl * dl);
}

int StageCode(double value, int bits) {
    const double levels = std::ldexp(1.0, std::clamp(bits, 1, 30)) - 1.0;
    return int(std::round(std::clamp(value, 0.0, 1.0) * levels));
}

namespace {

// The code of a stage of levels + 1 codes for a value, as the stage rounds.
int CodeOf(double value, double levels) { return int(std::round(std::clamp(value, 0.0, 1.0) * levels)); }

// How far (in codes of a stage) a value keeps from the middle between two of its codes, so that the stage rounds
// it to one code whatever the precision the LUT keeps it at.
constexpr double kEdgeClearance = 0.01;

} // namespace

Vec3 StageValues(const std::function<Vec3(const Vec3&)>& shows, const StageRequest& request, int coarseBits,
                 bool depthKnown) {
    const Vec3& exact = request.exact;
    Vec3 kept{};
    for (size_t c = 0; c < 3; ++c)
        kept[c] = std::clamp(exact[c], request.below[c], std::max(request.below[c], request.above[c]));
    for (double e : exact)
        if (!std::isfinite(e))
            return exact;
    const int bits = std::clamp(coarseBits, 1, 16);
    const double coarse = std::ldexp(1.0, bits) - 1.0;
    const double fine = std::ldexp(1.0, kFineBits) - 1.0;
    const GoalDifference coarseDifference(request.coarseGoal, request.white, request.coarseLightness,
                                          request.coarseSlack);
    // The coarse codes within reach codes of the exact drives, inside below..above.
    std::array<int, 3> low{}, count{};
    for (size_t c = 0; c < 3; ++c) {
        const int floor = CodeOf(request.below[c], coarse), ceiling = CodeOf(request.above[c], coarse);
        const int near = CodeOf(exact[c], coarse);
        low[c] = std::max({near - request.reach, 0, floor});
        const int high = std::min({near + request.reach, int(coarse), ceiling});
        if (high < low[c]) {
            low[c] = std::clamp(near, floor, std::max(floor, ceiling));
            count[c] = 1;
        } else {
            count[c] = high - low[c] + 1;
        }
    }
    // Each triple's difference from the coarse goal, HUGE_VAL where its colour is not finite.
    const int width = 2 * std::max(request.reach, 0) + 1;
    std::vector<double> triple(size_t(width * width * width), 0.0);
    auto tripleAt = [&](const std::array<int, 3>& code) -> double& {
        return triple[size_t(((code[0] - low[0]) * width + (code[1] - low[1])) * width + (code[2] - low[2]))];
    };
    auto eachTriple = [&](auto visit) {
        for (int r = low[0]; r < low[0] + count[0]; ++r)
            for (int g = low[1]; g < low[1] + count[1]; ++g)
                for (int b = low[2]; b < low[2] + count[2]; ++b)
                    visit(std::array<int, 3>{r, g, b});
    };
    eachTriple([&](const std::array<int, 3>& code) {
        tripleAt(code) = coarseDifference(shows({code[0] / coarse, code[1] / coarse, code[2] / coarse}));
    });
    if (depthKnown) {
        // The least difference; equal differences go to the triple nearest the exact drives.
        double best = HUGE_VAL, bestDistance = HUGE_VAL;
        Vec3 chosen = kept;
        eachTriple([&](const std::array<int, 3>& code) {
            const double dE = tripleAt(code);
            if (dE == HUGE_VAL)
                return;
            const Vec3 value{code[0] / coarse, code[1] / coarse, code[2] / coarse};
            const double distance =
                std::abs(value[0] - exact[0]) + std::abs(value[1] - exact[1]) + std::abs(value[2] - exact[2]);
            if (dE < best - 1e-12 || (std::abs(dE - best) <= 1e-12 && distance < bestDistance)) {
                best = dE;
                bestDistance = distance;
                chosen = value;
            }
        });
        return chosen;
    }
    // A triple may take the finer stage off the exact drives' codes: each triple's values are those nearest the
    // exact drives inside its rounding intervals, judged by the triple's difference and, weight times, the
    // difference of the fine codes they round to from the fine goal.
    auto trade = [&](double weight) {
        const GoalDifference fineDifference(request.fineGoal, request.white, request.fineLightness);
        double best = HUGE_VAL;
        Vec3 chosen = kept;
        eachTriple([&](const std::array<int, 3>& code) {
            const double dE = tripleAt(code);
            if (dE == HUGE_VAL)
                return;
            Vec3 value{}, shown{};
            for (size_t c = 0; c < 3; ++c) {
                const double lo = std::max((code[c] - 0.5 + kEdgeClearance) / coarse, request.below[c]);
                const double hi = std::max(lo, std::min((code[c] + 0.5 - kEdgeClearance) / coarse, request.above[c]));
                value[c] = std::clamp(kept[c], lo, hi);
                shown[c] = CodeOf(value[c], fine) / fine;
            }
            const double fineDE = fineDifference(shows(shown));
            const double total = dE + weight * (fineDE == HUGE_VAL ? 0.0 : fineDE);
            if (total < best) {
                best = total;
                chosen = value;
            }
        });
        return chosen;
    };
    if (request.fineWeight > 0.0)
        return trade(request.fineWeight);
    // Otherwise a finer stage shows the exact drives' own nearest fine codes, as it would show the drives
    // themselves; per channel, the values that keep to that code are shared with one or two coarse codes (those
    // whose rounding interval meets the fine code's), and of those triples the one closest to the coarse goal is
    // taken, each channel's value the one nearest its exact drive where both stages round it to their codes.
    std::array<std::vector<std::pair<double, double>>, 3> spans; // per channel and coarse code from low
    for (size_t c = 0; c < 3; ++c) {
        spans[c].resize(size_t(width));
        const int k = CodeOf(kept[c], fine);
        const double from = std::max((k - 0.5 + kEdgeClearance) / fine, request.below[c]);
        const double to = std::min((k + 0.5 - kEdgeClearance) / fine, std::max(request.below[c], request.above[c]));
        for (int code = low[c]; code < low[c] + count[c]; ++code)
            spans[c][size_t(code - low[c])] = {std::max(from, (code - 0.5 + kEdgeClearance) / coarse),
                                               std::min(to, (code + 0.5 - kEdgeClearance) / coarse)};
    }
    double best = HUGE_VAL;
    Vec3 chosen = kept;
    eachTriple([&](const std::array<int, 3>& code) {
        for (size_t c = 0; c < 3; ++c) {
            const std::pair<double, double>& span = spans[c][size_t(code[c] - low[c])];
            if (!(span.first <= span.second))
                return;
        }
        const double dE = tripleAt(code);
        if (dE < best) {
            best = dE;
            for (size_t c = 0; c < 3; ++c) {
                const std::pair<double, double>& span = spans[c][size_t(code[c] - low[c])];
                chosen[c] = std::clamp(kept[c], span.first, span.second);
            }
        }
    });
    // No triple so reached has a colour: the trade, both stages weighed alike.
    return best != HUGE_VAL ? chosen : trade(1.0);
}

void PlaceOnStageCodes(const DisplayModel& model, std::array<std::vector<double>, 3>& tables, std::optional<int> bits,
                       bool steepTop) {
    const size_t n = tables[0].size();
    if (n < 2)
        return;
    auto shows = [&model](const Vec3& d) { return model.Predict(d); };
    const int coarseBits = bits.value_or(8);
    // The places the choice is made at (a drive v and the entries that take its values): every entry, or with an
    // unknown depth and entries enough each level of 8-bit content and the entries its reading falls between.
    struct Place {
        double v;
        std::vector<size_t> entries;
    };
    std::vector<Place> places;
    const double step = double(n - 1) / 255.0;
    if (bits || (n != 256 && step < 2.0)) {
        for (size_t i = 0; i < n; ++i)
            places.push_back({double(i) / double(n - 1), {i}});
    } else {
        for (int level = 0; level <= 255; ++level) {
            const double at = level * step, nearest = std::round(at);
            Place place{level / 255.0, {}};
            if (std::abs(at - nearest) < 1e-6)
                place.entries = {size_t(nearest)};
            else
                place.entries = {size_t(std::floor(at)), std::min(size_t(std::floor(at)) + 1, n - 1)};
            places.push_back(std::move(place));
        }
    }
    auto exactAt = [&](double v) {
        return Vec3{LUTValueAt(tables[0], v), LUTValueAt(tables[1], v), LUTValueAt(tables[2], v)};
    };
    // The white first: the other levels aim at their share of the white the coarse stage then shows.
    const Vec3 exactWhite = exactAt(1.0);
    const Vec3 modelWhite = model.Predict(exactWhite);
    StageRequest top;
    top.exact = exactWhite;
    top.coarseGoal = top.fineGoal = top.white = modelWhite;
    top.coarseLightness = bits && *bits <= 8 ? kKnownWhiteLightness : kWhiteLightness;
    top.fineLightness = kFineWhiteLightness;
    top.fineWeight = kWhiteFineWeight;
    const Vec3 whiteValues = StageValues(shows, top, coarseBits, bits.has_value());
    Vec3 whiteCodes{};
    for (size_t c = 0; c < 3; ++c)
        whiteCodes[c] =
            bits ? whiteValues[c] : StageCode(whiteValues[c], coarseBits) / (std::ldexp(1.0, coarseBits) - 1.0);
    auto share = [&](const Vec3& shown) {
        const double above = modelWhite[1] - model.black[1];
        const double ratio = above > 0.0 ? (shown[1] - model.black[1]) / above : 1.0;
        return std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
    };
    const double coarseShare = share(model.Predict(whiteCodes));
    auto scaled = [&](const Vec3& colour, double ratio) {
        Vec3 out{};
        for (size_t k = 0; k < 3; ++k)
            out[k] = model.black[k] + (colour[k] - model.black[k]) * ratio;
        return out;
    };
    std::array<std::vector<double>, 3> chosen;
    for (std::vector<double>& t : chosen)
        t.assign(places.size(), 0.0);
    Vec3 below{};
    for (size_t p = 0; p < places.size(); ++p) {
        // The black keeps its drives: its light is no more than the readings' noise, nothing to balance by codes.
        Vec3 values = p == 0 ? exactAt(0.0) : whiteValues;
        if (p > 0 && p + 1 < places.size()) {
            const double v = places[p].v;
            const Vec3 exact = exactAt(v);
            const Vec3 goal = model.Predict(exact);
            const double weight = kLevelLightness / std::max(-std::log(std::max(v, 1e-9)), 0.05);
            StageRequest request;
            request.exact = exact;
            request.coarseGoal = scaled(goal, coarseShare);
            request.white = modelWhite;
            request.coarseLightness = weight;
            request.below = below;
            request.above = whiteValues;
            values = StageValues(shows, request, coarseBits, bits.has_value());
            if (steepTop) {
                // The largest step in luminance one code of a steep channel takes the gray.
                const double code = 1.0 / (std::ldexp(1.0, coarseBits) - 1.0);
                double step = 0.0;
                for (size_t c = 0; c < 3; ++c) {
                    Vec3 up = exact;
                    up[c] = std::min(1.0, exact[c] + code);
                    const Response& channel = model.channel[c];
                    const double slope =
                        std::log(channel.Relative(up[c]) / channel.Relative(exact[c])) / std::log(up[c] / exact[c]);
                    if (slope > kSteepSlope)
                        step = std::max(step, model.Predict(up)[1] / goal[1] - 1.0);
                }
                const double off = LevelDifference(shows(values), request.coarseGoal, modelWhite, 0.0);
                if (step > 0.0 && off > kSteepColour) {
                    request.coarseSlack = 0.5 * step;
                    request.reach = 2;
                    const Vec3 again = StageValues(shows, request, coarseBits, bits.has_value());
                    if (LevelDifference(shows(again), request.coarseGoal, modelWhite, 0.0) < off)
                        values = again;
                }
            }
        }
        for (size_t c = 0; c < 3; ++c) {
            values[c] = std::max(values[c], below[c]);
            chosen[c][p] = values[c];
        }
        below = values;
    }
    std::vector<size_t> owned;
    std::array<std::vector<double>, 3> ownedValues;
    for (size_t p = 0; p < places.size(); ++p)
        for (size_t e : places[p].entries) {
            owned.push_back(e);
            for (size_t c = 0; c < 3; ++c) {
                ownedValues[c].push_back(chosen[c][p]);
                tables[c][e] = chosen[c][p];
            }
        }
    // The entries between owned ones: linearly between them.
    for (size_t k = 0; k + 1 < owned.size(); ++k) {
        const size_t a = owned[k], b = owned[k + 1];
        for (size_t e = a + 1; e < b; ++e)
            for (size_t c = 0; c < 3; ++c)
                tables[c][e] =
                    ownedValues[c][k] + (ownedValues[c][k + 1] - ownedValues[c][k]) * double(e - a) / double(b - a);
    }
}

} // namespace lutrix::correction
