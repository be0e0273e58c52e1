#include "plugins/lutrix/CorrectionKernel.h"

#include "plugins/lutrix/ChannelDrift.h"
#include "plugins/lutrix/CorrectionRefine.h"
#include "plugins/lutrix/DarkEnd.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/NearestReachable.h"
#include "plugins/lutrix/ToneTarget.h"

#include <algorithm>
#include <cmath>

namespace lutrix::correction {

namespace {

Correction Fail(int64_t code, std::string what) {
    Correction out;
    out.code = code;
    out.what = std::move(what);
    return out;
}

Correction Fail(const Problem& problem) { return Fail(problem.code, problem.what); }

// A channel ramp (0 red .. 2 blue) with the dark readings taken of it merged in.
Ramp ChannelRamp(const CorrectionInputs& in, size_t c) {
    return WithDark(MakeRamp(in.channels[c]), in.darkLevels, in.darkChannels[c]);
}

// A display model whose channels all share one shape, over the primaries read at full drive.
std::optional<DisplayModel> ModelOfPrimaries(const Vec3& black, const std::array<XYZColor, 3>& primaries,
                                             const Response& shape) {
    DisplayModel model;
    model.black = black;
    for (size_t c = 0; c < 3; ++c) {
        const Vec3 p = ToVec(primaries[c]);
        model.primaries[c] = {p[0] - black[0], p[1] - black[1], p[2] - black[2]};
        model.channel[c] = shape;
    }
    if (!model.Prepare())
        return std::nullopt;
    return model;
}

// What every kind works from: the target, the display model, the white's tops and luminance, and the black.
struct Setup {
    ToneTarget tone;
    bool native = false;
    Vec3 white{1.0, 1.0, 1.0}; // target white, Y = 1
    Vec3 black{};
    Ramp gray;
    bool darkRead = false; // the ramps were read near black as well
    Response grayResponse;
    Vec3 grayTop{}; // the gray ramp's colour at full drive
    bool scaleHanded = false;
    Vec3 handed{1.0, 1.0, 1.0}; // white-point tops handed over
    bool throughWP = false;     // the gray ramp was read through them
    bool topsLowered = false;   // the tops were lowered to the white's luminance channel by channel
    DisplayModel model;
    bool haveModel = false;
    // At the native white, where the grays show a loss between channels that grows with their level: a model whose
    // channel terms took the cubic part, for the tone alone (see ChannelModel).
    std::optional<DisplayModel> toneModel;
    std::array<std::vector<double>, 3> channelResponse;
    Vec3 tops{1.0, 1.0, 1.0}; // drives of the white
    double whiteY = 0.0;
    double blackY = 0.0; // target black: the display's, or raised to the target black

