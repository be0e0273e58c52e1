#include "plugins/lutrix/CorrectionMath.h"

#include <algorithm>
#include <cmath>

namespace lutrix::correction {

namespace {

constexpr int kTableSize = 4097;

// Solves the square system a x = b in place (Gaussian elimination with partial pivoting). False when singular.
bool SolveLinear(std::vector<std::vector<double>> &a, std::vector<double> &b) {
    const size_t n = b.size();
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        if (!(std::abs(a[pivot][col]) > 1e-300))
            return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (size_t r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (size_t k = col; k < n; ++k)
                a[r][k] -= f * a[col][k];
            b[r] -= f * b[col];
        }
    }
    for (size_t i = n; i-- > 0;) {
        double s = b[i];
        for (size_t k = i + 1; k < n; ++k)
            s -= a[i][k] * b[k];
        b[i] = s / a[i][i];
    }
    return std::all_of(b.begin(), b.end(), [](double v) { return std::isfinite(v); });
}

// The four uniform cubic B-spline weights at x (0..1) over intervals spans; first receives the first index.
std::array<double, 4> SplineWeights(double x, int spans, int &first) {
    const double t = std::clamp(x, 0.0, 1.0) * spans;
    first = std::min(int(std::floor(t)), spans - 1);
    const double s = t - first;
    return {(1 - s) * (1 - s) * (1 - s) / 6.0, (3 * s * s * s - 6 * s * s + 4) / 6.0,
            (-3 * s * s * s + 3 * s * s + 3 * s + 1) / 6.0, s * s * s / 6.0};
}

double TableAt(const std::vector<double> &table, double u) {
    const double at = std::clamp(u, 0.0, 1.0) * double(table.size() - 1);
    const size_t i = std::min(size_t(at), table.size() - 2);
    const double f = at - double(i);
    return table[i] * (1.0 - f) + table[i + 1] * f;
}

} // namespace

Vec3 ToVec(const XYZColor &c) { return {c.X, c.Y, c.Z}; }

XYZColor ToXYZ(const Vec3 &v) {
    XYZColor c;
    c.X = v[0];
    c.Y = v[1];
    c.Z = v[2];
    return c;
}

std::optional<Mat3> Inverse(const Mat3 &m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (!std::isfinite(det) || std::abs(det) < 1e-300)
        return std::nullopt;
    Mat3 r;
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

Vec3 Multiply(const Mat3 &m, const Vec3 &v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

std::optional<Vec3> UnitWhite(const XYZColor &c) {
    if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.Z) || !(c.Y > 0.0) || c.X < 0.0 || c.Z < 0.0)
        return std::nullopt;
    return Vec3{c.X / c.Y, 1.0, c.Z / c.Y};
}

double RampLevel(int index, int count) {
    const double n = double(count - 1);
    return std::trunc(double(index) * 256.0 / (n + 1.0) + std::trunc(255.0 - n * 256.0 / (n + 1.0)));
}

double ReadingSigma(double y) { return 0.003 * std::abs(y) + 0.003; }

