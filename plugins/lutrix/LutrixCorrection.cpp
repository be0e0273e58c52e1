#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/lutrix/CCalRGB.h"
#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionSamples.h"
#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixCallback.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>
#include <functional>

using lutrix::correction::DisplayModel;
using lutrix::correction::Response;
using lutrix::correction::Vec3;

namespace {

// Texts "insufficient information to calculate the correction curve" and "a problem calculating the correction
// curve".
constexpr int64_t kTextInsufficient = 23;
constexpr int64_t kTextProblem = 24;

enum class Kind { Gray, PerChannel, GrayBalanced };

// Width (standard deviation) of the refinement's averaging kernel, in steps of the corrected ramp, and the share of
// the measured change the refinement applies.
constexpr double kRefineWidth = 24;
constexpr double kRefineGain = 0.5;

struct Ramp {
    std::vector<double> u; // drive 0..1 of each record
    std::vector<Vec3> xyz;
};

Ramp MakeRamp(const std::vector<XYZColor>& records) {
    Ramp ramp;
    const int count = int(records.size());
    for (int i = 0; i < count; ++i) {
        ramp.u.push_back(lutrix::correction::RampLevel(i, count) / 255.0);
        ramp.xyz.push_back(lutrix::correction::ToVec(records[size_t(i)]));
    }
    return ramp;
}

bool Finite(const XYZColor& c) { return std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z); }

// 0 for a usable ramp: at least 2 records, finite, positive luminance rising from the darkest to the brightest
// record (steps down no larger than reading noise).
int64_t CheckRamp(const std::vector<XYZColor>& ramp) {
    if (ramp.size() < 2)
        return lutrix::kErrorCorrectionNoData;
    for (size_t i = 0; i < ramp.size(); ++i) {
        if (!Finite(ramp[i]) || !(ramp[i].Y > 0.0))
            return lutrix::kErrorCorrectionBadSamples;
        if (i > 0 && ramp[i].Y < ramp[i - 1].Y - 3.0 * lutrix::correction::ReadingSigma(ramp[i - 1].Y))
            return lutrix::kErrorCorrectionBadSamples;
    }
    if (!(ramp.back().Y > ramp.front().Y + 3.0 * lutrix::correction::ReadingSigma(ramp.front().Y)))
        return lutrix::kErrorCorrectionBadSamples;
    return lutrix::kSuccess;
}

// The response of a ramp above black, fitted.
std::optional<Response> FitRamp(const Ramp& ramp, double blackY) {
    std::vector<double> value, sigma;
    for (const Vec3& v : ramp.xyz) {
        value.push_back(v[1] - blackY);
        sigma.push_back(lutrix::correction::ReadingSigma(v[1]) + lutrix::correction::ReadingSigma(blackY));
    }
    return Response::Fit(ramp.u, value, sigma);
}

// The XYZ of a channel at full drive above black: its chromaticity from the brighter half of its ramp (all of
// those readings average the noise), its luminance from the fitted response.
Vec3 ChannelPrimary(const Ramp& ramp, const Vec3& black, double top) {
    double sxy = 0, szy = 0, syy = 0;
    for (size_t i = 0; i < ramp.xyz.size(); ++i) {
        if (ramp.u[i] < 0.25 && i + 1 != ramp.xyz.size())
            continue;
        const double y = ramp.xyz[i][1] - black[1];
        const double s = lutrix::correction::ReadingSigma(ramp.xyz[i][1]);
        const double w = 1.0 / (s * s);
        sxy += w * (ramp.xyz[i][0] - black[0]) * y;
        szy += w * (ramp.xyz[i][2] - black[2]) * y;
        syy += w * y * y;
    }
    if (!(syy > 0.0))
        return {0.0, 0.0, 0.0};
    return {sxy / syy * top, top, szy / syy * top};
}

// The target tone response, relative 0..1 above black, of a channel (3 = the common one of a neutral gray).
struct ToneTarget {
    double gamma = 2.2;
    std::array<std::vector<double>, 3> curves; // gamma -1
    std::optional<Response> own;               // gamma 0: the display's own gray response

    double At(int channel, double v) const {
        if (gamma == -1.0) {
            if (channel >= 0 && channel < 3)
                return Curve(size_t(channel), v);
            return (Curve(0, v) + Curve(1, v) + Curve(2, v)) / 3.0;
        }
        if (gamma == 0.0)
            return own ? own->Relative(v) : v;
        return std::pow(std::clamp(v, 0.0, 1.0), gamma);
    }

    double Curve(size_t c, double v) const {
        const std::vector<double>& points = curves[c];
        if (points.size() < 2)
            return std::pow(std::clamp(v, 0.0, 1.0), 2.2);
        std::vector<double> x, y;
        double running = -1e300;
        for (size_t i = 0; i < points.size(); ++i) {
            x.push_back(double(i) / double(points.size() - 1));
            running = std::max(running, std::isfinite(points[i]) ? points[i] : running);
            y.push_back(running);
        }
        const double low = y.front(), high = y.back();
        if (!(high > low))
            return std::clamp(v, 0.0, 1.0);
        return std::clamp((lutrix::correction::MonotoneInterpolate(x, y, v) - low) / (high - low), 0.0, 1.0);
    }
};

struct Outcome {
    int64_t code = lutrix::kSuccess;
    VideoLUT lut;
    std::array<std::vector<double>, 3> channelResponse;
    std::array<std::vector<double>, 3> unrefined; // the correction before the corrected ramp refined it
};

Outcome Fail(int64_t code) {
    Outcome o;
    o.code = code;
    return o;
}

std::vector<double> Relatives(const Response& response, const Ramp& ramp, double blackY) {
    std::vector<double> out;
    for (const Vec3& v : ramp.xyz)
        out.push_back((v[1] - blackY) / response.Top());
    return out;
}

// The value of a table (0..1 over its entries) at position u, read as the display reads its LUT: linearly between
// entries.
double TableAt(const std::vector<double>& table, double u) {
    if (table.size() < 2)
        return table.empty() ? 0.0 : table.front();
    const double at = std::clamp(u, 0.0, 1.0) * double(table.size() - 1);
    const size_t k = std::min(size_t(at), table.size() - 2);
    const double f = at - double(k);
    return table[k] * (1.0 - f) + table[k + 1] * f;
}