    // The relative target above the display's own black, raised to the target black when there is one.
    double Relative(int channel, double v) const {
        const double t = tone.At(channel, v);
        return ((blackY - black[1]) + (whiteY - blackY) * t) / (whiteY - black[1]);
    }
};

// Fits each channel again from its light above black at drives u and scales its primary to the new fit's top. A
// channel whose fit fails or whose top is no plausible scale of the old one (0.5..2 times it when strict) keeps its
// old response, or when strict leaves the whole model as it was.
void RefitChannels(DisplayModel& model, const std::vector<double>& u, const std::array<std::vector<double>, 3>& value,
                   const std::array<std::vector<double>, 3>& sigma, Response::Smoothing smoothing, bool strict) {
    const DisplayModel before = model;
    for (size_t c = 0; c < 3; ++c) {
        const std::optional<Response> fit = Response::Fit(u, value[c], sigma[c], smoothing);
        const double scale = fit ? fit->Top() / model.primaries[c][1] : 0.0;
        const bool plausible = strict ? scale > 0.5 && scale < 2.0 : scale > 0.0 && std::isfinite(scale);
        if (!plausible) {
            if (strict) {
                model = before;
                return;
            }
            continue;
        }
        for (double& k : model.primaries[c])
            k *= scale;
        model.channel[c] = *fit;
    }
    if (!model.Prepare())
        model = before;
}

// A gray ramp read on the linear LUT at the channel ramps' levels measures every channel again, lit together with
// the others: what the model misses of each gray, taken back through the channels' matrix, is a second reading of
// each channel's light at that level. Each channel is fitted again from its own reading and that one, each weighted
// by its noise, so the channels hold the redundancy of both ramps and agree with the grays they make.
void JoinGrayIntoChannels(const CorrectionInputs& in, const Setup& s, DisplayModel& model) {
    const size_t n = s.gray.u.size();
    std::array<Ramp, 3> ramps;
    for (size_t c = 0; c < 3; ++c) {
        ramps[c] = ChannelRamp(in, c);
        if (ramps[c].u.size() != n)
            return;
        for (size_t i = 0; i < n; ++i)
            if (std::abs(ramps[c].u[i] - s.gray.u[i]) > 1e-12)
                return;
    }
    std::array<std::vector<double>, 3> value, sigma;
    for (size_t i = 0; i < n; ++i) {
        const Vec3 d{s.gray.u[i], s.gray.u[i], s.gray.u[i]};
        const Vec3 t = model.Outputs(d);
        const Vec3 factor = model.ChannelFactors(t);
        const std::optional<Mat3> inverse = Inverse(model.MatrixAt(d));
        if (!inverse)
            return;
        const Vec3 predicted = model.Predict(d);
        const Vec3& seen = s.gray.xyz[i];
        const Vec3 missed =
            Multiply(*inverse, {seen[0] - predicted[0], seen[1] - predicted[1], seen[2] - predicted[2]});
        for (size_t c = 0; c < 3; ++c) {
            const double top = model.channel[c].Top();
            const double own = ramps[c].xyz[i][1] - s.black[1];
            const double ownSigma = ReadingSigma(ramps[c].xyz[i][1]) + ReadingSigma(s.black[1]);
            double var = 0.0;
            for (size_t k = 0; k < 3; ++k) {
                const double part = (*inverse)[c][k] * ReadingSigma(seen[k]);
                var += part * part;
            }
            const double fromGray = top * (t[c] + missed[c] / factor[c]);
            const double graySigma = top * std::sqrt(var) / factor[c];
            const double wOwn = 1.0 / (ownSigma * ownSigma), wGray = 1.0 / (graySigma * graySigma);
            if (!std::isfinite(fromGray) || !std::isfinite(wGray)) {
                value[c].push_back(own);
                sigma[c].push_back(ownSigma);
                continue;
            }
            value[c].push_back((own * wOwn + fromGray * wGray) / (wOwn + wGray));
            sigma[c].push_back(1.0 / std::sqrt(wOwn + wGray));
        }
    }
    RefitChannels(model, s.gray.u, value, sigma, Response::Smoothing::Joined, false);
}

// The channel model of the gray-balanced and per-channel kinds: from the channel ramps, or from the responses
// kept from an earlier calibration over the primaries. The gray ramp tells how much light the channels lose when
// they light together.
std::optional<Problem> ChannelModel(const CorrectionInputs& in, Setup& s) {
    const bool channelRamps = !in.channels[0].empty() || !in.channels[1].empty() || !in.channels[2].empty();
    s.model.black = s.black;
    for (size_t c = 0; c < 3; ++c) {
        if (channelRamps) {
            const Ramp ramp = ChannelRamp(in, c);
            const std::optional<Response> response = FitRamp(ramp, s.black[1]);
            if (!response)
                return Problem{kErrorCorrectionBadSamples, "a channel ramp cannot be fitted"};
            s.model.channel[c] = *response;
            s.model.primaries[c] = ChannelPrimary(ramp, s.black, response->Top());
            // A channel whose colour clearly changes with drive: its full-drive colour and the change.
            if (std::optional<ChannelDrift> drift = FitDrift(ramp, s.black)) {
                const double top = response->Top();
                s.model.primaries[c] = {drift->xPerY * top, top, drift->zPerY * top};
                s.model.drift[c] = std::move(drift->multipliers);
            }
            // At the records' own levels: what is kept of them does not depend on the dark readings.
            s.channelResponse[c] = Relatives(*response, MakeRamp(in.channels[c]), s.black[1]);
        } else {
            const std::vector<double>& kept = in.keptResponse[c];
            const Vec3 p = ToVec((*in.primaries)[c]);
            const Vec3 above{p[0] - s.black[0], p[1] - s.black[1], p[2] - s.black[2]};
            std::vector<double> u, value, sigma;
            for (size_t i = 0; i < kept.size(); ++i) {
                u.push_back(RampLevel(int(i), int(kept.size())) / 255.0);
                value.push_back(kept[i] * above[1]);
                sigma.push_back(ReadingSigma(kept[i] * above[1]));
            }
            const std::optional<Response> response = Response::Fit(u, value, sigma);
            if (!response)
                return Problem{kErrorCorrectionBadSamples, "the kept channel response cannot be fitted"};
            s.model.channel[c] = *response;
            s.model.primaries[c] = above;
            s.channelResponse[c] = kept;
        }
    }
    if (!s.model.Prepare())
        return Problem{kErrorCorrectionBadSamples, "the primaries are degenerate"};
    Vec3 grayDrive{};
    for (size_t c = 0; c < 3; ++c)
        grayDrive[c] = s.throughWP ? s.handed[c] : std::clamp(in.grayRampTops[c], 0.0, 1.0);
    std::vector<Vec3> drives;
    for (double u : s.gray.u)
        drives.push_back({grayDrive[0] * u, grayDrive[1] * u, grayDrive[2] * u});
    const DisplayModel channels = s.model;
    auto fit = [&](DisplayModel& model, DisplayModel::Terms terms) {
        model.FitInteraction(drives, s.gray.xyz, terms);
        if (channelRamps && grayDrive == Vec3{1.0, 1.0, 1.0}) {
            JoinGrayIntoChannels(in, s, model);
            model.FitInteraction(drives, s.gray.xyz, terms);
        }
    };
    fit(s.model, s.native && in.kind == Kind::GrayBalanced ? DisplayModel::Terms::CubicWhereShown
                                                           : DisplayModel::Terms::Quadratic);
    // At the native white a second model takes the cubic part wherever the grays show channel terms at all: where
    // it does, the grays show a loss between channels that grows with their level, and the run reads more levels
    // near white (DarkLevelsToRead). The per-channel kind's tables, which stay near the gray ramp's drives there and
    // promise the tone, follow that model's tone; their colours stay those of the model above (fitted from the grays
    // alone, the cubic part would carry the grays' noise into the channels' own colours). The gray-balanced kind's
    // model takes the cubic part itself where the grays show it better than the quadratic terms.
    if (s.native) {
        DisplayModel tone = channels;
        fit(tone, DisplayModel::Terms::Cubic);
        if (std::any_of(tone.channelTerms.begin(), tone.channelTerms.end(),
                        [](const std::array<double, 3>& terms) { return terms[2] != 0.0; }))
            s.toneModel = tone;
    }
    s.haveModel = true;
    return std::nullopt;
}

// A gray ramp read on the linear LUT holds each channel's response: every record, taken apart through the
// primaries' matrix under the model's loss, gives the three channels' outputs at its drive, each with the noise the
// matrix carries into it; the white read apart is one more record at full drive. Each channel is fitted from its
// own outputs, so channels of different tone responses are told apart and the white's tops follow them, and the
// tone draws on all three components of every gray reading; the primaries are scaled to the fitted tops, so the
// model shows what the ramp's brightest readings pool, not what single readings say. The fits may smooth as hard as
// joined readings may (the matrix carries more noise into the weaker channels than one ramp of readings holds), but
// for the native white only as hard as one ramp: its tone runs up to full drive, where the harder fit would round
// off a shoulder. The model is left as it was when the split cannot be made.
void SplitGrayIntoChannels(const CorrectionInputs& in, Setup& s) {
    std::vector<double> drive = s.gray.u;
    std::vector<Vec3> readings = s.gray.xyz;
    // The white read apart counts only while it is the ramp's top light (not one read before the display's
    // controls moved).
    const Vec3& top = s.gray.xyz.back();
    if (in.measuredWhite && Finite(*in.measuredWhite) && s.gray.u.back() == 1.0 &&
        std::abs(in.measuredWhite->Y - top[1]) <
            5.0 * std::hypot(ReadingSigma(top[1]), ReadingSigma(in.measuredWhite->Y))) {
        drive.push_back(1.0);
        readings.push_back(ToVec(*in.measuredWhite));
    }
    std::vector<double> used;
    std::array<std::vector<double>, 3> value, sigma;
    for (size_t i = 0; i < readings.size(); ++i) {
        const Vec3& seen = readings[i];
        const std::optional<Vec3> t = s.model.SolveOutputs(seen);
        if (!t)
            continue;
        const Vec3 factor = s.model.ChannelFactors(*t);
        used.push_back(drive[i]);
        for (size_t c = 0; c < 3; ++c) {
            double var = 0.0;
            for (size_t k = 0; k < 3; ++k) {
                const double part = s.model.inverse[c][k] * std::hypot(ReadingSigma(seen[k]), ReadingSigma(s.black[k]));
                var += part * part;
            }
            const double top = s.model.primaries[c][1];
            value[c].push_back((*t)[c] * top);
            sigma[c].push_back(std::sqrt(var) / factor[c] * top);
        }
    }
    // A channel the matrix cannot tell apart from the others (a top far from its own reading) leaves the model as
    // it was.
    RefitChannels(s.model, used, value, sigma, s.native ? Response::Smoothing::Ramp : Response::Smoothing::Joined,
                  true);
}

// The gray kind's model: the primaries with every channel taking the gray's shape, then each channel's own
// response split from the gray ramp.
std::optional<Problem> SharedShapeModel(const CorrectionInputs& in, Setup& s) {
    const Response shape = s.throughWP ? Response::Power(s.grayResponse.Gamma(), 1.0) : s.grayResponse;
    std::optional<DisplayModel> model = ModelOfPrimaries(s.black, *in.primaries, shape);
    if (!model)
        return Problem{kErrorCorrectionBadSamples, "the primaries are degenerate"};
    s.model = *model;
    if (!s.throughWP) {
        // The measured white against the sum of the primaries: the light lost with all channels on.
        s.model.FitInteraction({Vec3{1.0, 1.0, 1.0}}, {s.grayTop});
        // The gray ramp was read with the three channels lit together, so its shape carries that loss:
        // G(u) (1 - loss) = g (1 - loss g^2) for a common channel shape g. The channels take g, or the model
        // would count the loss twice (the mid-tones shown too bright against the white).
        const double loss = s.model.loss;
        const Response channelShape = s.grayResponse.Mapped([loss](double relative) {
            const double wanted = relative * (1.0 - loss);
            double lo = 0.0, hi = 1.0;
            for (int k = 0; k < 48; ++k) {
                const double mid = 0.5 * (lo + hi);
                (mid * (1.0 - loss * mid * mid) < wanted ? lo : hi) = mid;
            }
            return 0.5 * (lo + hi);
        });
        for (Response& channel : s.model.channel)
            channel = channelShape;
        SplitGrayIntoChannels(in, s);
    } else {
        // The top of the ramp is the white now shown: the model is moved onto it.
        const Vec3 predicted = s.model.Predict(s.handed);
        for (size_t k = 0; k < 3; ++k)
            s.model.black[k] += s.grayTop[k] - predicted[k];
    }
    s.haveModel = true;
    return std::nullopt;
}

// The model whose channels take readings apart above the display's own black (the model's black was moved onto
// the gray ramp's top).
DisplayModel SplitModel(const Setup& s) {
    DisplayModel split = s.model;
    split.black = s.black;
    return split;
}

// The gray ramp read through the tops, each record taken apart into the channels' outputs through the primaries
// (from the top down to the first record that cannot be): what each channel gives at a common drive u (share of the
// tops), the records on either side of it joined linearly.
struct RampApart {
    std::vector<double> u; // falling from the ramp's top
    std::vector<Vec3> outputs;