std::optional<Response> Response::Fit(const std::vector<double> &u, const std::vector<double> &value,
                                      const std::vector<double> &sigma) {
    struct Sample {
        double u, v, s;
    };
    std::vector<Sample> samples;
    for (size_t i = 0; i < u.size() && i < value.size() && i < sigma.size(); ++i)
        if (u[i] > 0.0 && u[i] <= 1.0 && std::isfinite(value[i]) && sigma[i] > 0.0)
            samples.push_back({u[i], value[i], sigma[i]});
    if (samples.size() < 2)
        return std::nullopt;

    // A power law through the clearly measured levels (log-log, weighted by signal to noise).
    auto powerFit = [&](double minU, double minSnr, double &a, double &g) {
        double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        int used = 0;
        for (const Sample &s : samples) {
            if (s.u < minU || !(s.v > minSnr * s.s))
                continue;
            const double w = (s.v / s.s) * (s.v / s.s);
            const double x = std::log(s.u), y = std::log(s.v);
            sw += w;
            sx += w * x;
            sy += w * y;
            sxx += w * x * x;
            sxy += w * x * y;
            ++used;
        }
        const double det = sw * sxx - sx * sx;
        if (used < 2 || !(std::abs(det) > 1e-12))
            return false;
        g = (sw * sxy - sx * sy) / det;
        a = (sy - g * sx) / sw;
        return std::isfinite(a) && std::isfinite(g) && g > 0.05;
    };
    double a = 0.0, gamma = 0.0;
    if (!powerFit(0.05, 3.0, a, gamma) && !powerFit(0.0, 0.0, a, gamma))
        return std::nullopt;
    gamma = std::clamp(gamma, 0.2, 6.0);
    const double scale = std::exp(a);
    auto base = [&](double x) { return scale * std::pow(x, gamma); };

    // The ratio to that power law, as a cubic spline (a constant for few levels).
    const int n = int(samples.size());
    const int spans = n >= 24 ? 6 : n >= 12 ? 4 : n >= 6 ? 2 : 0;
    std::vector<double> coefficients;
    if (spans == 0) {
        double sw = 0, swr = 0;
        for (const Sample &s : samples) {
            const double b = base(s.u);
            const double w = (b / s.s) * (b / s.s);
            sw += w;
            swr += w * s.v / b;
        }
        coefficients = {sw > 0 ? swr / sw : 1.0};
    } else {
        const size_t m = size_t(spans + 3);
        std::vector<std::vector<double>> normal(m, std::vector<double>(m, 0.0));
        std::vector<double> rhs(m, 0.0);
        double totalWeight = 0.0;
        for (const Sample &s : samples) {
            const double b = base(s.u);
            const double w = (b / s.s) * (b / s.s);
            const double r = s.v / b;
            int first = 0;
            const std::array<double, 4> bw = SplineWeights(s.u, spans, first);
            for (int i = 0; i < 4; ++i) {
                rhs[size_t(first + i)] += w * bw[size_t(i)] * r;
                for (int k = 0; k < 4; ++k)
                    normal[size_t(first + i)][size_t(first + k)] += w * bw[size_t(i)] * bw[size_t(k)];
            }
            totalWeight += w;
        }
        // A light curvature penalty keeps sparsely measured spans (the darkest) smooth.
        const double lambda = 1e-4 * totalWeight / double(m);
        for (size_t j = 0; j + 2 < m; ++j) {
            const double d[3] = {1.0, -2.0, 1.0};
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k)
                    normal[j + size_t(i)][j + size_t(k)] += lambda * d[i] * d[k];
        }
        if (!SolveLinear(normal, rhs))
            return std::nullopt;
        coefficients = rhs;
    }
    auto ratio = [&](double x) {
        if (spans == 0)
            return coefficients[0];
        int first = 0;
        const std::array<double, 4> bw = SplineWeights(x, spans, first);
        double r = 0.0;
        for (int i = 0; i < 4; ++i)
            r += bw[size_t(i)] * coefficients[size_t(first + i)];
        return r;
    };

    Response response;
    response.mGamma = gamma;
    response.mTop = base(1.0) * ratio(1.0);
    if (!std::isfinite(response.mTop) || !(response.mTop > 0.0))
        return std::nullopt;
    response.mTable.resize(kTableSize);
    for (int i = 0; i < kTableSize; ++i) {
        const double x = double(i) / (kTableSize - 1);
        response.mTable[size_t(i)] = i == 0 ? 0.0 : base(x) * ratio(x) / response.mTop;
    }
    MakeMonotonic(response.mTable);
    response.mTable.back() = 1.0;
    return response;
}

