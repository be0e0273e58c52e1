#include "plugins/lutrix/NearestReachable.h"

#include "plugins/lutrix/CorrectionRefine.h"

#include <algorithm>
#include <cmath>

namespace lutrix::correction {

namespace {

// Samples along an edge before the nearest is narrowed down, and the narrowing steps.
constexpr int kEdgeSamples = 16;
constexpr int kNarrowSteps = 30;
// At most this many steps solve an edge point's scale for the luminance.
constexpr int kScaleSteps = 100;

// A point of the edge where channel off is zero: the other two channels share s (0: all on the first, 1: all on
// the second) at the common scale that gives luminance y; nullopt where even outputs of 1 fall short.
std::optional<Vec3> EdgePoint(const DisplayModel& model, size_t off, double s, double y) {
    const size_t a = (off + 1) % 3, b = (off + 2) % 3;
    const auto outputsAt = [&](double k) {
        Vec3 t{};
        t[a] = k * (1.0 - s);
        t[b] = k * s;
        return t;
    };
    // The luminance rises with the scale on the model's rising branch: false position (the Illinois form) between
    // no light and outputs of 1.
    const double black = model.black[1];
    double lo = 0.0, hi = 1.0 / std::max(s, 1.0 - s);
    double fLo = -(y - black), fHi = model.PredictFromOutputs(outputsAt(hi))[1] - y;
    if (!(fHi >= 0.0))
        return std::nullopt;
    const double tolerance = kSolveTolerance * (y - black);
    double k = hi;
    int side = 0;
    for (int step = 0; step < kScaleSteps && hi - lo > 0.0; ++step) {
        k = (lo * fHi - hi * fLo) / (fHi - fLo);
        if (!(k > lo && k < hi))
            k = 0.5 * (lo + hi);
        const double f = model.PredictFromOutputs(outputsAt(k))[1] - y;
        if (!std::isfinite(f))
            return std::nullopt;
        if (std::abs(f) <= tolerance)
            break;
        if (f < 0.0) {
            lo = k;
            fLo = f;
            if (side == -1)
                fHi /= 2.0;
            side = -1;
        } else {
            hi = k;
            fHi = f;
            if (side == 1)
                fLo /= 2.0;
            side = 1;
        }
    }
    return outputsAt(k);
}

struct Nearest {
    Vec3 outputs{};
    double difference = HUGE_VAL;
};

// The nearest point to goal of the edge where channel off is zero.
Nearest NearestOnEdge(const DisplayModel& model, size_t off, const Vec3& goal, const Vec3& white) {
    const auto at = [&](double s) {
        Nearest n;
        if (const std::optional<Vec3> t = EdgePoint(model, off, s, goal[1])) {
            const double d = LevelDifference(model.PredictFromOutputs(*t), goal, white, kLevelLightness);
            if (std::isfinite(d))
                n = {*t, d};
        }
        return n;
    };
    Nearest best;
    int bestSample = 0;
    for (int i = 0; i <= kEdgeSamples; ++i) {
        const Nearest n = at(double(i) / kEdgeSamples);
        if (n.difference < best.difference) {
            best = n;
            bestSample = i;
        }
    }
    if (!std::isfinite(best.difference))
        return best;
    // Golden-section steps between the samples around the best one.
    constexpr double kRatio = 0.6180339887498949;
    double lo = double(std::max(bestSample - 1, 0)) / kEdgeSamples;
    double hi = double(std::min(bestSample + 1, kEdgeSamples)) / kEdgeSamples;
    double x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    Nearest n1 = at(x1), n2 = at(x2);
    for (int step = 0; step < kNarrowSteps; ++step) {
        if (n1.difference < n2.difference) {
            hi = x2;
            x2 = x1;
            n2 = n1;
            x1 = hi - kRatio * (hi - lo);
            n1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            n1 = n2;
            x2 = lo + kRatio * (hi - lo);
            n2 = at(x2);
        }
    }
    for (const Nearest& n : {n1, n2})
        if (n.difference < best.difference)
            best = n;
    return best;
}

} // namespace

std::optional<Vec3> NearestReachable(const DisplayModel& model, const Vec3& goal, const Vec3& white) {
    if (!Finite(goal) || !Finite(white) || !(goal[1] > model.black[1]))
        return std::nullopt;
    if (const std::optional<Vec3> t = model.SolveOutputs(goal))
        if (std::min({(*t)[0], (*t)[1], (*t)[2]}) >= 0.0)
            return Vec3{std::min((*t)[0], 1.0), std::min((*t)[1], 1.0), std::min((*t)[2], 1.0)};
    Nearest best;
    for (size_t off = 0; off < 3; ++off) {
        const Nearest n = NearestOnEdge(model, off, goal, white);
        if (n.difference < best.difference)
            best = n;
    }
    if (!std::isfinite(best.difference))
        return std::nullopt;
    return best.outputs;
}

} // namespace lutrix::correction
