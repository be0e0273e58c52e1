#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/RampLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lutrix::correction {

namespace {

constexpr int kTableSize = 4097;

double TableAt(const std::vector<double>& table, double u) {
    const double at = std::clamp(u, 0.0, 1.0) * double(table.size() - 1);
    const size_t i = std::min(size_t(at), table.size() - 2);
    const double f = at - double(i);
    return table[i] * (1.0 - f) + table[i + 1] * f;
}

} // namespace

Vec3 DriftAt(const std::vector<Vec3>& multipliers, double d) {
    if (multipliers.size() < 2)
        return {1.0, 1.0, 1.0};
    const double at = std::clamp(d, 0.0, 1.0) * double(multipliers.size() - 1);
    const size_t k = std::min(size_t(at), multipliers.size() - 2);
    const double f = at - double(k);
    const Vec3& a = multipliers[k];
    const Vec3& b = multipliers[k + 1];
    return {a[0] + (b[0] - a[0]) * f, 1.0, a[2] + (b[2] - a[2]) * f};
}

bool SolveLinear(std::vector<std::vector<double>>& a, std::vector<double>& b) {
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

std::optional<Vec3> UnitWhite(const XYZColor& c) {
    if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.Z) || !(c.Y > 0.0) || c.X < 0.0 || c.Z < 0.0)
        return std::nullopt;
    return Vec3{c.X / c.Y, 1.0, c.Z / c.Y};
}

double RampLevel(int index, int count) { return double(lutrix::RampLevel(index, count - 1)); }

double ReadingSigma(double y) { return 0.003 * std::abs(y) + 0.003; }