    RampApart(const Setup& s, const DisplayModel& split) {
        if (s.gray.u.empty() || s.gray.u.back() != 1.0)
            return;
        for (size_t i = s.gray.u.size(); i-- > 0;) {
            const std::optional<Vec3> t = split.SolveOutputs(s.gray.xyz[i]);
            if (!t)
                return;
            u.push_back(s.gray.u[i]);
            outputs.push_back(*t);
        }
    }

    // The common drive at which channel c gives kept (0..1) of its output at the top; nullopt where the records do
    // not bracket it.
    std::optional<double> DriveFor(size_t c, double kept) const {
        if (u.size() < 2 || !(outputs[0][c] > 0.0))
            return std::nullopt;
        for (size_t i = 1; i < u.size(); ++i) {
            const double share = outputs[i][c] / outputs[0][c], above = outputs[i - 1][c] / outputs[0][c];
            if (share <= kept)
                return above > share ? u[i] + (u[i - 1] - u[i]) * (kept - share) / (above - share)
                                     : std::optional<double>();
        }
        return std::nullopt;
    }

    // Channel c's output at common drive v (within the records read).
    std::optional<double> OutputAt(size_t c, double v) const {
        for (size_t i = 1; i < u.size(); ++i)
            if (u[i] <= v && v <= u[i - 1])
                return outputs[i][c] + (outputs[i - 1][c] - outputs[i][c]) * (v - u[i]) / (u[i - 1] - u[i]);
        return std::nullopt;
    }
};

// Whether channel c's light along the ramp taken apart rises over its last two records more steeply than a power law
// of kSteepSlope: a rise the channels' fits round off near the top.
bool SteepAtTheTop(const RampApart& apart, size_t c) {
    if (apart.u.size() < 2 || !(apart.outputs[1][c] > 0.0) || !(apart.outputs[0][c] > apart.outputs[1][c]) ||
        !(apart.u[1] > 0.0))
        return false;
    return std::log(apart.outputs[0][c] / apart.outputs[1][c]) > kSteepSlope * std::log(apart.u[0] / apart.u[1]);
}

// The gray kind read through the tops on a stage not known to be finer than 8 bits: a channel steep at its top goes
// no higher than the top the run read it through, and where the tops were not lowered along the ramp (the white
// wanted is the one read) its white ends on that top. A code off it shows a white nobody read, and the model, which
// rounds that rise off, takes it for far less or far more light than it gives.
void KeepSteepTopsAsRead(const CorrectionInputs& in, const Setup& s, std::array<std::vector<double>, 3>& tables) {
    if (in.kind != Kind::Gray || !s.throughWP || !s.haveModel || in.finerStage || in.outputBits.value_or(8) > 8)
        return;
    const RampApart apart(s, SplitModel(s));
    for (size_t c = 0; c < 3; ++c)
        if (SteepAtTheTop(apart, c) && !tables[c].empty()) {
            for (double& value : tables[c])
                value = std::min(value, s.handed[c]);
            if (!s.topsLowered)
                tables[c].back() = s.handed[c];
        }
}

// The stage's codes of the lowered tops where its depth is not known to be finer than 8 bits (its codes where
// known, else 8-bit codes, which every such stage shows as they are): of the codes on either side of each top, the
// three whose white the ramp taken apart shows nearest the white wanted, its luminance weighed as on a stage known
// to be that coarse. Where a top lies above the ramp's (a channel the white needs raised) each goes to its nearest.
Vec3 OnStageCodes(const CorrectionInputs& in, const Setup& s, const DisplayModel& split, const RampApart& apart,
                  const Vec3& lowered, const Vec3& wanted, double lightness) {
    const double codes = std::ldexp(1.0, in.outputBits.value_or(8)) - 1.0;
    std::array<std::array<double, 2>, 3> sides{};
    bool within = true;
    for (size_t c = 0; c < 3; ++c) {
        sides[c] = {std::floor(lowered[c] * codes) / codes, std::ceil(lowered[c] * codes) / codes};
        within = within && s.handed[c] > 0.0 && sides[c][1] <= s.handed[c];
    }
    Vec3 best{};
    for (size_t c = 0; c < 3; ++c)
        best[c] = std::round(lowered[c] * codes) / codes;
    if (!within)
        return best;
    double bestDifference = INFINITY;
    for (int pick = 0; pick < 8; ++pick) {
        Vec3 tops{}, outputs{};
        bool known = true;
        for (size_t c = 0; c < 3; ++c) {
            tops[c] = sides[c][size_t((pick >> c) & 1)];
            const std::optional<double> t = apart.OutputAt(c, tops[c] / s.handed[c]);
            known = known && t;
            outputs[c] = t.value_or(0.0);
        }
        if (!known)
            continue;
        const double difference = LevelDifference(split.PredictFromOutputs(outputs), wanted, wanted, lightness);
        if (difference < bestDifference) {
            bestDifference = difference;
            best = tops;
        }
    }
    return best;
}

// The native white's chromaticity above the display's black (X and Z per unit Y) for the gray kind read through the
// tops: the mean of the white read on the linear LUT and of the full white of the model moved onto the ramp's top.
// The tops handed over hold the loop's white, which lies within the loop's tolerance of that one linear reading and
// on whole codes; the model's full white rests on the ramp's top (two readings) and the primaries, so the mean of
// the two has less noise than either and none of the loop's tolerance. Without a usable linear white, the ramp's
// top.
std::array<double, 2> NativeWhiteAboveBlack(const CorrectionInputs& in, const Setup& s) {
    const auto perY = [&](const Vec3& c) -> std::optional<std::array<double, 2>> {
        const double y = c[1] - s.black[1];
        if (!(y > 0.0) || !std::isfinite(c[0] + c[2]))
            return std::nullopt;
        return std::array<double, 2>{(c[0] - s.black[0]) / y, (c[2] - s.black[2]) / y};
    };
    const std::array<double, 2> top = perY(s.grayTop).value_or(std::array<double, 2>{1.0, 1.0});
    if (!in.measuredWhite)
        return top;
    const std::optional<std::array<double, 2>> read = perY(ToVec(*in.measuredWhite));
    const std::optional<std::array<double, 2>> full = perY(s.model.Predict({1.0, 1.0, 1.0}));
    if (!read || !full)
        return top;
    return {0.5 * ((*read)[0] + (*full)[0]), 0.5 * ((*read)[1] + (*full)[1])};
}

// The gray kind read through the tops: the white below the ramp's top is reached by lowering each channel's top
// to where the ramp shows that channel giving the share of its light the white needs, so a channel whose light
// rises far more steeply near its top than the others' loses no more of its light than they do. The tops stand
// where the channels respond alike (every channel's drive within half a code of the gray's own) or the ramp
// cannot tell.
bool LowerTopsAlongTheRamp(const CorrectionInputs& in, Setup& s, double lightness = kKnownWhiteLightness) {
    const DisplayModel split = SplitModel(s);
    const std::optional<Vec3> top = split.SolveOutputs(s.grayTop);
    const double k = (s.whiteY - s.black[1]) / (s.grayTop[1] - s.black[1]);
    const std::array<double, 2> native = s.native ? NativeWhiteAboveBlack(in, s) : std::array<double, 2>{};
    const double above = s.whiteY - s.black[1];
    const Vec3 wantedWhite = s.native ? Vec3{s.black[0] + native[0] * above, s.whiteY, s.black[2] + native[1] * above}
                                      : Vec3{s.white[0] * s.whiteY, s.whiteY, s.white[2] * s.whiteY};
    const std::optional<Vec3> wanted = split.SolveOutputs(wantedWhite);
    if (!top || !wanted || !(k > 0.0 && k < 1.0))
        return false;
    const RampApart apart(s, split);
    Vec3 lowered{};
    bool alike = true;
    for (size_t c = 0; c < 3; ++c) {
        if (!((*top)[c] > 0.0))
            return false;
        const double kept = (*wanted)[c] / (*top)[c];
        const std::optional<double> share = apart.DriveFor(c, kept);
        if (kept < 1.0 && !share)
            return false;
        // A channel the white needs raised keeps the top the model gives it.
        lowered[c] = kept < 1.0 ? s.handed[c] * *share : s.tops[c];
        alike = alike &&
                std::abs(lowered[c] - s.tops[c] * (s.native ? s.grayResponse.InverseRelative(k) : 1.0)) <= 0.5 / 255.0;
    }
    if (alike)
        return false;
    s.tops = in.finerStage ? lowered : OnStageCodes(in, s, split, apart, lowered, wantedWhite, lightness);
    return true;
}

// The luminance at which the white of the target's chromaticity first asks a channel, the model's channels taken
// apart above the display's black, for more than it gives in the gray ramp's top: the brightest white within the
// ramp.
std::optional<double> BrightestWithinTheRamp(const Setup& s) {
    const DisplayModel split = SplitModel(s);
    const std::optional<Vec3> top = split.SolveOutputs(s.grayTop);
    if (!top)
        return std::nullopt;
    const auto within = [&](double y) {
        const std::optional<Vec3> t = split.SolveOutputs({s.white[0] * y, y, s.white[2] * y});
        return t && (*t)[0] <= (*top)[0] && (*t)[1] <= (*top)[1] && (*t)[2] <= (*top)[2];
    };
    double lo = s.black[1], hi = s.grayTop[1];
    if (!within(lo))
        return std::nullopt;
    for (int k = 0; k < 48; ++k) {
        const double mid = 0.5 * (lo + hi);
        (within(mid) ? lo : hi) = mid;
    }
    return hi;
}

// The gray kind read on the linear LUT towards a target white without a luminance wanted, where the gray ramp's top
// departs from its fit (a channel far steeper near its top than the others, which the channels' fits round off, so
// that the model's tops may come out a whole code off on that channel): the brightest white within the ramp, the
// channel that bounds it at full drive and the others lowered along the ramp as through the tops. The tables end
// on those tops.
bool LowerTopsToTheBrightestWhite(const CorrectionInputs& in, Setup& s) {
    if (in.whiteLuminance > 0.0 || in.grayRampTops != Vec3{1.0, 1.0, 1.0} ||
        !(std::abs(TopResidual(MakeRamp(in.gray), s.black[1])) > kTopResidualLimit))
        return false;
    const std::optional<double> y = BrightestWithinTheRamp(s);
    if (!y || !(*y < s.grayTop[1]))
        return false;
    Setup tried = s;
    tried.handed = {1.0, 1.0, 1.0};
    tried.tops = {1.0, 1.0, 1.0};
    tried.whiteY = *y;
    // No luminance is wanted: the codes nearest the target's chromaticity.
    if (!LowerTopsAlongTheRamp(in, tried, 0.0))
        return false;
    s.tops = tried.tops;
    s.whiteY = s.model.Predict(s.tops)[1];
    return true;
}

// Whether the gray kind's native white stays the one the run read through tops handed over on whole 8-bit codes, on
// a stage of unknown depth: where lowering every top alike to the luminance wanted moves none of them by half a code.
// An 8-bit stage would show the same codes, while a finer one would show a white the run never read, which on a
// channel whose light rises steeply near its top lies further off than the lowering asked for.
bool KeepsHandedWhite(const CorrectionInputs& in, const Setup& s) {
    if (in.kind != Kind::Gray || !s.native || !s.throughWP || s.topsLowered || in.outputBits || in.finerStage ||
        !(s.whiteY < s.grayTop[1]))
        return false;
    const double lowered = s.grayResponse.InverseRelative((s.whiteY - s.black[1]) / (s.grayTop[1] - s.black[1]));
    for (size_t c = 0; c < 3; ++c) {
        const double code = s.handed[c] * 255.0;
        if (!(std::abs(code - std::round(code)) < 1e-6 && code * (1.0 - lowered) < 0.5))
            return false;
    }
    return true;
}

std::optional<Problem> Prepare(const CorrectionInputs& in, Setup& s) {
    if (std::optional<Problem> p = in.Validate())
        return p;
    s.tone.gamma = in.gamma > 0.0 && in.gamma < 0.05 ? 0.05 : in.gamma;
    if (s.tone.gamma == -1.0)
        s.tone.curves = in.curves;
    s.native = in.nativeWhite;
    if (!s.native)
        s.white = *in.UnitTargetWhite();
    s.black = in.Black();
    s.gray = WithDark(MakeRamp(in.gray), in.darkLevels, in.darkGray);
    // Readings near black, below the ramps' second record (those near white tell the fits nothing of the dark end).
    const double second = in.gray.size() > 1 ? RampLevel(1, int(in.gray.size())) : 0.0;
    s.darkRead = s.gray.u.size() > in.gray.size() &&
                 std::any_of(in.darkLevels.begin(), in.darkLevels.end(), [&](int level) { return level < second; });
    const std::optional<Response> grayResponse = FitRamp(s.gray, s.black[1]);
    if (!grayResponse)
        return Problem{kErrorCorrectionBadSamples, "the gray ramp cannot be fitted"};
    s.grayResponse = *grayResponse;
    s.grayTop = RampTop(s.gray, s.black, s.grayResponse);
    s.scaleHanded = in.HasWhitePointTops();
    if (s.scaleHanded)
        for (size_t c = 0; c < 3; ++c)
            s.handed[c] = std::clamp((*in.whitePointTops)[c], 0.0, 1.0);
    s.throughWP = in.grayThroughWhitePoint && s.scaleHanded;
    if (!s.throughWP)
        s.tone.own = s.grayResponse;

    if (in.kind != Kind::Gray) {
        if (std::optional<Problem> p = ChannelModel(in, s))
            return p;
    } else if (in.HasPrimaries()) {
        if (std::optional<Problem> p = SharedShapeModel(in, s))
            return p;
    }
    if (s.native && in.kind != Kind::Gray) {
        // The native white as the fitted model gives it: many readings lie behind it, not a single one.
        const Vec3 full = s.model.Predict({1.0, 1.0, 1.0});
        s.white = {full[0] / full[1], 1.0, full[2] / full[1]};
    }

    // The white: its channel drives (tops) and luminance.
    const double targetWhiteY = in.whiteLuminance;
    s.tops = s.handed;
    if (s.haveModel && !(in.kind == Kind::Gray && s.native)) {
        const std::optional<double> maxY = MaxWhiteLuminance(s.model, s.white);
        if (!maxY)
            return Problem{kErrorCorrectionUnreachable, "the display cannot show the target white"};
        s.whiteY = targetWhiteY > 0.0 ? std::min(targetWhiteY, *maxY) : *maxY;
        const std::optional<Vec3> t = s.model.SolveOutputs({s.white[0] * s.whiteY, s.whiteY, s.white[2] * s.whiteY});
        if (!t)
            return Problem{kErrorCorrectionFailed, "the display model cannot show the white"};
        for (size_t c = 0; c < 3; ++c)
            s.tops[c] = s.model.channel[c].InverseRelative(std::clamp((*t)[c], 0.0, 1.0));
    } else {
        // Native white (or no primaries): the tops handed over, or full; a luminance target lowers the drive.
        // The model's own top when it has one (the gray's channels fitted apart need not add up to the gray's
        // fitted top exactly), so the tone reaches its white.
        const double topY = s.throughWP ? s.grayTop[1]
                            : s.haveModel
                                ? s.model.Predict(s.tops)[1]
                                : s.black[1] + s.grayResponse.Top() *
                                                   s.grayResponse.Relative(std::max({s.tops[0], s.tops[1], s.tops[2]}));
        s.whiteY = targetWhiteY > 0.0 ? std::min(targetWhiteY, topY) : topY;
    }
    if (in.kind == Kind::Gray && s.throughWP && s.haveModel && s.whiteY < s.grayTop[1])
        s.topsLowered = LowerTopsAlongTheRamp(in, s);
    else if (in.kind == Kind::Gray && !s.throughWP && s.haveModel && !s.native)
        s.topsLowered = LowerTopsToTheBrightestWhite(in, s);
    if (KeepsHandedWhite(in, s))
        s.whiteY = s.grayTop[1];
    const double targetBlackY = in.blackLuminance;
    s.blackY = std::max(s.black[1], targetBlackY > 0.0 ? std::min(targetBlackY, s.whiteY * 0.5) : 0.0);
    if (!(s.whiteY > s.blackY))
        return Problem{kErrorCorrectionUnreachable, "the target white is no brighter than the black"};
    if (in.kind == Kind::Gray)
        s.channelResponse = in.keptResponse;
    return std::nullopt;
}

// The gray-balanced kind: the channel outputs (0..1) of the neutral at v. The whole colour has the target
// chromaticity; where the display's black keeps that out of reach (the darkest levels), the light added above
// black is neutral instead, moved towards the whole neutral as far as no channel goes below zero. Where the run
// read the ramps near black, the model knows each channel's light there well enough to take the colour nearest to
// the whole neutral of all the display reaches at that luminance instead; the fit's mere continuation below the
// ramps' first records does not (on panels with a toe the model's colours along that edge err by more than the
// choice gains).
// nullopt when the model cannot give even the light above black neutral.
std::optional<Vec3> BalancedOutputs(const Setup& s, double v) {
    const double y = s.black[1] + (s.whiteY - s.black[1]) * s.Relative(3, v);
    if (s.darkRead)
        if (std::optional<Vec3> t = NearestReachable(s.model, {s.white[0] * y, y, s.white[2] * y},
                                                     {s.white[0] * s.whiteY, s.whiteY, s.white[2] * s.whiteY}))
            return t;
    const std::optional<Vec3> solvedFull = s.model.SolveOutputs({s.white[0] * y, y, s.white[2] * y});
    const double above = y - s.black[1];
    const std::optional<Vec3> solvedPartial =
        s.model.SolveOutputs({s.black[0] + s.white[0] * above, y, s.black[2] + s.white[2] * above});
    // At the edge of the model's reach (a strong loss flattens the brightest grays) one of the two may lie just
    // beyond it: the other stands in.
    if (!solvedPartial && !solvedFull)
        return std::nullopt;
    const Vec3& partial = solvedPartial ? *solvedPartial : *solvedFull;
    // A whole colour the model cannot give (outputs far below zero near black) leaves the neutral light above black.
    const Vec3& full = solvedFull ? *solvedFull : partial;
    double alpha = 1.0;
    for (size_t c = 0; c < 3; ++c) {
        const double p = std::max(0.0, partial[c]);
        if (full[c] < 0.0)
            alpha = std::min(alpha, p / (p - full[c]));
    }
    Vec3 t{};
    for (size_t c = 0; c < 3; ++c) {
        const double p = std::max(0.0, partial[c]);
        t[c] = std::clamp(p + alpha * (full[c] - p), 0.0, 1.0);
    }
    return t;
}

std::array<std::vector<double>, 3> EmptyTables(size_t size) {
    std::array<std::vector<double>, 3> tables;
    for (std::vector<double>& t : tables)
        t.assign(size, 0.0);
    return tables;
}

// True when the corrected ramp was read through a LUT of the correction being computed (the same unrefined
// correction) and can refine it.
bool Refinable(const CorrectionInputs& in, const std::array<std::vector<double>, 3>& unrefined) {
    if (in.corrected.size() < 4 || RampProblem(in.corrected, "the corrected gray"))
        return false;
    for (size_t c = 0; c < 3; ++c) {
        const std::vector<double>& origin = in.correctedOrigin[c];
        if (origin.size() != unrefined[c].size() || in.correctedLUT[c].size() != unrefined[c].size())
            return false;
        for (size_t i = 0; i < origin.size(); ++i)
            if (!(std::abs(origin[i] - unrefined[c][i]) <= 1e-6))
                return false;
    }
    return true;
}

bool MakeUsable(std::array<std::vector<double>, 3>& tables) {
    for (std::vector<double>& table : tables) {
        for (double v : table)
            if (!std::isfinite(v))
                return false;
        MakeMonotonic(table);
    }
    return true;
}

// The model's change of the white's XYZ per unit of each channel's drive at the drives tops (a column per channel),
// by a small step towards the inside of the drive range. A model whose black was moved onto later readings (the
// gray kind through the white-point LUT: its primaries were read before the display's controls moved) shows its
// light above the display's black, not above its own: the slope is scaled by that share.
Mat3 WhiteSlope(const DisplayModel& model, const Vec3& tops, const Vec3& black) {
    constexpr double kStep = 1e-4;
    const Vec3 at = model.Predict(tops);
    const double share = (at[1] - black[1]) / (at[1] - model.black[1]);
    const double scale = std::isfinite(share) && share > 0.0 ? share : 1.0;
    Mat3 slope{};
    for (size_t c = 0; c < 3; ++c) {
        Vec3 moved = tops;
        const double h = tops[c] > 0.5 ? -kStep : kStep;
        moved[c] += h;
        const Vec3 there = model.Predict(moved);
        for (size_t k = 0; k < 3; ++k)
            slope[k][c] = scale * (there[k] - at[k]) / h;
    }
    return slope;
}

// Whether the correction's white wants readings of its own (Correction::whiteWantsReadings).
bool WhiteWantsReadings(const CorrectionInputs& in, const Setup& s) {
    return in.kind != Kind::Gray && s.haveModel && !s.native && in.outputBits && *in.outputBits <= 8;
}

// The common end of every kind: usable tables, refined (gray-balanced kind) and placed on the output grid (but for
// a stage of unknown depth found finer than 8 bits, which rounds the values closely enough itself), with the
// codes of a steep rise to full drive chosen by colour where the channel ramps were read along one.
Correction Finish(const CorrectionInputs& in, const Setup& s, std::array<std::vector<double>, 3> tables) {
    if (!MakeUsable(tables))
        return Fail(kErrorCorrectionFailed, "the correction is not a number somewhere");
    Correction out;
    out.unrefined = tables;
    // Not for the native white: its top stays at full drive, and the ramp's few bright readings would only move it.
    if (in.kind == Kind::GrayBalanced && !s.native && Refinable(in, out.unrefined)) {
        tables = Refine(
            s.model, in.correctedLUT, MakeRamp(in.corrected),
            [&](double v) -> std::optional<Vec3> {
                const std::optional<Vec3> t = BalancedOutputs(s, v);
                return t ? std::optional<Vec3>(s.model.PredictFromOutputs(*t)) : std::nullopt;
            },
            in.lutSize);
        if (!MakeUsable(tables))
            return Fail(kErrorCorrectionFailed, "the refined correction is not a number somewhere");
    }
    if (s.haveModel && (in.outputBits || !in.finerStage))
        PlaceOnStageCodes(s.model, tables, in.outputBits, ChannelRampsReadNearWhite(in));
    KeepSteepTopsAsRead(in, s, tables);
    out.tables = tables;
    out.channelResponse = s.channelResponse;
    if (s.haveModel) {
        out.expected.white = s.model.Predict({tables[0].back(), tables[1].back(), tables[2].back()});
        out.expected.black = s.model.Predict({tables[0].front(), tables[1].front(), tables[2].front()});
        out.expected.whiteSlope = WhiteSlope(s.model, {tables[0].back(), tables[1].back(), tables[2].back()}, s.black);
    } else {
        const Vec3& top = s.grayTop;
        out.expected.white = {top[0] / top[1] * s.whiteY, s.whiteY, top[2] / top[1] * s.whiteY};
        out.expected.black = s.black;
    }
    out.whiteWantsReadings = WhiteWantsReadings(in, s);
    const double half = s.Relative(3, 0.5);
    out.expected.gamma = half > 0.0 && half < 1.0 ? std::log(half) / std::log(0.5) : 0.0;
    return out;
}

} // namespace

Correction CorrectGray(const CorrectionInputs& in) {
    Setup s;
    if (std::optional<Problem> p = Prepare(in, s))
        return Fail(*p);
    std::array<std::vector<double>, 3> tables = EmptyTables(in.lutSize);
    const size_t n = in.lutSize;
    const double m = std::max({s.handed[0], s.handed[1], s.handed[2]});
    for (size_t i = 0; i < n; ++i) {
        const double v = n > 1 ? double(i) / double(n - 1) : 1.0;
        // The common drive found for a channel, kept for the next channel that wants the same luminance.
        double solvedFor = NAN, solved = 0.0;
        for (size_t c = 0; c < 3; ++c) {
            const double wanted = s.Relative(int(c), v) * (s.whiteY - s.black[1]);
            if (s.throughWP) {
                // The common drive along the tops follows the gray's response as measured along them.
                const double refY = s.haveModel && (!s.native || s.topsLowered) ? s.whiteY : s.grayTop[1];
                tables[c][i] = s.tops[c] * s.grayResponse.InverseRelative(wanted / (refY - s.black[1]));
            } else if (!s.haveModel) {
                // The linear ramp's response at the largest top.
                const double f = s.grayResponse.InverseRelative(wanted / s.grayResponse.Top());
                tables[c][i] = m > 0.0 ? s.handed[c] / m * f : 0.0;
            } else {
                // Common drive f with channel drives tops * f: luminance from the model, solved by bisection.
                if (!(wanted == solvedFor)) {
                    const double goal = s.black[1] + wanted;
                    double lo = 0.0, hi = 1.0;
                    for (int k = 0; k < 40; ++k) {
                        const double mid = 0.5 * (lo + hi);
                        const Vec3 y = s.model.Predict({s.tops[0] * mid, s.tops[1] * mid, s.tops[2] * mid});
                        (y[1] < goal ? lo : hi) = mid;
                    }
                    solvedFor = wanted;
                    solved = 0.5 * (lo + hi);
                }
                tables[c][i] = s.tops[c] * solved;
            }
        }
    }
    return Finish(in, s, std::move(tables));
}

Correction CorrectPerChannel(const CorrectionInputs& in) {
    Setup s;
    if (std::optional<Problem> p = Prepare(in, s))
        return Fail(*p);
    // The channel outputs of the white, and each channel's share of its luminance.
    Vec3 whiteOutputs{1.0, 1.0, 1.0}, whiteWeights{1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0};
    const std::optional<Vec3> t = s.model.SolveOutputs({s.white[0] * s.whiteY, s.whiteY, s.white[2] * s.whiteY});
    if (!t)
        return Fail(kErrorCorrectionFailed, "the display model cannot show the white");
    double total = 0.0;
    for (size_t c = 0; c < 3; ++c) {
        whiteOutputs[c] = std::clamp((*t)[c], 0.0, 1.0);
        total += whiteOutputs[c] * s.model.primaries[c][1];
    }
    if (total > 0.0)
        for (size_t c = 0; c < 3; ++c)
            whiteWeights[c] = whiteOutputs[c] * s.model.primaries[c][1] / total;

    // The tables' drives of outputs, by the model's channels; with a tone model, the tone follows its luminance at
    // those drives, relative to its white at the white's drives.
    auto drivesOf = [&](const Vec3& t) {
        Vec3 d{};
        for (size_t c = 0; c < 3; ++c)
            d[c] = s.model.channel[c].InverseRelative(std::clamp(t[c], 0.0, 1.0));
        return d;
    };
    const double toneWhiteY = s.toneModel ? s.toneModel->Predict(drivesOf(whiteOutputs))[1] : s.whiteY;
    std::array<std::vector<double>, 3> tables = EmptyTables(in.lutSize);
    const size_t n = in.lutSize;
    for (size_t i = 0; i < n; ++i) {
        const double v = n > 1 ? double(i) / double(n - 1) : 1.0;
        // Each channel follows its own target curve from its white output; one common factor k takes the loss of
        // light of lit-together channels into account, so that the gray's luminance above the display's black
        // follows the luminance-weighted target.
        Vec3 shaped{};
        double wanted = 0.0;
        for (size_t c = 0; c < 3; ++c) {
            shaped[c] = whiteOutputs[c] * s.Relative(int(c), v);
            wanted += whiteWeights[c] * s.Relative(int(c), v);
        }
        wanted = s.black[1] + (s.whiteY - s.black[1]) * wanted;
        if (s.toneModel)
            wanted = s.black[1] + (toneWhiteY - s.black[1]) * (wanted - s.black[1]) / (s.whiteY - s.black[1]);
        double lo = 0.0, hi = 1.0 / std::max({whiteOutputs[0], whiteOutputs[1], whiteOutputs[2], 1e-9});
        for (int k = 0; k < 50; ++k) {
            const double mid = 0.5 * (lo + hi);
            const Vec3 outputs{shaped[0] * mid, shaped[1] * mid, shaped[2] * mid};
            const Vec3 y = s.toneModel ? s.toneModel->Predict(drivesOf(outputs)) : s.model.PredictFromOutputs(outputs);
            (y[1] < wanted ? lo : hi) = mid;
        }
        const double k = i + 1 == n ? 1.0 : 0.5 * (lo + hi);
        const Vec3 d = drivesOf({shaped[0] * k, shaped[1] * k, shaped[2] * k});
        for (size_t c = 0; c < 3; ++c)
            tables[c][i] = d[c];
    }
    return Finish(in, s, std::move(tables));
}

Correction CorrectGrayBalanced(const CorrectionInputs& in) {
    Setup s;
    if (std::optional<Problem> p = Prepare(in, s))
        return Fail(*p);
    std::array<std::vector<double>, 3> tables = EmptyTables(in.lutSize);
    const size_t n = in.lutSize;
    for (size_t i = 0; i < n; ++i) {
        const std::optional<Vec3> t = BalancedOutputs(s, n > 1 ? double(i) / double(n - 1) : 1.0);
        if (!t)
            return Fail(kErrorCorrectionFailed, "the display model cannot show a gray");
        for (size_t c = 0; c < 3; ++c)
            tables[c][i] = s.model.channel[c].InverseRelative((*t)[c]);
    }
    return Finish(in, s, std::move(tables));
}

bool GraysShowAGrowingPairLoss(const CorrectionInputs& in) {
    Setup s;
    return in.kind != Kind::Gray && in.nativeWhite && !Prepare(in, s) && s.toneModel.has_value();
}

Correction Correct(const CorrectionInputs& in) {
    switch (in.kind) {
    case Kind::Gray:
        return CorrectGray(in);
    case Kind::PerChannel:
        return CorrectPerChannel(in);
    case Kind::GrayBalanced:
        return CorrectGrayBalanced(in);
    }
    return Fail(kErrorCorrectionFailed, "unknown correction kind");
}

WhitePoint WhitePointTops(const CorrectionInputs& in) {
    WhitePoint out;
    auto fail = [&out](int64_t code, std::string what) {
        out.code = code;
        out.what = std::move(what);
        return out;
    };
    if (std::optional<Problem> p = in.ValidateWhitePoint())
        return fail(p->code, p->what);
    if (in.HasWhitePointTops()) {
        out.tops = *in.whitePointTops;
        return out;
    }
    const Vec3 black = in.Black();
    const double targetY = in.whiteLuminance;
    // The channel shape: the gray ramp on the linear table when there is one, else a typical power law.
    std::optional<Response> shape;
    if (!in.gray.empty() && !in.grayThroughWhitePoint && !RampProblem(in.gray, "the gray"))
        shape = FitRamp(MakeRamp(in.gray), black[1]);
    if (!shape)
        shape = Response::Power(2.2, 1.0);
    if (in.nativeWhite) {
        if (targetY > 0.0) {
            const double f =
                shape->InverseRelative(std::clamp((targetY - black[1]) / (in.measuredWhite->Y - black[1]), 0.0, 1.0));
            out.tops = {f, f, f};
        }
        return out;
    }
    const Vec3 white = *in.UnitTargetWhite();
    std::optional<DisplayModel> model = ModelOfPrimaries(black, *in.primaries, *shape);
    if (!model)
        return fail(kErrorCorrectionBadSamples, "the primaries are degenerate");
    if (in.measuredWhite && Finite(*in.measuredWhite))
        model->FitInteraction({Vec3{1.0, 1.0, 1.0}}, {ToVec(*in.measuredWhite)});
    const std::optional<double> maxY = MaxWhiteLuminance(*model, white);
    if (!maxY)
        return fail(kErrorCorrectionUnreachable, "the display cannot show the target white");
    const double y = targetY > 0.0 ? std::min(targetY, *maxY) : *maxY;
    const std::optional<Vec3> t = model->SolveOutputs({white[0] * y, y, white[2] * y});
    if (!t)
        return fail(kErrorCorrectionFailed, "the display model cannot show the white");
    for (size_t c = 0; c < 3; ++c)
        out.tops[c] = shape->InverseRelative(std::clamp((*t)[c], 0.0, 1.0));
    return out;
}

} // namespace lutrix::correction