// True when the corrected ramp was read through a LUT of the correction being computed (the same unrefined
// correction) and can refine it.
bool Refinable(const LutrixCalibration& cal, const LutrixReadings& r,
               const std::array<std::vector<double>, 3>& unrefined) {
    if (r.rampCorrectedGray.size() < 4 || CheckRamp(r.rampCorrectedGray) != lutrix::kSuccess)
        return false;
    for (size_t c = 0; c < 3; ++c) {
        const std::vector<double>& origin = cal.correctedRampOrigin[c];
        if (origin.size() != unrefined[c].size() || cal.correctedRampLUT[c].size() != unrefined[c].size())
            return false;
        for (size_t i = 0; i < origin.size(); ++i)
            if (!(std::abs(origin[i] - unrefined[c][i]) <= 1e-6))
                return false;
    }
    return true;
}

// A LUT refined from a gray ramp measured through it. At each measured level the error against the wanted colour
// is turned into channel-output changes through the model's matrix; these, relative to the outputs, are averaged
// across levels with a wide kernel, each level weighted by its noise (single readings carry ~0.2 % noise per
// component, far more than the model's relative errors vary from one level to the next), and each table entry's
// output moves by part of the averaged change: the ramp's readings are about as noisy as the model's own
// estimate, so the two are combined rather than the model's replaced.
std::array<std::vector<double>, 3> Refine(const DisplayModel& model, const std::array<std::vector<double>, 3>& through,
                                          const Ramp& ramp, const std::function<Vec3(double)>& wanted, size_t size) {
    const size_t m = ramp.u.size();
    std::array<std::vector<double>, 3> change, weight, outputs;
    for (size_t i = 0; i < m; ++i) {
        Vec3 t{};
        for (size_t c = 0; c < 3; ++c)
            t[c] = model.channel[c].Relative(TableAt(through[c], ramp.u[i]));
        const Vec3 goal = wanted(ramp.u[i]);
        const Vec3& seen = ramp.xyz[i];
        const double factor = model.Factor(t);
        const Vec3 dt = lutrix::correction::Multiply(
            model.inverse, {(goal[0] - seen[0]) / factor, (goal[1] - seen[1]) / factor, (goal[2] - seen[2]) / factor});
        for (size_t c = 0; c < 3; ++c) {
            double var = 0.0;
            for (size_t k = 0; k < 3; ++k) {
                const double s = model.inverse[c][k] * lutrix::correction::ReadingSigma(seen[k]) / factor;
                var += s * s;
            }
            const double tc = std::max(t[c], 1e-6);
            change[c].push_back(dt[c] / tc);
            weight[c].push_back(tc * tc / var);
            outputs[c].push_back(t[c]);
        }
    }
    const double h = kRefineWidth / double(m);
    std::array<std::vector<double>, 3> out;
    for (size_t c = 0; c < 3; ++c) {
        out[c].resize(size);
        for (size_t e = 0; e < size; ++e) {
            const double v = size > 1 ? double(e) / double(size - 1) : 1.0;
            double s0 = 0, sy = 0;
            for (size_t i = 0; i < m; ++i) {
                const double x = ramp.u[i] - v;
                const double w = weight[c][i] * std::exp(-0.5 * x * x / (h * h));
                s0 += w;
                sy += w * change[c][i];
            }
            double rho = s0 > 0.0 ? sy / s0 : 0.0;
            rho = std::isfinite(rho) ? std::clamp(rho, -0.1, 0.1) : 0.0;
            const double d = through[c][e];
            const double t = model.channel[c].Relative(d);
            out[c][e] = model.channel[c].InverseRelative(std::clamp(t * (1.0 + kRefineGain * rho), 0.0, 1.0));
        }
    }
    return out;
}

// Puts every entry on the grid of the display's output stage (taken as 10 bits, the resolution of the signal most
// panels are driven with): of the grid neighbours of each channel's value, the combination the model shows
// closest to the colour of the exact values (a CIELAB-like measure of the relative differences) is kept, so that
// rounding in the display cannot push a gray off neutral by up to half a step of every channel. The tables stay
// monotonic.
void PlaceOnOutputGrid(const DisplayModel& model, const std::array<std::vector<double>*, 3>& tables) {
    constexpr double kLevels = 1023.0;
    const size_t n = tables[0]->size();
    std::array<double, 3> running{0.0, 0.0, 0.0};
    for (size_t i = 0; i < n; ++i) {
        const Vec3 exact{(*tables[0])[i], (*tables[1])[i], (*tables[2])[i]};
        const Vec3 ideal = model.Predict(exact);
        std::array<double, 3> low{};
        for (size_t c = 0; c < 3; ++c)
            low[c] = std::floor(exact[c] * kLevels + 1e-9);
        double best = 1e300;
        Vec3 chosen = exact;
        for (int combo = 0; combo < 8; ++combo) {
            Vec3 d{};
            for (size_t c = 0; c < 3; ++c)
                d[c] = std::clamp((low[c] + double((combo >> c) & 1)) / kLevels, 0.0, 1.0);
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
            (*tables[c])[i] = running[c];
        }
    }
}

// Everything the correction is computed from, read through the display object's getters.
struct Inputs {
    Kind kind = Kind::Gray;
    bool includeLuminance = false;
    size_t size = 0;
    const Lutrix* display = nullptr;
};