std::optional<Response> Response::Fit(const std::vector<double>& u, const std::vector<double>& value,
                                      const std::vector<double>& sigma, Smoothing smoothing) {
    // The fit works in the log-log domain, where a power law is a straight line and an offset response (linear
    // near black, steeper above) a smooth bend: the measured points are smoothed there by a penalty on the change
    // of local slope, weighted by each point's signal to noise, then joined by a monotone cubic. No functional form
    // is imposed, so any smooth rising response is followed; single noisy readings are pulled towards their
    // neighbours instead of rippling the result.
    struct Sample {
        double x, y, w;
    };
    std::vector<Sample> samples;
    int rising = 0;
    for (size_t i = 0; i < u.size() && i < value.size() && i < sigma.size(); ++i) {
        if (!(u[i] > 0.0 && u[i] <= 1.0) || !std::isfinite(value[i]) || !(sigma[i] > 0.0))
            continue;
        if (value[i] > 0.0)
            ++rising;
        // Levels lost in the noise near black carry no shape; they only bound the result (monotonic below).
        if (!(value[i] > 2.0 * sigma[i]))
            continue;
        const double snr = value[i] / sigma[i];
        samples.push_back({std::log(u[i]), std::log(value[i]), snr * snr});
    }
    if (rising < 2 || samples.size() < 2)
        return std::nullopt;
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.x < b.x; });
    // Merge repeated levels.
    std::vector<Sample> merged;
    for (const Sample& s : samples) {
        if (!merged.empty() && std::abs(merged.back().x - s.x) < 1e-9) {
            Sample& m = merged.back();
            m.y = (m.y * m.w + s.y * s.w) / (m.w + s.w);
            m.w += s.w;
        } else {
            merged.push_back(s);
        }
    }
    samples = merged;
    const size_t n = samples.size();
    if (n < 2)
        return std::nullopt;

    std::vector<double> z(n);
    if (n == 2) {
        z = {samples[0].y, samples[1].y};
    } else {
        // Minimise sum w_i (z_i - y_i)^2 + lambda sum_j h_j c_j^2 with c_j the change of slope at point j. The
        // smoothing is chosen per response by the unbiased risk estimate (weighted residual plus twice the
        // degrees of freedom of the fit), so a gently bending response is smoothed hard and a sharply bending one
        // (an offset response near black) keeps its shape. A single ramp's fit keeps to the narrower range: its top
        // is the gray kind's white, which harder smoothing pulls off the brightest readings. Joined readings carry
        // a channel twice at every level; the estimate, given the wider range, mostly takes it there, which
        // lowers the worst tone and gray errors of the gray-balanced correction under the instrument's noise.
        std::vector<std::vector<double>> penalty(n, std::vector<double>(n, 0.0));
        double meanWeight = 0.0;
        for (size_t i = 0; i < n; ++i)
            meanWeight += samples[i].w / double(n);
        for (size_t j = 1; j + 1 < n; ++j) {
            const double h0 = samples[j].x - samples[j - 1].x, h1 = samples[j + 1].x - samples[j].x;
            const double h = 0.5 * (h0 + h1);
            const double d[3] = {1.0 / h0 / h, -(1.0 / h0 + 1.0 / h1) / h, 1.0 / h1 / h};
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q)
                    penalty[j - 1 + size_t(p)][j - 1 + size_t(q)] += h * d[p] * d[q];
        }
        const double span = samples.back().x - samples.front().x;
        double bestRisk = std::numeric_limits<double>::infinity();
        const double largest = smoothing == Smoothing::Joined ? 3.2e-5 : 3.2e-6;
        for (double scale = 1e-8; scale <= largest; scale *= std::sqrt(10.0)) {
            const double lambda = scale * meanWeight * span * span * span;
            std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
            for (size_t i = 0; i < n; ++i)
                for (size_t k = 0; k < n; ++k)
                    a[i][k] = lambda * penalty[i][k] + (i == k ? samples[i].w : 0.0);
            // The fit and the hat matrix's trace: column i of (W + lambda P)^-1 W.
            std::vector<double> fit(n, 0.0);
            {
                std::vector<std::vector<double>> m = a;
                std::vector<double> rhs(n);
                for (size_t i = 0; i < n; ++i)
                    rhs[i] = samples[i].w * samples[i].y;
                if (!SolveLinear(m, rhs))
                    continue;
                fit = rhs;
            }
            double trace = 0.0;
            bool solved = true;
            for (size_t i = 0; i < n && solved; ++i) {
                std::vector<std::vector<double>> m = a;
                std::vector<double> e(n, 0.0);
                e[i] = samples[i].w;
                solved = SolveLinear(m, e);
                trace += solved ? e[i] : 0.0;
            }
            if (!solved)
                continue;
            double rss = 0.0;
            for (size_t i = 0; i < n; ++i)
                rss += samples[i].w * (fit[i] - samples[i].y) * (fit[i] - samples[i].y);
            const double risk = rss + 2.0 * trace;
            if (risk < bestRisk) {
                bestRisk = risk;
                z = fit;
            }
        }
        if (!std::isfinite(bestRisk))
            return std::nullopt;
    }
    // Rising in the log domain too (a reading below a darker one is noise).
    for (size_t i = 1; i < n; ++i)
        z[i] = std::max(z[i], z[i - 1]);
    std::vector<double> xs(n);
    for (size_t i = 0; i < n; ++i)
        xs[i] = samples[i].x;
    // The mid-tone log-log slope of the smoothed points.
    double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < n; ++i) {
        if (xs[i] < std::log(0.1) || xs[i] > std::log(0.95))
            continue;
        sw += 1.0;
        sx += xs[i];
        sy += z[i];
        sxx += xs[i] * xs[i];
        sxy += xs[i] * z[i];
    }
    const double det = sw * sxx - sx * sx;
    // Below the darkest usable level the response goes on with the slope of the darkest span (at least linear, so
    // it reaches 0 at 0); above the brightest with the slope of the brightest span.
    const double lowSlope = n >= 2 && xs[1] > xs[0] ? std::clamp((z[1] - z[0]) / (xs[1] - xs[0]), 1.0, 6.0) : 2.2;
    const double highSlope =
        n >= 2 && xs[n - 1] > xs[n - 2] ? std::clamp((z[n - 1] - z[n - 2]) / (xs[n - 1] - xs[n - 2]), 0.2, 6.0) : 2.2;
    const double gamma = sw >= 2.0 && det > 1e-12 ? std::clamp((sw * sxy - sx * sy) / det, 0.2, 6.0) : lowSlope;
    // Between the smoothed points the response is joined in the domain of value^(1 / gamma) over drive, where a
    // power law of about the mid-tone gamma is nearly straight and so is one whose light sets in above a toe:
    // joining there follows the sharp bend of a toe or an offset response between widely spaced levels, where the
    // log-log domain would round it. Below the darkest usable level the root domain goes on straight (the light
    // ends at the toe it shows) but never above the log-log continuation.
    std::vector<double> us(n), roots(n);
    for (size_t i = 0; i < n; ++i) {
        us[i] = std::exp(xs[i]);
        roots[i] = std::exp(z[i] / gamma);
    }
    const double rootSlope = n >= 2 && us[1] > us[0] ? std::max(0.0, (roots[1] - roots[0]) / (us[1] - us[0])) : 0.0;
    auto light = [&](double u) {
        if (!(u > 0.0))
            return 0.0;
        const double x = std::log(u);
        if (x >= xs.back())
            return std::exp(z.back() + highSlope * (x - xs.back()));
        if (x <= xs.front()) {
            const double logLog = std::exp(z.front() + lowSlope * (x - xs.front()));
            const double root = std::max(0.0, roots.front() + rootSlope * (u - us.front()));
            return std::min(logLog, std::pow(root, gamma));
        }
        return std::pow(std::max(0.0, MonotoneInterpolate(us, roots, u)), gamma);
    };

    Response response;
    response.mTop = light(1.0);
    if (!std::isfinite(response.mTop) || !(response.mTop > 0.0))
        return std::nullopt;
    response.mTable.resize(kTableSize);
    for (int i = 0; i < kTableSize; ++i)
        response.mTable[size_t(i)] = light(double(i) / (kTableSize - 1)) / response.mTop;
    MakeMonotonic(response.mTable);
    response.mTable.back() = 1.0;
    response.mGamma = gamma;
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