Response Response::Power(double gamma, double top) {
    Response response;
    response.mGamma = gamma;
    response.mTop = top;
    response.mTable.resize(kTableSize);
    for (int i = 0; i < kTableSize; ++i)
        response.mTable[size_t(i)] = std::pow(double(i) / (kTableSize - 1), gamma);
    return response;
}

double Response::Relative(double u) const {
    if (mTable.size() < 2)
        return std::clamp(u, 0.0, 1.0);
    return TableAt(mTable, u);
}

double Response::InverseRelative(double t) const {
    if (mTable.size() < 2)
        return std::clamp(t, 0.0, 1.0);
    if (t <= 0.0)
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    const auto it = std::lower_bound(mTable.begin(), mTable.end(), t);
    const size_t hi = size_t(it - mTable.begin());
    if (hi == 0)
        return 0.0;
    const double y0 = mTable[hi - 1], y1 = mTable[hi];
    const double f = y1 > y0 ? (t - y0) / (y1 - y0) : 0.0;
    return (double(hi - 1) + f) / double(mTable.size() - 1);
}

bool DisplayModel::Prepare() {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            matrix[size_t(r)][size_t(c)] = primaries[size_t(c)][size_t(r)];
    const std::optional<Mat3> inv = Inverse(matrix);
    if (!inv)
        return false;
    inverse = *inv;
    return true;
}

double DisplayModel::Rho(int component, double s) const {
    const auto &p = rho[size_t(component)];
    return 1.0 + p[0] * s + p[1] * s * s;
}

double DisplayModel::LoadOf(const Vec3 &t) const {
    const double total = primaries[0][1] + primaries[1][1] + primaries[2][1];
    double s = 0.0;
    for (int c = 0; c < 3; ++c)
        s += std::max(0.0, t[size_t(c)]) * primaries[size_t(c)][1];
    return total > 0.0 ? s / total : 0.0;
}

Vec3 DisplayModel::PredictFromOutputs(const Vec3 &t) const {
    const Vec3 sum = Multiply(matrix, t);
    const double s = LoadOf(t);
    return {black[0] + Rho(0, s) * sum[0], black[1] + Rho(1, s) * sum[1], black[2] + Rho(2, s) * sum[2]};
}

Vec3 DisplayModel::Predict(const Vec3 &drives) const {
    return PredictFromOutputs(
        {channel[0].Relative(drives[0]), channel[1].Relative(drives[1]), channel[2].Relative(drives[2])});
}

Vec3 DisplayModel::SolveOutputs(const Vec3 &xyz) const {
    const Vec3 above{xyz[0] - black[0], xyz[1] - black[1], xyz[2] - black[2]};
    Vec3 t = Multiply(inverse, above);
    for (int iteration = 0; iteration < 8; ++iteration) {
        const double s = LoadOf(t);
        t = Multiply(inverse, {above[0] / Rho(0, s), above[1] / Rho(1, s), above[2] / Rho(2, s)});
    }
    return t;
}

void DisplayModel::FitInteraction(const std::vector<Vec3> &drives, const std::vector<Vec3> &measured) {
    for (auto &p : rho)
        p = {0.0, 0.0, 0.0};
    for (int k = 0; k < 3; ++k) {
        double s11 = 0, s12 = 0, s22 = 0, r1 = 0, r2 = 0;
        int used = 0;
        for (size_t i = 0; i < drives.size() && i < measured.size(); ++i) {
            const Vec3 t{channel[0].Relative(drives[i][0]), channel[1].Relative(drives[i][1]),
                         channel[2].Relative(drives[i][2])};
            const double predicted = Multiply(matrix, t)[size_t(k)];
            const double s = LoadOf(t);
            if (s < 0.02 || !(predicted > 0.0))
                continue;
            const double ratio = (measured[i][size_t(k)] - black[size_t(k)]) / predicted - 1.0;
            const double w = (predicted / ReadingSigma(measured[i][size_t(k)])) *
                             (predicted / ReadingSigma(measured[i][size_t(k)]));
            s11 += w * s * s;
            s12 += w * s * s * s;
            s22 += w * s * s * s * s;
            r1 += w * s * ratio;
            r2 += w * s * s * ratio;
            ++used;
        }
        if (used >= 6) {
            const double det = s11 * s22 - s12 * s12;
            if (std::abs(det) > 1e-300) {
                rho[size_t(k)][0] = (r1 * s22 - r2 * s12) / det;
                rho[size_t(k)][1] = (s11 * r2 - s12 * r1) / det;
            }
        } else if (used >= 1 && s22 > 0.0) {
            rho[size_t(k)][1] = r2 / s22;
        }
        for (double &v : rho[size_t(k)])
            if (!std::isfinite(v))
                v = 0.0;
    }
}

