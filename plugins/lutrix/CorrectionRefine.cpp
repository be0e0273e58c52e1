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

double LevelDifference(const Vec3& xyz1, const Vec3& xyz2, const Vec3& white, double lightnessWeight) {
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    auto ab = [&](const Vec3& c) {
        const double fx = f(c[0] / white[0]), fy = f(c[1] / white[1]), fz = f(c[2] / white[2]);
        return std::array<double, 2>{500.0 * (fx - fy), 200.0 * (fy - fz)};
    };
    const std::array<double, 2> p = ab(xyz1), q = ab(xyz2);
    const double da = 1.5 * (p[0] - q[0]), db = p[1] - q[1];
    const double dl = xyz1[1] > 0.0 && xyz2[1] > 0.0 ? lightnessWeight * std::log(xyz1[1] / xyz2[1])
                                                     : (xyz1[1] == xyz2[1] ? 0.0 : HUGE_VAL);
    return std::sqrt(da * da + db * db + dl * dl);
}

int StageCode(double value, int bits) {
    const double levels = std::ldexp(1.0, std::clamp(bits, 1, 30)) - 1.0;
    return int(std::round(std::clamp(value, 0.0, 1.0) * levels));
}

namespace {

// Each combination of one code per channel.
template <typename Visit> void EachTriple(const std::array<std::vector<int>, 3>& codes, Visit visit) {
    for (int r : codes[0])
        for (int g : codes[1])
            for (int b : codes[2])
                visit(std::array<int, 3>{r, g, b});
}

// Steps of the search for the finer values inside a code's interval, and how many of the best code triples get one.
constexpr int kFineSteps = 8;
constexpr int kFineRounds = 3;
constexpr size_t kFineCandidates = 4;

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
    const double margin = 0.01 / coarse;
    auto difference = [&](const Vec3& d, const Vec3& goal) {
        const double weight = &goal == &request.fineGoal ? request.fineLightness : request.coarseLightness;
        const double dE = LevelDifference(shows(d), goal, request.white, weight);
        return std::isfinite(dE) ? dE : HUGE_VAL;
    };
    // The coarse codes within one code of the exact drives, inside below..above.
    std::array<std::vector<int>, 3> codes;
    for (size_t c = 0; c < 3; ++c) {
        const int low = StageCode(request.below[c], bits), high = StageCode(request.above[c], bits);
        const int near = StageCode(exact[c], bits);
        for (int k = near - 1; k <= near + 1; ++k)
            if (k >= 0 && k <= int(coarse) && k >= low && k <= high)
                codes[c].push_back(k);
        if (codes[c].empty())
            codes[c].push_back(std::clamp(near, low, std::max(low, high)));
    }
    struct Candidate {
        std::array<int, 3> code;
        double difference;
    };
    std::vector<Candidate> candidates;
    EachTriple(codes, [&](const std::array<int, 3>& code) {
        const double dE = difference({code[0] / coarse, code[1] / coarse, code[2] / coarse}, request.coarseGoal);
        if (dE != HUGE_VAL)
            candidates.push_back({code, dE});
    });
    if (candidates.empty())
        return kept;
    auto distance = [&](const Vec3& value) {
        return std::abs(value[0] - exact[0]) + std::abs(value[1] - exact[1]) + std::abs(value[2] - exact[2]);
    };
    // Equal differences go to the triple nearest the exact drives.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& x, const Candidate& y) {
        if (std::abs(x.difference - y.difference) > 1e-12)
            return x.difference < y.difference;
        return distance({x.code[0] / coarse, x.code[1] / coarse, x.code[2] / coarse}) <
               distance({y.code[0] / coarse, y.code[1] / coarse, y.code[2] / coarse});
    });
    if (depthKnown) {
        const std::array<int, 3>& code = candidates.front().code;
        return {code[0] / coarse, code[1] / coarse, code[2] / coarse};
    }
    // For the best triples (and the one that holds the exact drives), the finer values a coarse stage still rounds
    // to them: from the exact drives, moved inside the triple's rounding intervals, each channel searched inside its
    // interval (ever more finely around the best so far) for the colour closest to the fine goal.
    double best = HUGE_VAL;
    Vec3 chosen = kept;
    for (size_t k = 0; k < candidates.size(); ++k) {
        const std::array<int, 3>& code = candidates[k].code;
        Vec3 lo{}, hi{}, value{};
        bool inside = true;
        for (size_t c = 0; c < 3; ++c) {
            lo[c] = std::max((code[c] - 0.5) / coarse + margin, request.below[c]);
            hi[c] = std::max(lo[c], std::min((code[c] + 0.5) / coarse - margin, request.above[c]));
            value[c] = std::clamp(exact[c], lo[c], hi[c]);
            inside = inside && value[c] == exact[c];
        }
        if (k >= kFineCandidates && !inside)
            continue;
        double fineDifference = difference(value, request.fineGoal);
        Vec3 width{};
        for (size_t c = 0; c < 3; ++c)
            width[c] = hi[c] - lo[c];
        for (int round = 0; round < kFineRounds && fineDifference != HUGE_VAL; ++round) {
            for (size_t c = 0; c < 3; ++c) {
                const double from = round == 0 ? lo[c] : std::max(lo[c], value[c] - width[c]);
                const double to = round == 0 ? hi[c] : std::min(hi[c], value[c] + width[c]);
                for (int step = 0; step <= kFineSteps; ++step) {
                    Vec3 trial = value;
                    trial[c] = from + (to - from) * step / kFineSteps;
                    const double dE = difference(trial, request.fineGoal);
                    if (dE < fineDifference) {
                        fineDifference = dE;
                        value = trial;
                    }
                }
            }
            for (size_t c = 0; c < 3; ++c)
                width[c] = (round == 0 ? hi[c] - lo[c] : 2.0 * width[c]) / kFineSteps;
        }
        const double total = candidates[k].difference + fineDifference;
        if (total < best) {
            best = total;
            chosen = value;
        }
    }
    return chosen;
}

void PlaceOnStageCodes(const DisplayModel& model, std::array<std::vector<double>, 3>& tables, std::optional<int> bits) {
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
    // The white first: the other levels aim at their share of the white each stage then shows.
    const Vec3 exactWhite = exactAt(1.0);
    const Vec3 modelWhite = model.Predict(exactWhite);
    const StageRequest top{exactWhite,      modelWhite,          modelWhite, modelWhite,
                           kWhiteLightness, kFineWhiteLightness, {},         {1.0, 1.0, 1.0}};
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
    const double coarseShare = share(model.Predict(whiteCodes)), fineShare = share(model.Predict(whiteValues));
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
            const StageRequest request{exact,
                                       scaled(goal, coarseShare),
                                       scaled(goal, fineShare),
                                       modelWhite,
                                       weight,
                                       weight * kFineLightness,
                                       below,
                                       whiteValues};
            values = StageValues(shows, request, coarseBits, bits.has_value());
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