Outcome Compute(const Inputs& in) {
    const Lutrix& d = *in.display;
    const LutrixReadings& r = d.Readings();
    const LutrixCalibration& cal = d.Calibration();

    // Target.
    ToneTarget tone;
    tone.gamma = d.GetTargetGamma();
    if (!std::isfinite(tone.gamma) || tone.gamma < -1.0 || (tone.gamma < 0.0 && tone.gamma != -1.0) ||
        tone.gamma > 10.0)
        return Fail(lutrix::kErrorCorrectionFailed);
    if (tone.gamma > 0.0 && tone.gamma < 0.05)
        tone.gamma = 0.05;
    if (tone.gamma == -1.0)
        for (int c = 0; c < 3; ++c)
            d.GetTarget(c, kCurvePoints, (tone.curves[size_t(c)] = std::vector<double>(kCurvePoints)).data());
    const int64_t kelvin = d.GetTargetKelvin();
    const bool native = kelvin == -1;
    Vec3 white{1.0, 1.0, 1.0};
    if (kelvin > 0) {
        double X = 0, Y = 0, Z = 0;
        Kelvin2XYZ(kelvin, X, Y, Z);
        white = {X / Y, 1.0, Z / Y};
    } else if (!native) {
        XYZColor w;
        d.GetTargetWhitePoint(w);
        const std::optional<Vec3> unit = lutrix::correction::UnitWhite(w);
        if (!unit)
            return Fail(lutrix::kErrorCorrectionNoData);
        white = *unit;
    }
    const double targetWhiteY = in.includeLuminance ? d.GetTargetWhiteLuminance() : -1.0;
    const double targetBlackY = in.includeLuminance ? d.GetTargetBlackLuminance() : -1.0;

    // Readings.
    if (!Finite(r.uncorrectedBlack) || r.uncorrectedBlack.Y < 0.0)
        return Fail(lutrix::kErrorCorrectionBadSamples);
    const Vec3 black = lutrix::correction::ToVec(r.uncorrectedBlack);
    if (const int64_t code = CheckRamp(r.rampGray); code != lutrix::kSuccess)
        return Fail(code);
    if (r.rampGray.front().Y <= black[1] - 3.0 * lutrix::correction::ReadingSigma(black[1]))
        return Fail(lutrix::kErrorCorrectionBadSamples);
    const Ramp gray = MakeRamp(r.rampGray);
    const std::optional<Response> grayResponse = FitRamp(gray, black[1]);
    if (!grayResponse)
        return Fail(lutrix::kErrorCorrectionBadSamples);
    const bool scaleHanded = r.whitePointScale[0] >= 0 && r.whitePointScale[1] >= 0 && r.whitePointScale[2] >= 0 &&
                             r.whitePointScale[0] + r.whitePointScale[1] + r.whitePointScale[2] > 0;
    Vec3 handed{1.0, 1.0, 1.0};
    if (scaleHanded)
        for (int c = 0; c < 3; ++c)
            handed[size_t(c)] = std::clamp(double(r.whitePointScale[size_t(c)]) / 255.0, 0.0, 1.0);
    const bool throughWP = r.grayRampThroughWhitePointLUT && scaleHanded;
    if (!throughWP)
        tone.own = grayResponse;
    // The drives the gray ramp's levels reached the display with, per channel, as a share of each level.
    Vec3 grayDrive{1.0, 1.0, 1.0};
    for (int c = 0; c < 3; ++c)
        grayDrive[size_t(c)] = throughWP ? handed[size_t(c)] : std::clamp(r.grayRampTops[size_t(c)], 0.0, 1.0);

    Outcome out;
    out.lut.red.resize(in.size);
    out.lut.green.resize(in.size);
    out.lut.blue.resize(in.size);
    std::array<std::vector<double>*, 3> tables{&out.lut.red, &out.lut.green, &out.lut.blue};

    // The model of the display.
    DisplayModel model;
    model.black = black;
    const bool primariesGiven =
        r.hasPhosphors && Finite(r.uncorrectedRed) && Finite(r.uncorrectedGreen) && Finite(r.uncorrectedBlue);
    const std::array<const XYZColor*, 3> phosphors{&r.uncorrectedRed, &r.uncorrectedGreen, &r.uncorrectedBlue};
    bool haveModel = false;
    if (in.kind != Kind::Gray) {
        const std::array<const std::vector<XYZColor>*, 3> ramps{&r.rampRed, &r.rampGreen, &r.rampBlue};
        const bool channelRamps = !ramps[0]->empty() || !ramps[1]->empty() || !ramps[2]->empty();
        for (int c = 0; c < 3; ++c) {
            if (channelRamps) {
                if (const int64_t code = CheckRamp(*ramps[size_t(c)]); code != lutrix::kSuccess)
                    return Fail(code);
                const Ramp ramp = MakeRamp(*ramps[size_t(c)]);
                const std::optional<Response> response = FitRamp(ramp, black[1]);
                if (!response)
                    return Fail(lutrix::kErrorCorrectionBadSamples);
                model.channel[size_t(c)] = *response;
                model.primaries[size_t(c)] = ChannelPrimary(ramp, black, response->Top());
                out.channelResponse[size_t(c)] = Relatives(*response, ramp, black[1]);
            } else {
                // A fast calibration: the channel response kept from the earlier one, over the primaries.
                const std::vector<double>& kept = cal.channelResponse[size_t(c)];
                if (kept.size() < 2 || !primariesGiven)
                    return Fail(lutrix::kErrorCorrectionNoData);
                const Vec3 p = lutrix::correction::ToVec(*phosphors[size_t(c)]);
                const Vec3 above{p[0] - black[0], p[1] - black[1], p[2] - black[2]};
                if (!(above[1] > 0.0))
                    return Fail(lutrix::kErrorCorrectionBadSamples);
                std::vector<double> u, value, sigma;
                for (size_t i = 0; i < kept.size(); ++i) {
                    u.push_back(lutrix::correction::RampLevel(int(i), int(kept.size())) / 255.0);
                    value.push_back(kept[i] * above[1]);
                    sigma.push_back(lutrix::correction::ReadingSigma(kept[i] * above[1]));
                }
                const std::optional<Response> response = Response::Fit(u, value, sigma);
                if (!response)
                    return Fail(lutrix::kErrorCorrectionBadSamples);
                model.channel[size_t(c)] = *response;
                model.primaries[size_t(c)] = above;
                out.channelResponse[size_t(c)] = kept;
            }
        }
        if (!model.Prepare())
            return Fail(lutrix::kErrorCorrectionBadSamples);
        // The gray ramp tells how much light the channels lose when they light together.
        std::vector<Vec3> drives;
        for (double u : gray.u)
            drives.push_back({grayDrive[0] * u, grayDrive[1] * u, grayDrive[2] * u});
        model.FitInteraction(drives, gray.xyz);
        haveModel = true;
    } else if (primariesGiven) {
        // Gray only: every channel is taken to share the gray's shape.
        const Response shape = throughWP ? Response::Power(grayResponse->Gamma(), 1.0) : *grayResponse;
        Vec3 sum{0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            const Vec3 p = lutrix::correction::ToVec(*phosphors[size_t(c)]);
            model.primaries[size_t(c)] = {p[0] - black[0], p[1] - black[1], p[2] - black[2]};
            model.channel[size_t(c)] = shape;
            for (int k = 0; k < 3; ++k)
                sum[size_t(k)] += model.primaries[size_t(c)][size_t(k)];
        }
        if (!model.Prepare())
            return Fail(lutrix::kErrorCorrectionBadSamples);
        if (!throughWP) {
            // The measured white against the sum of the primaries: the light lost with all channels on.
            model.FitInteraction({Vec3{1.0, 1.0, 1.0}}, {gray.xyz.back()});
            // The gray ramp was read with the three channels lit together, so its shape carries that loss:
            // G(u) (1 - loss) = g (1 - loss g^2) for a common channel shape g. The channels take g, or the model
            // would count the loss twice (the mid-tones shown too bright against the white).
            const double loss = model.loss;
            const Response channelShape = grayResponse->Mapped([loss](double relative) {
                const double wanted = relative * (1.0 - loss);
                double lo = 0.0, hi = 1.0;
                for (int k = 0; k < 48; ++k) {
                    const double mid = 0.5 * (lo + hi);
                    (mid * (1.0 - loss * mid * mid) < wanted ? lo : hi) = mid;
                }
                return 0.5 * (lo + hi);
            });
            for (Response& channel : model.channel)
                channel = channelShape;
        }
        if (throughWP) {
            // The top of the ramp is the white now shown: the model is moved onto it.
            const Vec3 predicted = model.Predict(handed);
            for (int k = 0; k < 3; ++k)
                model.black[size_t(k)] += gray.xyz.back()[size_t(k)] - predicted[size_t(k)];
        }
        haveModel = true;
    }

    if (native && in.kind != Kind::Gray) {
        // The native white as the fitted model gives it: many readings lie behind it, not a single one.
        const Vec3 full = model.Predict({1.0, 1.0, 1.0});
        white = {full[0] / full[1], 1.0, full[2] / full[1]};
    }

    // The white: its channel outputs (tops) and luminance.
    Vec3 tops = handed;
    double whiteY = 0.0;
    if (haveModel && !(in.kind == Kind::Gray && native)) {
        const std::optional<double> maxY = lutrix::correction::MaxWhiteLuminance(model, white);
        if (!maxY)
            return Fail(lutrix::kErrorCorrectionUnreachable);
        whiteY = targetWhiteY > 0.0 ? std::min(targetWhiteY, *maxY) : *maxY;
        const Vec3 t = model.SolveOutputs({white[0] * whiteY, whiteY, white[2] * whiteY});
        for (int c = 0; c < 3; ++c)
            tops[size_t(c)] = model.channel[size_t(c)].InverseRelative(std::clamp(t[size_t(c)], 0.0, 1.0));
    } else if (in.kind == Kind::Gray) {
        // Native white (or no primaries): the tops handed over, or full; a luminance target lowers the drive.
        if (!haveModel && !native && !scaleHanded)
            return Fail(lutrix::kErrorCorrectionNoData);
        const double topY =
            throughWP ? gray.xyz.back()[1]
                      : black[1] + grayResponse->Top() * grayResponse->Relative(std::max({tops[0], tops[1], tops[2]}));
        whiteY = targetWhiteY > 0.0 ? std::min(targetWhiteY, topY) : topY;
    } else {
        return Fail(lutrix::kErrorCorrectionNoData);
    }
    const double blackY = std::max(black[1], targetBlackY > 0.0 ? std::min(targetBlackY, whiteY * 0.5) : 0.0);
    if (!(whiteY > blackY))
        return Fail(lutrix::kErrorCorrectionUnreachable);
    // The relative target above the display's own black, raised to the target black when there is one.
    auto relative = [&](int channel, double v) {
        const double t = tone.At(channel, v);
        return ((blackY - black[1]) + (whiteY - blackY) * t) / (whiteY - black[1]);
    };

    // The per-channel kind: the channel outputs of the white, and each channel's share of its luminance.
    Vec3 whiteOutputs{1.0, 1.0, 1.0}, whiteWeights{1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0};
    if (in.kind == Kind::PerChannel) {
        const Vec3 t = model.SolveOutputs({white[0] * whiteY, whiteY, white[2] * whiteY});
        double total = 0.0;
        for (int c = 0; c < 3; ++c) {
            whiteOutputs[size_t(c)] = std::clamp(t[size_t(c)], 0.0, 1.0);
            total += whiteOutputs[size_t(c)] * model.primaries[size_t(c)][1];
        }
        if (total > 0.0)
            for (int c = 0; c < 3; ++c)
                whiteWeights[size_t(c)] = whiteOutputs[size_t(c)] * model.primaries[size_t(c)][1] / total;
    }

    // The gray-balanced kind: the channel outputs (0..1) of the neutral at v. The whole colour has the target
    // chromaticity; where the display's black keeps that out of reach (the darkest levels), the light added above
    // black is neutral instead.
    auto balanced = [&](double v) {
        const double y = black[1] + (whiteY - black[1]) * relative(3, v);
        const Vec3 full = model.SolveOutputs({white[0] * y, y, white[2] * y});
        const double above = y - black[1];
        const Vec3 partial = model.SolveOutputs({black[0] + white[0] * above, y, black[2] + white[2] * above});
        double alpha = 1.0;
        for (int c = 0; c < 3; ++c) {
            const double p = std::max(0.0, partial[size_t(c)]);
            if (full[size_t(c)] < 0.0)
                alpha = std::min(alpha, p / (p - full[size_t(c)]));
        }
        Vec3 t{};
        for (int c = 0; c < 3; ++c) {
            const double p = std::max(0.0, partial[size_t(c)]);
            t[size_t(c)] = std::clamp(p + alpha * (full[size_t(c)] - p), 0.0, 1.0);
        }
        return t;
    };

    const size_t n = in.size;
    for (size_t i = 0; i < n; ++i) {
        const double v = n > 1 ? double(i) / double(n - 1) : 1.0;
        switch (in.kind) {
        case Kind::Gray: {
            if (throughWP || !haveModel) {
                // The common drive along the tops follows the gray's response: measured along them (a ramp read
                // through them), or taken from the linear ramp at the largest top.
                const double m = std::max({handed[0], handed[1], handed[2]});
                for (int c = 0; c < 3; ++c) {
                    double f = 0.0;
                    if (throughWP) {
                        const double refY = haveModel && !native ? whiteY : gray.xyz.back()[1];
                        f = grayResponse->InverseRelative(relative(c, v) * (whiteY - black[1]) / (refY - black[1]));
                        (*tables[size_t(c)])[i] = tops[size_t(c)] * f;
                    } else {
                        f = grayResponse->InverseRelative(relative(c, v) * (whiteY - black[1]) / grayResponse->Top());
                        (*tables[size_t(c)])[i] = m > 0.0 ? handed[size_t(c)] / m * f : 0.0;
                    }
                }
            } else {
                // Common drive f with channel drives tops * f: luminance from the model, solved by bisection.
                for (int c = 0; c < 3; ++c) {
                    const double wanted = black[1] + (whiteY - black[1]) * relative(c, v);
                    double lo = 0.0, hi = 1.0;
                    for (int k = 0; k < 40; ++k) {
                        const double mid = 0.5 * (lo + hi);
                        const Vec3 y = model.Predict({tops[0] * mid, tops[1] * mid, tops[2] * mid});
                        (y[1] < wanted ? lo : hi) = mid;
                    }
                    (*tables[size_t(c)])[i] = tops[size_t(c)] * 0.5 * (lo + hi);
                }
            }
            break;
        }
        case Kind::PerChannel: {
            // Each channel follows its own target curve from its white output; one common factor k takes the
            // loss of light of lit-together channels into account, so that the gray's luminance above the
            // display's black follows the luminance-weighted target.
            Vec3 shaped{};
            double wanted = 0.0;
            for (int c = 0; c < 3; ++c) {
                shaped[size_t(c)] = whiteOutputs[size_t(c)] * relative(c, v);
                wanted += whiteWeights[size_t(c)] * relative(c, v);
            }
            wanted = black[1] + (whiteY - black[1]) * wanted;
            double lo = 0.0, hi = 1.0 / std::max({whiteOutputs[0], whiteOutputs[1], whiteOutputs[2], 1e-9});
            for (int k = 0; k < 50; ++k) {
                const double mid = 0.5 * (lo + hi);
                const Vec3 y = model.PredictFromOutputs({shaped[0] * mid, shaped[1] * mid, shaped[2] * mid});
                (y[1] < wanted ? lo : hi) = mid;
            }
            const double k = i + 1 == n ? 1.0 : 0.5 * (lo + hi);
            for (int c = 0; c < 3; ++c)
                (*tables[size_t(c)])[i] =
                    model.channel[size_t(c)].InverseRelative(std::clamp(shaped[size_t(c)] * k, 0.0, 1.0));
            break;
        }
        case Kind::GrayBalanced: {
            const Vec3 t = balanced(v);
            for (int c = 0; c < 3; ++c)
                (*tables[size_t(c)])[i] = model.channel[size_t(c)].InverseRelative(t[size_t(c)]);
            break;
        }
        }
    }
    for (std::vector<double>* table : tables) {
        for (double v : *table)
            if (!std::isfinite(v))
                return Fail(lutrix::kErrorCorrectionFailed);
        lutrix::correction::MakeMonotonic(*table);
    }
    out.unrefined = {out.lut.red, out.lut.green, out.lut.blue};
    // Not for the native white: its top stays at full drive, and the ramp's few bright readings would only move it.
    if (in.kind == Kind::GrayBalanced && !native && Refinable(cal, r, out.unrefined)) {
        // The gray ramp measured through an earlier LUT of this same correction: each level is moved by the
        // measured error, smoothed across levels.
        const std::array<std::vector<double>, 3> refined = Refine(
            model, cal.correctedRampLUT, MakeRamp(r.rampCorrectedGray),
            [&](double v) { return model.PredictFromOutputs(balanced(v)); }, in.size);
        for (int c = 0; c < 3; ++c) {
            *tables[size_t(c)] = refined[size_t(c)];
            for (double v : *tables[size_t(c)])
                if (!std::isfinite(v))
                    return Fail(lutrix::kErrorCorrectionFailed);
            lutrix::correction::MakeMonotonic(*tables[size_t(c)]);
        }
    }
    if (haveModel)
        PlaceOnOutputGrid(model, tables);
    if (in.kind == Kind::Gray)
        out.channelResponse = cal.channelResponse;
    return out;
}

