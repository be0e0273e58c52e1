#include "plugins/lutrix/WhiteRefine.h"

#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionRefine.h"
#include "plugins/lutrix/LutrixErrors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lutrix::correction {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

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
    if (!std::isfinite(luminance))
        return Problem{kErrorCorrectionBadSamples, "the target luminance is not a number"};
    return std::nullopt;
}

namespace {

// The entries as a stage of that depth shows them (nullopt: as they are).
Vec3 Shown(const Vec3& t, std::optional<int> bits) {
    if (!bits)
        return t;
    const double levels = std::ldexp(1.0, std::clamp(*bits, 1, 16)) - 1.0;
    return {std::round(t[0] * levels) / levels, std::round(t[1] * levels) / levels, std::round(t[2] * levels) / levels};
}

// What a pass knows of the white on a stage of one depth: the offset of the display from the model there, and the
// white it shows at any entries.
struct Estimate {
    Vec3 offset{};
    Vec3 mean{}; // the readings' mean offset, before it is weighed against the model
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
    // The model's white at the entries the stage shows of those each reading was taken through.
    for (const WhiteReading& r : pass.readings) {
        const Vec3 modelled = Plus(pass.expected, Multiply(pass.slope, Minus(Shown(r.tops, bits), pass.origin)));
        e.offsets.push_back(Minus(r.xyz, modelled));
        for (size_t k = 0; k < 3; ++k)
            e.mean[k] += e.offsets.back()[k] / double(n);
    }
    const double trust = double(n) / (double(n) + kModelWhiteReadings);
    for (size_t k = 0; k < 3; ++k)
        e.offset[k] = trust * e.mean[k];
    return e;
}

// The entries that by the slope show the goal's chromaticity at luminance goalY (lowered to the brightest the
// entries reach within 0..1) with the estimate's offset, within kWhiteMaxMove of the origin.
std::optional<Vec3> Solve(const WhitePass& pass, const Estimate& e, double goalY) {
    // The entries as an affine function of the white's luminance y: origin + S^-1 (white y - expected - offset).
    const Mat3 inverse = *Inverse(pass.slope);
    const Vec3 fromModel = Multiply(inverse, Plus(pass.expected, e.offset));
    const Vec3 b = Multiply(inverse, pass.white);
    Vec3 a{};
    for (size_t c = 0; c < 3; ++c)
        a[c] = pass.origin[c] - fromModel[c];
    double y = goalY;
    for (size_t c = 0; c < 3; ++c)
        if (a[c] + b[c] * y > 1.0 && b[c] > 0.0)
            y = std::min(y, (1.0 - a[c]) / b[c]);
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

} // namespace

WhiteStep StepWhite(const WhitePass& pass) {
    WhiteStep out;
    if (std::optional<Problem> p = pass.Validate()) {
        out.code = p->code;
        out.what = p->what;
        return out;
    }
    out.tops = pass.current;
    const bool coarse = !pass.outputBits || *pass.outputBits <= 8;
    const int coarseBits = pass.outputBits.value_or(8);
    // The stage the figures speak of: the known one, or with the depth unknown a 10-bit one.
    const std::optional<int> fineBits = pass.outputBits ? pass.outputBits : std::optional<int>(10);
    const Estimate fine = EstimateOn(pass, fineBits);
    out.shown = fine.At(pass.current);
    if (!Light(out.shown)) {
        out.code = kErrorCorrectionFailed;
        out.what = "the white estimated from the readings is no light";
        return out;
    }
    const double goalY = pass.luminance > 0.0 ? pass.luminance : out.shown[1];
    const Vec3 goal{pass.white[0] * goalY, goalY, pass.white[2] * goalY};
    out.error = Difference(out.shown, goal);
    // The estimate's standard error per component: the readings' spread (a single reading: the noise a reading of
    // that light carries) over the readings and the model together.
    const size_t n = pass.readings.size();
    double noise2 = 0.0;
    for (size_t k = 0; k < 3; ++k) {
        double spread = 0.0;
        if (n > 1) {
            for (const Vec3& o : fine.offsets)
                spread += (o[k] - fine.mean[k]) * (o[k] - fine.mean[k]);
            spread = std::sqrt(spread / double(n - 1));
        } else {
            spread = ReadingSigma(pass.readings.front().xyz[k]);
        }
        Vec3 shifted = out.shown;
        shifted[k] += spread / std::sqrt(double(n) + kModelWhiteReadings);
        const double d = LevelDifference(shifted, out.shown, goal, kWhiteDifferenceLightness);
        noise2 += d * d;
    }
    out.noise = std::sqrt(noise2);

    std::optional<Vec3> tops = Solve(pass, fine, goalY);
    if (!tops)
        return out;
    if (coarse) {
        // The coarse stage's code triples within a code of the entries wanted there, each with its entries where
        // its rounding intervals come nearest to what the finer stage wants; a triple counts by the sum of the two
        // stages' differences from the target (the coarse one's alone when the depth is known): the readings
        // cannot tell the stages apart, and the display may have either.
        const Estimate rough = pass.outputBits ? fine : EstimateOn(pass, coarseBits);
        const std::optional<Vec3> wanted = pass.outputBits ? tops : Solve(pass, rough, goalY);
        if (!wanted)
            return out;
        const double levels = std::ldexp(1.0, std::clamp(coarseBits, 1, 16)) - 1.0;
        auto entries = [&](const Vec3& codes) {
            if (pass.outputBits)
                return codes;
            Vec3 v{};
            for (size_t c = 0; c < 3; ++c)
                v[c] = std::clamp((*tops)[c], std::max(0.0, codes[c] - (0.5 - kEdgeClearance) / levels),
                                  std::min(1.0, codes[c] + (0.5 - kEdgeClearance) / levels));
            return v;
        };
        auto score = [&](const Vec3& codes, const Vec3& values) {
            const double d = Difference(rough.At(codes), goal);
            return pass.outputBits ? d : d + Difference(fine.At(values), goal);
        };
        const Vec3 nowCodes = Shown(pass.current, coarseBits);
        const double nowScore = score(nowCodes, pass.current);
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
                    const Vec3 values = entries(codes);
                    const double d = score(codes, values);
                    if (d < bestScore) {
                        bestScore = d;
                        best = values;
                    }
                }
        if (!(nowScore - bestScore >= kWhiteSettled))
            return out;
        tops = best;
    }
    if (!coarse && !(Difference(fine.At(*tops), out.shown) >= kWhiteSettled))
        return out;
    out.settled = false;
    out.tops = *tops;
    return out;
}

} // namespace lutrix::correction
