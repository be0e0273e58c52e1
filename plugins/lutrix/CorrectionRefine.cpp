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

// Rounding in the display could otherwise push a gray off neutral by up to half a step of every channel; the
// colour difference is a CIELAB-like measure of the relative differences.
void PlaceOnOutputGrid(const DisplayModel& model, std::array<std::vector<double>, 3>& tables, int bits) {
    const double levels = std::ldexp(1.0, std::clamp(bits, 1, 16)) - 1.0;
    const size_t n = tables[0].size();
    std::array<double, 3> running{0.0, 0.0, 0.0};
    for (size_t i = 0; i < n; ++i) {
        const Vec3 exact{tables[0][i], tables[1][i], tables[2][i]};
        const Vec3 ideal = model.Predict(exact);
        std::array<double, 3> low{};
        for (size_t c = 0; c < 3; ++c)
            low[c] = std::floor(exact[c] * levels + 1e-9);
        double best = 1e300;
        Vec3 chosen = exact;
        for (int combo = 0; combo < 8; ++combo) {
            Vec3 d{};
            for (size_t c = 0; c < 3; ++c)
                d[c] = std::clamp((low[c] + double((combo >> c) & 1)) / levels, 0.0, 1.0);
            const Vec3 shown = model.Predict(d);
            Vec3 e{};
            for (size_t k = 0; k < 3; ++k)
                e[k] = ideal[k] > 0.0 ? shown[k] / ideal[k] - 1.0 : 0.0;
            const double da = 500.0 * (e[0] - e[1]), db = 200.0 * (e[1] - e[2]), dl = 116.0 * e[1];
            const double cost = da * da + db * db + dl * dl;
            if (cost < best) {
                best = cost;
                chosen = d;
            }
        }
        for (size_t c = 0; c < 3; ++c) {
            running[c] = std::max(running[c], chosen[c]);
            tables[c][i] = running[c];
        }
    }
}

} // namespace lutrix::correction