void Report(int64_t reportErrors, int64_t code, const QString& place) {
    if (reportErrors != 1 || code == lutrix::kSuccess)
        return;
    const int64_t text = code == lutrix::kErrorCorrectionNoData ? kTextInsufficient : kTextProblem;
    lutrix::ReportStrError(text, code, place, 0);
}

Kind KindOf(const Lutrix* display) {
    if (dynamic_cast<const CCalGB*>(display))
        return Kind::GrayBalanced;
    if (dynamic_cast<const CCalRGB*>(display))
        return Kind::PerChannel;
    return Kind::Gray;
}

// Seconds since 1904-01-01 00:00 local time of a Unix time.
uint32_t LocalSeconds1904(int64_t unixTime) {
    constexpr int64_t kFrom1904To1970 = 2082844800;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(unixTime);
    const int64_t local = unixTime + at.offsetFromUtc() + kFrom1904To1970;
    return uint32_t(std::clamp<int64_t>(local, 0, int64_t(UINT32_MAX)));
}

// A normalised curve of a ramp (relative to its top, above black) at count evenly spaced inputs.
bool RampCurve(const std::vector<XYZColor>& records, double blackY, int64_t count, double* block) {
    if (count <= 0 || !block || CheckRamp(records) != lutrix::kSuccess)
        return false;
    const Ramp ramp = MakeRamp(records);
    const double top = ramp.xyz.back()[1] - blackY;
    if (!(top > 0.0))
        return false;
    std::vector<double> x{0.0}, y{0.0};
    double running = 0.0;
    for (size_t i = 0; i < ramp.u.size(); ++i) {
        if (ramp.u[i] <= x.back())
            continue;
        running = std::max(running, std::clamp((ramp.xyz[i][1] - blackY) / top, 0.0, 1.0));
        x.push_back(ramp.u[i]);
        y.push_back(running);
    }
    for (int64_t i = 0; i < count; ++i) {
        const double at = count > 1 ? double(i) / double(count - 1) : 1.0;
        block[i] = lutrix::correction::MonotoneInterpolate(x, y, at);
    }
    return true;
}