std::optional<double> MaxWhiteLuminance(const DisplayModel &model, const Vec3 &white) {
    const Vec3 direction = Multiply(model.inverse, white);
    if (!(direction[0] > 0.0 && direction[1] > 0.0 && direction[2] > 0.0))
        return std::nullopt;
    double lo = model.black[1];
    double hi = model.black[1] + 2.0 * (model.primaries[0][1] + model.primaries[1][1] + model.primaries[2][1]);
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        const Vec3 t = model.SolveOutputs({white[0] * mid, mid, white[2] * mid});
        if (std::max({t[0], t[1], t[2]}) <= 1.0)
            lo = mid;
        else
            hi = mid;
    }
    return lo > model.black[1] ? std::optional<double>(lo) : std::nullopt;
}

void MakeMonotonic(std::vector<double> &table) {
    double running = 0.0;
    for (double &v : table) {
        v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : running;
        running = std::max(running, v);
        v = running;
    }
}

bool FitGamma(const std::vector<double> &u, const std::vector<double> &relative, double &gamma, double &fit) {
    double sxx = 0, sxy = 0;
    int used = 0;
    for (size_t i = 0; i < u.size() && i < relative.size(); ++i) {
        if (u[i] < 0.1 || u[i] > 0.95 || !(relative[i] > 0.0))
            continue;
        const double x = std::log(u[i]);
        sxx += x * x;
        sxy += x * std::log(relative[i]);
        ++used;
    }
    if (used < 1 || !(sxx > 0.0))
        return false;
    gamma = sxy / sxx;
    double se = 0;
    for (size_t i = 0; i < u.size() && i < relative.size(); ++i) {
        if (u[i] < 0.1 || u[i] > 0.95 || !(relative[i] > 0.0))
            continue;
        const double e = relative[i] - std::pow(u[i], gamma);
        se += e * e;
    }
    fit = std::sqrt(se / used);
    return std::isfinite(gamma);
}

double MonotoneInterpolate(const std::vector<double> &x, const std::vector<double> &y, double at) {
    const size_t n = std::min(x.size(), y.size());
    if (n == 0)
        return 0.0;
    if (n == 1 || at <= x.front())
        return y.front();
    if (at >= x[n - 1])
        return y[n - 1];
    size_t k = size_t(std::upper_bound(x.begin(), x.begin() + long(n), at) - x.begin()) - 1;
    k = std::min(k, n - 2);
    auto secant = [&](size_t i) { return (y[i + 1] - y[i]) / (x[i + 1] - x[i]); };
    auto tangent = [&](size_t i) {
        if (i == 0)
            return secant(0);
        if (i == n - 1)
            return secant(n - 2);
        const double d0 = secant(i - 1), d1 = secant(i);
        if (d0 * d1 <= 0.0)
            return 0.0;
        return 2.0 / (1.0 / d0 + 1.0 / d1); // the harmonic mean keeps each interval monotonic
    };
    const double h = x[k + 1] - x[k];
    const double t = (at - x[k]) / h;
    const double m0 = tangent(k) * h, m1 = tangent(k + 1) * h;
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * y[k] + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * y[k + 1] + (t3 - t2) * m1;
}

} // namespace lutrix::correction
