#include "plugins/lutrix/ChannelDrift.h"

#include <algorithm>
#include <cmath>

namespace lutrix::correction {

namespace {

// The ratio curve over drive is a broken line through these drives, denser where displays' colours move most.
constexpr double kKnots[] = {0.0, 0.05, 0.1, 0.2, 0.3, 0.45, 0.6, 0.8, 1.0};
constexpr size_t kKnotCount = sizeof(kKnots) / sizeof(kKnots[0]);
// The smoothing against the bends of that line, relative to the readings' total weight.
constexpr double kSmoothing = 1e-3;
// How far the fitted curve must explain the readings better than a constant ratio (the weighted squared residual
// falls by more than this, which noise alone reaches about once in ten thousand fits) before it is taken.
constexpr double kSignificance = 30.0;
// The furthest a channel's chromaticity (x, y) is taken to move over its drive.
constexpr double kMaxMove = 0.25;

double Hat(size_t k, double u) {
    const double x = kKnots[k];
    if (k > 0 && u >= kKnots[k - 1] && u <= x)
        return (u - kKnots[k - 1]) / (x - kKnots[k - 1]);
    if (k + 1 < kKnotCount && u >= x && u <= kKnots[k + 1])
        return (kKnots[k + 1] - u) / (kKnots[k + 1] - x);
    return 0.0;
}

double Curve(const std::vector<double>& a, double u) {
    double v = 0.0;
    for (size_t k = 0; k < kKnotCount; ++k)
        v += a[k] * Hat(k, std::clamp(u, 0.0, 1.0));
    return v;
}

struct RatioFit {
    std::vector<double> knots;
    double gain = 0.0; // fall of the weighted squared residual against the best constant
};

std::optional<RatioFit> FitRatio(const std::vector<double>& u, const std::vector<double>& ratio,
                                 const std::vector<double>& weight) {
    std::vector<std::vector<double>> a(kKnotCount, std::vector<double>(kKnotCount, 0.0));
    std::vector<double> b(kKnotCount, 0.0);
    double total = 0.0, mean = 0.0;
    for (size_t i = 0; i < u.size(); ++i) {
        total += weight[i];
        mean += weight[i] * ratio[i];
        for (size_t p = 0; p < kKnotCount; ++p) {
            const double hp = Hat(p, u[i]);
            if (hp == 0.0)
                continue;
            b[p] += weight[i] * hp * ratio[i];
            for (size_t q = 0; q < kKnotCount; ++q)
                a[p][q] += weight[i] * hp * Hat(q, u[i]);
        }
    }
    if (!(total > 0.0))
        return std::nullopt;
    mean /= total;
    const double lambda = kSmoothing * total;
    for (size_t j = 1; j + 1 < kKnotCount; ++j) {
        const double d[3] = {1.0, -2.0, 1.0};
        for (int p = 0; p < 3; ++p)
            for (int q = 0; q < 3; ++q)
                a[j - 1 + size_t(p)][j - 1 + size_t(q)] += lambda * d[p] * d[q];
    }
    if (!SolveLinear(a, b))
        return std::nullopt;
    RatioFit fit;
    fit.knots = b;
    double constant = 0.0, curve = 0.0;
    for (size_t i = 0; i < u.size(); ++i) {
        constant += weight[i] * (ratio[i] - mean) * (ratio[i] - mean);
        const double e = ratio[i] - Curve(b, u[i]);
        curve += weight[i] * e * e;
    }
    fit.gain = constant - curve;
    return fit;
}

} // namespace

std::optional<ChannelDrift> FitDrift(const Ramp& ramp, const Vec3& black) {
    std::vector<double> u, rx, rz, wx, wz;
    for (size_t i = 0; i < ramp.u.size(); ++i) {
        const Vec3& v = ramp.xyz[i];
        const double x = v[0] - black[0], y = v[1] - black[1], z = v[2] - black[2];
        const double sy = ReadingSigma(v[1]);
        if (!(y > 10.0 * sy) || !std::isfinite(x) || !std::isfinite(z))
            continue;
        const double ex = std::hypot(ReadingSigma(v[0]), x / y * sy) / y;
        const double ez = std::hypot(ReadingSigma(v[2]), z / y * sy) / y;
        u.push_back(ramp.u[i]);
        rx.push_back(x / y);
        rz.push_back(z / y);
        wx.push_back(1.0 / (ex * ex));
        wz.push_back(1.0 / (ez * ez));
    }
    if (u.size() < kKnotCount)
        return std::nullopt;
    const std::optional<RatioFit> fx = FitRatio(u, rx, wx), fz = FitRatio(u, rz, wz);
    if (!fx || !fz || !(fx->gain + fz->gain > kSignificance))
        return std::nullopt;
    ChannelDrift drift;
    drift.xPerY = Curve(fx->knots, 1.0);
    drift.zPerY = Curve(fz->knots, 1.0);
    if (!(drift.xPerY > 0.0) || !(drift.zPerY >= 0.0))
        return std::nullopt;
    // Below the darkest reading it could follow the ratio stays as it is there.
    const double lowest = u.front();
    for (int e = 0; e < kDriftEntries; ++e) {
        const double d = std::max(lowest, double(e) / (kDriftEntries - 1));
        const double mx = Curve(fx->knots, d) / drift.xPerY;
        const double mz = drift.zPerY > 0.0 ? Curve(fz->knots, d) / drift.zPerY : 1.0;
        // A chromaticity that moves further than kMaxMove, or leaves what light can have, is no drift of a
        // channel's light but readings against a wrong black.
        const double rx = mx * drift.xPerY, rz = mz * drift.zPerY;
        const double sum = rx + 1.0 + rz, fullSum = drift.xPerY + 1.0 + drift.zPerY;
        if (!std::isfinite(rx) || !std::isfinite(rz) || rx < 0.0 || rz < 0.0 ||
            std::hypot(rx / sum - drift.xPerY / fullSum, 1.0 / sum - 1.0 / fullSum) > kMaxMove)
            return std::nullopt;
        drift.multipliers.push_back({mx, 1.0, mz});
    }
    return drift;
}

} // namespace lutrix::correction