bool GammaOfRamp(const std::vector<XYZColor>& records, double blackY, double& gamma, double& fit) {
    gamma = 0.0;
    fit = 0.0;
    if (CheckRamp(records) != lutrix::kSuccess)
        return false;
    const Ramp ramp = MakeRamp(records);
    const double top = ramp.xyz.back()[1] - blackY;
    if (!(top > 0.0))
        return false;
    std::vector<double> relative;
    for (const Vec3& v : ramp.xyz)
        relative.push_back((v[1] - blackY) / top);
    return lutrix::correction::FitGamma(ramp.u, relative, gamma, fit);
}

} // namespace

namespace lutrix::correction {

std::vector<XYZColor> CopySamples(int64_t count, const XYZColor* block) {
    std::vector<XYZColor> out;
    if (!block || count <= 0)
        return out;
    out.assign(block, block + std::min<int64_t>(count, kMaxSampleRecords));
    return out;
}

std::array<double, 3> ShownRampTops(uint32_t display) {
    constexpr std::array<double, 3> kLinear{1.0, 1.0, 1.0};
    // Float tolerance, covering tables the display keeps at 16 bits.
    constexpr double kTolerance = 1e-4;
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(display);
    if (capacity < 2)
        return kLinear;
    std::array<std::vector<float>, 3> shown;
    for (std::vector<float>& table : shown)
        table.resize(capacity);
    uint32_t filled = 0;
    if (display::DisplayServices::GetTransferByTable(display, capacity, shown[0].data(), shown[1].data(),
                                                     shown[2].data(), filled) != display::kSuccess ||
        filled != capacity)
        return kLinear;
    std::array<double, 3> tops{};
    for (size_t c = 0; c < 3; ++c) {
        const double top = double(shown[c].back());
        if (!(top >= -kTolerance && top <= 1.0 + kTolerance))
            return kLinear;
        for (uint32_t i = 0; i < capacity; ++i)
            if (!(std::abs(double(shown[c][i]) - top * double(i) / double(capacity - 1)) <= kTolerance))
                return kLinear;
        tops[c] = std::clamp(top, 0.0, 1.0);
    }
    if (!(std::max({tops[0], tops[1], tops[2]}) > 0.0) || std::min({tops[0], tops[1], tops[2]}) >= 1.0 - kTolerance)
        return kLinear;
    return tops;
}

} // namespace lutrix::correction