Response Response::Mapped(const std::function<double(double)>& map) const {
    Response response = *this;
    for (size_t i = 1; i < response.mTable.size(); ++i)
        response.mTable[i] = map(response.mTable[i]);
    MakeMonotonic(response.mTable);
    if (!response.mTable.empty())
        response.mTable.back() = 1.0;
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

double DisplayModel::Load(const Vec3& t) {
    const double r = std::max(0.0, t[0]), g = std::max(0.0, t[1]), b = std::max(0.0, t[2]);
    return (r * g + g * b + b * r) / 3.0;
}

Vec3 DisplayModel::ChannelTerms(const Vec3& t) const {
    Vec3 psi{1.0, 1.0, 1.0};
    for (size_t c = 0; c < 3; ++c) {
        const double o = 0.5 * (std::max(0.0, t[(c + 1) % 3]) + std::max(0.0, t[(c + 2) % 3]));
        psi[c] = 1.0 + channelTerms[c][0] * o + channelTerms[c][1] * o * o + channelTerms[c][2] * o * o * o;
    }
    return psi;
}

Vec3 DisplayModel::ChannelFactors(const Vec3& t) const {
    const double common = 1.0 - loss * Load(t);
    const Vec3 psi = ChannelTerms(t);
    return {common * psi[0], common * psi[1], common * psi[2]};
}

Vec3 DisplayModel::DrivesOf(const Vec3& t) const {
    return {channel[0].InverseRelative(t[0]), channel[1].InverseRelative(t[1]), channel[2].InverseRelative(t[2])};
}

Mat3 DisplayModel::MatrixAt(const Vec3& drives) const {
    if (!Drifts())
        return matrix;
    Mat3 m{};
    for (size_t c = 0; c < 3; ++c) {
        const Vec3 k = DriftAt(drift[c], drives[c]);
        for (size_t r = 0; r < 3; ++r)
            m[r][c] = primaries[c][r] * k[r];
    }
    return m;
}

Vec3 DisplayModel::PredictAt(const Mat3& m, const Vec3& t) const {
    const Vec3 f = ChannelFactors(t);
    const Vec3 sum = Multiply(m, {f[0] * t[0], f[1] * t[1], f[2] * t[2]});
    return {black[0] + sum[0], black[1] + sum[1], black[2] + sum[2]};
}

Vec3 DisplayModel::PredictFromOutputs(const Vec3& t) const {
    return PredictAt(Drifts() ? MatrixAt(DrivesOf(t)) : matrix, t);
}

Vec3 DisplayModel::Outputs(const Vec3& drives) const {
    return {channel[0].Relative(drives[0]), channel[1].Relative(drives[1]), channel[2].Relative(drives[2])};
}

Vec3 DisplayModel::Predict(const Vec3& drives) const { return PredictAt(MatrixAt(drives), Outputs(drives)); }

std::optional<Vec3> DisplayModel::SolveCommonLoss(const Vec3& s) const {
    // t = s / f with f = 1 - loss L(t); L is homogeneous of degree 2, so f solves f^3 - f^2 + loss L(s) = 0. Its
    // root on the rising branch lies in [2/3, 1] for a loss (none when loss L(s) > 4/27: that much light cannot
    // come through) and above 1 for a gain.
    const double c = loss * Load(s);
    if (!std::isfinite(c) || c > 4.0 / 27.0)
        return std::nullopt;
    double lo = c > 0.0 ? 2.0 / 3.0 : 1.0, hi = c > 0.0 ? 1.0 : 1.0 - c;
    double f = c > 0.0 ? 1.0 : 1.0 - c / 2.0;
    for (int iteration = 0; iteration < 100 && c != 0.0; ++iteration) {
        const double value = f * f * f - f * f + c;
        (value < 0.0 ? lo : hi) = f;
        const double slope = 3.0 * f * f - 2.0 * f;
        double next = slope > 0.0 ? f - value / slope : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        const bool settled = std::abs(next - f) <= 1e-15 * f || hi - lo <= 1e-15;
        f = next;
        if (settled)
            break;
    }
    if (c == 0.0)
        f = 1.0;
    return Vec3{s[0] / f, s[1] / f, s[2] / f};
}

std::optional<Vec3> DisplayModel::SolveOutputs(const Vec3& xyz) const {
    const Vec3 above{xyz[0] - black[0], xyz[1] - black[1], xyz[2] - black[2]};
    if (!std::isfinite(above[0]) || !std::isfinite(above[1]) || !std::isfinite(above[2]))
        return std::nullopt;
    const Vec3 s0 = Multiply(inverse, above);
    std::optional<Vec3> t = SolveCommonLoss(s0);
    // The matrix of drifting channels and the per-channel terms depend on the outputs: they are taken at the last
    // solution, the common loss solved exactly under them, until the solution stands still (with shorter steps
    // while the steps do not shrink).
    const bool varies = Drifts() || channelTerms != std::array<std::array<double, 3>, 3>{};
    double step = 1.0, lastMoved = std::numeric_limits<double>::infinity();
    for (int iteration = 0; iteration < 200 && t && varies; ++iteration) {
        Vec3 s = s0;
        if (Drifts()) {
            const std::optional<Mat3> m = Inverse(MatrixAt(DrivesOf(*t)));
            if (!m)
                return std::nullopt;
            s = Multiply(*m, above);
        }
        const Vec3 psi = ChannelTerms(*t);
        const std::optional<Vec3> next = SolveCommonLoss({s[0] / psi[0], s[1] / psi[1], s[2] / psi[2]});
        if (!next)
            return std::nullopt;
        const double moved =
            std::max({std::abs((*next)[0] - (*t)[0]), std::abs((*next)[1] - (*t)[1]), std::abs((*next)[2] - (*t)[2])});
        if (moved <= 1e-13) {
            t = next;
            break;
        }
        if (moved >= lastMoved)
            step = std::max(step * 0.5, 1.0 / 64.0);
        lastMoved = moved;
        for (size_t c = 0; c < 3; ++c)
            (*t)[c] += step * ((*next)[c] - (*t)[c]);
    }
    if (!t)
        return std::nullopt;
    // The solution is checked against the model itself: a singular matrix or a root not found shows here.
    const Vec3 back = PredictFromOutputs(*t);
    const double scale = std::max({std::abs(above[0]), std::abs(above[1]), std::abs(above[2]), 1e-12});
    for (size_t k = 0; k < 3; ++k)
        if (!(std::abs(back[k] - xyz[k]) <= kSolveTolerance * scale))
            return std::nullopt;
    return t;
}

void DisplayModel::FitInteraction(const std::vector<Vec3>& drives, const std::vector<Vec3>& measured, bool ownBalance) {
    // measured - black = (1 - loss L) M t: least squares for loss over all components.
    channelTerms = {};
    double sll = 0.0, slr = 0.0;
    for (size_t i = 0; i < drives.size() && i < measured.size(); ++i) {
        const Vec3 t = Outputs(drives[i]);
        const double load = Load(t);
        if (load < 1e-3)
            continue;
        const Vec3 sum = Multiply(MatrixAt(drives[i]), t);
        for (int k = 0; k < 3; ++k) {
            if (!(sum[size_t(k)] > 0.0))
                continue;
            const double sigma = ReadingSigma(measured[i][size_t(k)]);
            const double w = 1.0 / (sigma * sigma);
            const double x = load * sum[size_t(k)];
            const double y = sum[size_t(k)] - (measured[i][size_t(k)] - black[size_t(k)]);
            sll += w * x * x;
            slr += w * x * y;
        }
    }
    loss = sll > 0.0 ? slr / sll : 0.0;
    loss = std::isfinite(loss) ? std::clamp(loss, -0.5, kMaxLoss) : 0.0;
    FitChannelTerms(drives, measured, ownBalance);
}

void DisplayModel::FitChannelTerms(const std::vector<Vec3>& drives, const std::vector<Vec3>& measured,
                                   bool ownBalance) {
    // The residual of each reading against the common loss, measured - black - (1 - loss L) M t, is linear in the
    // terms: sum_c (1 - loss L) t_c P_c (a_c o_c + b_c o_c^2 + c o_c^3), o_c the other channels' mean output.
    // Least squares over all components, each weighted by its noise; only from a ramp of loads (a single white
    // carries no shape). For grays of their own balance the terms with the cubic part are tried first (a loss
    // between two channels that grows with their level shows in the grays as a cube of the output); where they are
    // not taken, the quadratic ones alone. The cubic part is one for all channels: the grays tell the channels'
    // quadratic parts apart only through their colours, and three cubic parts would colour the grays with the
    // noise.
    // The terms are taken only when they explain the readings far better than the common loss does (the weighted
    // squared residual falls by more than the significance, which noise alone reaches about once in 2000 fits of
    // six terms, and more rarely of seven): on a display that the common loss describes, they would only follow the
    // noise. The cubic part must also take more from it than the quadratic terms alone do, by more than
    // kCubicMargin, what noise alone takes for one more term on average.
    constexpr double kCubicMargin = 1.0;
    struct Fit {
        std::vector<double> terms; // a_r, b_r, a_g, b_g, a_b, b_b, then c
        double gain = 0.0;
    };
    int used = 0;
    auto fit = [&](bool withCubic) -> std::optional<Fit> {
        const size_t count = withCubic ? 7 : 6;
        std::vector<std::vector<double>> normal(count, std::vector<double>(count, 0.0));
        std::vector<double> rhs(count, 0.0);
        used = 0;
        for (size_t i = 0; i < drives.size() && i < measured.size(); ++i) {
            const Vec3 t = Outputs(drives[i]);
            const double load = Load(t);
            if (load < 1e-3 || !std::isfinite(measured[i][0]) || !std::isfinite(measured[i][1]) ||
                !std::isfinite(measured[i][2]))
                continue;
            ++used;
            const Mat3 m = MatrixAt(drives[i]);
            const double common = 1.0 - loss * load;
            const Vec3 sum = Multiply(m, t);
            for (size_t k = 0; k < 3; ++k) {
                const double sigma = ReadingSigma(measured[i][k]);
                const double w = 1.0 / (sigma * sigma);
                const double y = measured[i][k] - black[k] - common * sum[k];
                std::vector<double> x(count, 0.0);
                for (size_t c = 0; c < 3; ++c) {
                    const double o = 0.5 * (t[(c + 1) % 3] + t[(c + 2) % 3]);
                    const double light = common * t[c] * m[k][c];
                    x[2 * c] = light * o;
                    x[2 * c + 1] = light * o * o;
                    if (withCubic)
                        x[6] += light * o * o * o;
                }
                for (size_t p = 0; p < count; ++p) {
                    rhs[p] += w * x[p] * y;
                    for (size_t q = 0; q < count; ++q)
                        normal[p][q] += w * x[p] * x[q];
                }
            }
        }
        const std::vector<double> b = rhs;
        if (used < 8 || !SolveLinear(normal, rhs))
            return std::nullopt;
        Fit out{rhs, 0.0};
        for (size_t p = 0; p < count; ++p)
            out.gain += b[p] * rhs[p];
        if (!std::isfinite(out.gain))
            return std::nullopt;
        return out;
    };
    const std::optional<Fit> quadratic = fit(false);
    if (used < 8)
        return;
    const std::optional<Fit> cubic = ownBalance ? fit(true) : std::nullopt;
    const struct {
        const std::optional<Fit>& result;
        double significance;
    } tries[] = {{cubic, 30.0}, {quadratic, 24.0}};
    const std::array<std::array<double, 3>, 3> none{};
    for (const auto& attempt : tries) {
        if (!attempt.result || !(attempt.result->gain > attempt.significance))
            continue;
        if (&attempt.result == &cubic && !(cubic->gain - (quadratic ? quadratic->gain : 0.0) > kCubicMargin))
            continue;
        const std::vector<double>& x = attempt.result->terms;
        std::array<std::array<double, 3>, 3> terms{};
        for (size_t c = 0; c < 3; ++c)
            terms[c] = {x[2 * c], x[2 * c + 1], x.size() > 6 ? x[6] : 0.0};
        channelTerms = terms;
        // Kept only while they stay a small departure and light still rises with every drive.
        for (int i = 0; i <= 20 && channelTerms != none; ++i) {
            const Vec3 psi = ChannelTerms({i / 20.0, i / 20.0, i / 20.0});
            for (double v : psi)
                if (!(v > 0.5 && v < 1.5))
                    channelTerms = none;
        }
        // For grays of their own balance the terms may let the light fall with a weak channel's drive where the
        // loss alone lets it fall (it is kept as read), and at full white wherever the gray still rises with its
        // drive: those grays never lower one channel alone there. Elsewhere the light rises with every drive.
        auto rises = [this](const Vec3& t, size_t c) {
            Vec3 lower = t;
            lower[c] *= 0.99;
            return !(PredictFromOutputs(lower)[1] > PredictFromOutputs(t)[1]);
        };
        for (double v : {0.25, 0.5, 0.75, 1.0}) {
            for (size_t c = 0; c < 3 && channelTerms != none; ++c) {
                const Vec3 t{v, v, v};
                if (rises(t, c) || (ownBalance && v == 1.0))
                    continue;
                channelTerms = none;
                if (ownBalance && !rises(t, c))
                    channelTerms = terms;
            }
        }
        if (channelTerms != none &&
            !(PredictFromOutputs({1.0, 1.0, 1.0})[1] > PredictFromOutputs({0.99, 0.99, 0.99})[1]))
            channelTerms = none;
        if (channelTerms != none)
            return;
    }
}

std::optional<double> MaxWhiteLuminance(const DisplayModel& model, const Vec3& white) {
    const Vec3 direction = Multiply(model.inverse, white);
    if (!(direction[0] > 0.0 && direction[1] > 0.0 && direction[2] > 0.0))
        return std::nullopt;
    double lo = model.black[1];
    double hi = model.black[1] + 2.0 * (model.primaries[0][1] + model.primaries[1][1] + model.primaries[2][1]);
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        const std::optional<Vec3> t = model.SolveOutputs({white[0] * mid, mid, white[2] * mid});
        if (t && std::max({(*t)[0], (*t)[1], (*t)[2]}) <= 1.0)
            lo = mid;
        else
            hi = mid;
    }
    return lo > model.black[1] ? std::optional<double>(lo) : std::nullopt;
}

void MakeMonotonic(std::vector<double>& table) {
    double running = 0.0;
    for (double& v : table) {
        v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : running;
        running = std::max(running, v);
        v = running;
    }
}

bool FitGamma(const std::vector<double>& u, const std::vector<double>& relative, double& gamma, double& fit) {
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

double MonotoneInterpolate(const std::vector<double>& x, const std::vector<double>& y, double at) {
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