int64_t Lutrix::InitRGBXYZ(XYZColor& red, XYZColor& green, XYZColor& blue, XYZColor& white) {
    // The primaries and white of the tube-display model are the ones the white-point correction works from.
    if (Finite(red) && Finite(green) && Finite(blue)) {
        mReadings.uncorrectedRed = red;
        mReadings.uncorrectedGreen = green;
        mReadings.uncorrectedBlue = blue;
        mReadings.hasPhosphors = true;
    }
    if (Finite(white) && white.Y > 0.0) {
        mReadings.uncorrectedWhite = white;
        mReadings.hasUncorrectedWhite = true;
    }
    return lutrix::kSuccess;
}

void Lutrix::SetWhitePointScale(int64_t red, int64_t green, int64_t blue) {
    if (red == -1 && green == -1 && blue == -1) {
        mReadings.whitePointScale = {-1, -1, -1};
        return;
    }
    mReadings.whitePointScale = {std::clamp<int64_t>(red, 0, 255), std::clamp<int64_t>(green, 0, 255),
                                 std::clamp<int64_t>(blue, 0, 255)};
}

void Lutrix::SetSamples(int64_t count, const XYZColor* block) {
    mReadings.rampGray = lutrix::correction::CopySamples(count, block);
    mReadings.rampTime = int32_t(UnixTime());
    const auto& s = mReadings.whitePointScale;
    mReadings.grayRampThroughWhitePointLUT = s[0] >= 0 && s[1] >= 0 && s[2] >= 0;
    mReadings.grayRampTops = {1.0, 1.0, 1.0};
}

int64_t Lutrix::SetCorrected(int32_t count, const XYZColor* block) {
    mReadings.rampCorrectedGray = lutrix::correction::CopySamples(count, block);
    mReadings.rampCorrectedTime = int32_t(UnixTime());
    mCalibration.validated = HasBeenCalibrated() == 1 && CheckRamp(mReadings.rampCorrectedGray) == lutrix::kSuccess;
    // The ramp can refine the correction only when it was read through this object's correction, still loaded.
    mCalibration.correctedRampLUT = {};
    mCalibration.correctedRampOrigin = {};
    const std::array<std::vector<double>, 3>& loaded = mCalibration.correction;
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(GetMonitorHandle());
    if (loaded[0].empty() || mCalibration.unrefined[0].empty() || capacity != loaded[0].size())
        return lutrix::kSuccess;
    std::vector<float> red(capacity), green(capacity), blue(capacity);
    uint32_t shownCount = 0;
    if (display::DisplayServices::GetTransferByTable(GetMonitorHandle(), capacity, red.data(), green.data(),
                                                     blue.data(), shownCount) != display::kSuccess ||
        shownCount != capacity)
        return lutrix::kSuccess;
    const std::array<const std::vector<float>*, 3> shown{&red, &green, &blue};
    for (size_t c = 0; c < 3; ++c)
        for (size_t i = 0; i < capacity; ++i)
            if (!(std::abs(double((*shown[c])[i]) - loaded[c][i]) <= 1e-5))
                return lutrix::kSuccess;
    for (size_t c = 0; c < 3; ++c)
        mCalibration.correctedRampLUT[c].assign(shown[c]->begin(), shown[c]->end());
    mCalibration.correctedRampOrigin = mCalibration.unrefined;
    return lutrix::kSuccess;
}

bool Lutrix::GetTarget(int64_t channel, int64_t count, double* block) const {
    if (channel < 0 || channel > 2 || count <= 0 || !block)
        return false;
    const double gamma = GetTargetGamma();
    if (gamma == 0.0)
        return GetUncalibrated(channel, count, block);
    if (gamma == -1.0) {
        const std::vector<double>& points = mTarget.curves[size_t(channel)];
        if (points.empty())
            return false;
        std::vector<double> x;
        for (size_t i = 0; i < points.size(); ++i)
            x.push_back(points.size() > 1 ? double(i) / double(points.size() - 1) : 1.0);
        for (int64_t i = 0; i < count; ++i) {
            const double at = count > 1 ? double(i) / double(count - 1) : 1.0;
            block[i] = points.size() == size_t(count) ? points[size_t(i)]
                                                      : lutrix::correction::MonotoneInterpolate(x, points, at);
        }
        return true;
    }
    if (!std::isfinite(gamma) || gamma < 0.0)
        return false;
    for (int64_t i = 0; i < count; ++i)
        block[i] = std::pow(count > 1 ? double(i) / double(count - 1) : 1.0, gamma);
    return true;
}

bool Lutrix::GetUncalibrated(int64_t channel, int64_t count, double* block) const {
    if (channel < 0 || channel > 2)
        return false;
    const std::array<const std::vector<XYZColor>*, 3> ramps{&mReadings.rampRed, &mReadings.rampGreen,
                                                            &mReadings.rampBlue};
    const double blackY = mReadings.uncorrectedBlack.Y;
    if (RampCurve(*ramps[size_t(channel)], blackY, count, block))
        return true;
    return RampCurve(mReadings.rampGray, blackY, count, block);
}

bool Lutrix::GetCalibrated(int64_t channel, int64_t count, double* block) const {
    if (channel < 0 || channel > 2)
        return false;
    const double blackY = mReadings.hasCorrectedBlack ? mReadings.correctedBlack.Y : mReadings.uncorrectedBlack.Y;
    return RampCurve(mReadings.rampCorrectedGray, blackY, count, block);
}

bool Lutrix::GetCorrection(int64_t channel, int64_t count, double* block) const {
    if (channel < 0 || channel > 2 || count <= 0 || !block)
        return false;
    std::array<std::vector<double>, 3> correction = mCalibration.correction;
    if (correction[size_t(channel)].empty()) {
        QString path;
        GetProfilePath(path);
        if (path.isEmpty())
            return false;
        const std::optional<EngineProfileData> stored = ReadEngineProfileData(path);
        if (!stored)
            return false;
        correction = stored->correction;
    }
    for (const auto& table : correction)
        if (table.size() < 2 ||
            !std::all_of(table.begin(), table.end(), [](double v) { return std::isfinite(v) && v >= 0.0 && v <= 1.0; }))
            return false;
    // Normalised to the largest top of the three channels: the curve windows scale by that top themselves.
    const double top = std::max({correction[0].back(), correction[1].back(), correction[2].back()});
    if (!(top > 0.0))
        return false;
    const std::vector<double>& table = correction[size_t(channel)];
    for (int64_t i = 0; i < count; ++i) {
        const double at = (count > 1 ? double(i) / double(count - 1) : 1.0) * double(table.size() - 1);
        const size_t k = std::min(size_t(at), table.size() - 2);
        const double f = at - double(k);
        block[i] = (table[k] * (1.0 - f) + table[k + 1] * f) / top;
    }
    return true;
}

void Lutrix::SetTarget(int64_t channel, int64_t count, const double* block) {
    if (channel < 0 || channel > 2 || count <= 0 || !block || count > 4096)
        return;
    mTarget.curves[size_t(channel)].assign(block, block + count);
}

int64_t Lutrix::ApplyCorrection(int64_t reportErrors, int64_t includeLuminance) {
    const QString place = QStringLiteral("Lutrix-ApplyCorrection");
    const uint32_t size = display::DisplayServices::GammaTableCapacity(GetMonitorHandle());
    if (size < 2) {
        Report(reportErrors, lutrix::kErrorNoDisplay, place);
        return lutrix::kErrorNoDisplay;
    }
    Inputs in;
    in.kind = KindOf(this);
    in.includeLuminance = includeLuminance == 1;
    in.size = size;
    in.display = this;
    Outcome out = Compute(in);
    if (out.code != lutrix::kSuccess) {
        Report(reportErrors, out.code, place);
        return out.code;
    }
    const int32_t loaded = LoadVideoLUT(out.lut);
    if (loaded != display::kSuccess) {
        const int64_t code = loaded == display::kErrorNoDisplay ? lutrix::kErrorNoDisplay : lutrix::kErrorLoadLUT;
        Report(reportErrors, code, place);
        return code;
    }
    mCalibration.correction = {out.lut.red, out.lut.green, out.lut.blue};
    mCalibration.unrefined = out.unrefined;
    mCalibration.channelResponse = out.channelResponse;
    mCalibration.calibratedToTargetTemp = GetTargetKelvin() != -1;
    return lutrix::kSuccess;
}

int64_t Lutrix::ApplyCorrectionWP(int64_t reportErrors, int64_t includeLuminance) {
    const QString place = QStringLiteral("Lutrix-ApplyCorrectionWP");
    const uint32_t size = display::DisplayServices::GammaTableCapacity(GetMonitorHandle());
    auto fail = [&](int64_t code) {
        Report(reportErrors, code, place);
        return code;
    };
    if (size < 2)
        return fail(lutrix::kErrorNoDisplay);
    Vec3 tops{1.0, 1.0, 1.0};
    const auto& s = mReadings.whitePointScale;
    if (s[0] >= 0 && s[1] >= 0 && s[2] >= 0 && s[0] + s[1] + s[2] > 0) {
        // The tops the white-point loop reached.
        for (int c = 0; c < 3; ++c)
            tops[size_t(c)] = double(s[size_t(c)]) / 255.0;
    } else {
        const int64_t kelvin = GetTargetKelvin();
        const double targetY = includeLuminance == 1 ? GetTargetWhiteLuminance() : -1.0;
        const XYZColor& b = mReadings.uncorrectedBlack;
        if (!Finite(b) || b.Y < 0.0)
            return fail(lutrix::kErrorCorrectionBadSamples);
        // The channel shape: the gray ramp on the linear table when there is one, else a typical power law.
        std::optional<Response> shape;
        if (!mReadings.rampGray.empty() && !mReadings.grayRampThroughWhitePointLUT &&
            CheckRamp(mReadings.rampGray) == lutrix::kSuccess)
            shape = FitRamp(MakeRamp(mReadings.rampGray), b.Y);
        if (!shape)
            shape = Response::Power(2.2, 1.0);
        if (kelvin == -1) {
            const XYZColor& w = mReadings.uncorrectedWhite;
            if (targetY > 0.0) {
                if (!mReadings.hasUncorrectedWhite || !Finite(w) || !(w.Y > b.Y))
                    return fail(lutrix::kErrorCorrectionNoData);
                const double f = shape->InverseRelative(std::clamp((targetY - b.Y) / (w.Y - b.Y), 0.0, 1.0));
                tops = {f, f, f};
            }
        } else {
            if (!mReadings.hasPhosphors)
                return fail(lutrix::kErrorCorrectionNoData);
            Vec3 white;
            if (kelvin > 0) {
                double X = 0, Y = 0, Z = 0;
                Kelvin2XYZ(kelvin, X, Y, Z);
                white = {X / Y, 1.0, Z / Y};
            } else {
                XYZColor w;
                GetTargetWhitePoint(w);
                const std::optional<Vec3> unit = lutrix::correction::UnitWhite(w);
                if (!unit)
                    return fail(lutrix::kErrorCorrectionNoData);
                white = *unit;
            }
            DisplayModel model;
            model.black = lutrix::correction::ToVec(b);
            const std::array<const XYZColor*, 3> p{&mReadings.uncorrectedRed, &mReadings.uncorrectedGreen,
                                                   &mReadings.uncorrectedBlue};
            Vec3 sum{0, 0, 0};
            for (int c = 0; c < 3; ++c) {
                if (!Finite(*p[size_t(c)]))
                    return fail(lutrix::kErrorCorrectionBadSamples);
                model.primaries[size_t(c)] = {p[size_t(c)]->X - b.X, p[size_t(c)]->Y - b.Y, p[size_t(c)]->Z - b.Z};
                model.channel[size_t(c)] = *shape;
                for (int k = 0; k < 3; ++k)
                    sum[size_t(k)] += model.primaries[size_t(c)][size_t(k)];
            }
            if (!model.Prepare())
                return fail(lutrix::kErrorCorrectionBadSamples);
            const XYZColor& w = mReadings.uncorrectedWhite;
            if (mReadings.hasUncorrectedWhite && Finite(w))
                model.FitInteraction({Vec3{1.0, 1.0, 1.0}}, {Vec3{w.X, w.Y, w.Z}});
            const std::optional<double> maxY = lutrix::correction::MaxWhiteLuminance(model, white);
            if (!maxY)
                return fail(lutrix::kErrorCorrectionUnreachable);
            const double y = targetY > 0.0 ? std::min(targetY, *maxY) : *maxY;
            const Vec3 t = model.SolveOutputs({white[0] * y, y, white[2] * y});
            for (int c = 0; c < 3; ++c)
                tops[size_t(c)] = shape->InverseRelative(std::clamp(t[size_t(c)], 0.0, 1.0));
        }
    }
    VideoLUT lut;
    std::array<std::vector<double>*, 3> tables{&lut.red, &lut.green, &lut.blue};
    for (int c = 0; c < 3; ++c) {
        tables[size_t(c)]->resize(size);
        for (uint32_t i = 0; i < size; ++i)
            (*tables[size_t(c)])[i] = tops[size_t(c)] * double(i) / double(size - 1);
    }
    const int32_t loaded = LoadVideoLUT(lut);
    if (loaded != display::kSuccess)
        return fail(loaded == display::kErrorNoDisplay ? lutrix::kErrorNoDisplay : lutrix::kErrorLoadLUT);
    return lutrix::kSuccess;
}

void Lutrix::SetCalibrationDateTime() {
    mCalibration.calibrated = QDateTime::currentDateTime();
    const int64_t readingsTime = mReadings.rampTime != 0 ? mReadings.rampTime : UnixTime();
    mCalibration.rawTimeStamp = LocalSeconds1904(readingsTime);
}

int64_t Lutrix::GammaCalibrated(double& gamma, double& fit) const {
    const double blackY = mReadings.hasCorrectedBlack ? mReadings.correctedBlack.Y : mReadings.uncorrectedBlack.Y;
    return GammaOfRamp(mReadings.rampCorrectedGray, blackY, gamma, fit) ? lutrix::kSuccess
                                                                        : lutrix::kErrorCorrectionNoData;
}

int64_t Lutrix::GammaUncalibrated(double& gamma, double& fit) const {
    return GammaOfRamp(mReadings.rampGray, mReadings.uncorrectedBlack.Y, gamma, fit) ? lutrix::kSuccess
                                                                                     : lutrix::kErrorCorrectionNoData;
}

int64_t Lutrix::HasBeenCalibrated() const {
    return mCalibration.calibrated.isValid() && !mCalibration.correction[0].empty() ? 1 : 0;
}

int64_t Lutrix::HasBeenCalibratedToTargetTemp() const {
    return HasBeenCalibrated() == 1 && mCalibration.calibratedToTargetTemp ? 1 : 0;
}

int64_t Lutrix::HasBeenValidated() const { return HasBeenCalibrated() == 1 && mCalibration.validated ? 1 : 0; }
