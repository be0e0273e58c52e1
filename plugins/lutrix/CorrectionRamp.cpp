#include "plugins/lutrix/CorrectionRamp.h"

#include "plugins/lutrix/LutrixErrors.h"

#include <algorithm>
#include <cmath>

namespace lutrix::correction {

Ramp MakeRamp(const std::vector<XYZColor>& records) {
    Ramp ramp;
    const int count = int(records.size());
    for (int i = 0; i < count; ++i) {
        ramp.u.push_back(RampLevel(i, count) / 255.0);
        ramp.xyz.push_back(ToVec(records[size_t(i)]));
    }
    return ramp;
}

Vec3 GrayRampTops(const std::array<std::vector<XYZColor>, 3>& channels, const std::vector<XYZColor>& gray,
                  const Vec3& shown) {
    constexpr Vec3 kLinear{1.0, 1.0, 1.0};
    // The highest drive of the records that tell: a gray at half drive loses a few per cent at most.
    constexpr double kHighest = 0.55;
    constexpr double kTopsLikeLinear = 0.03;
    if (shown == kLinear)
        return kLinear;
    std::array<std::vector<double>, 3> u, light;
    for (size_t c = 0; c < 3; ++c) {
        const Ramp ramp = MakeRamp(channels[c]);
        if (ramp.u.size() < 2)
            return shown;
        for (size_t i = 0; i < ramp.u.size(); ++i) {
            u[c].push_back(ramp.u[i]);
            light[c].push_back(ramp.xyz[i][1] - ramp.xyz[0][1]);
        }
    }
    const Ramp g = MakeRamp(gray);
    double linearMiss = 0.0, shownMiss = 0.0, apart = 0.0;
    int used = 0;
    for (size_t i = 1; i < g.u.size() && g.u[i] <= kHighest; ++i) {
        const double seen = g.xyz[i][1] - g.xyz[0][1];
        double linear = 0.0, scaled = 0.0;
        for (size_t c = 0; c < 3; ++c) {
            linear += MonotoneInterpolate(u[c], light[c], g.u[i]);
            scaled += MonotoneInterpolate(u[c], light[c], std::clamp(shown[c], 0.0, 1.0) * g.u[i]);
        }
        if (!(seen > 0.0 && linear > 0.0 && scaled > 0.0) || !std::isfinite(seen + linear + scaled))
            continue;
        linearMiss += std::pow(std::log(seen / linear), 2.0);
        shownMiss += std::pow(std::log(seen / scaled), 2.0);
        apart += std::abs(std::log(scaled / linear));
        ++used;
    }
    if (used == 0)
        return shown;
    // Tops so near full that the records would lie within what the channels lit together lose of the linear LUT's
    // cannot be told from it by the records: a common loss then reads as tops a code or two below full. The ramps
    // are taken as read together on the linear LUT, as the runs read them unless they lower the tops for a
    // luminance.
    if (apart / used < kTopsLikeLinear)
        return kLinear;
    return linearMiss <= shownMiss ? kLinear : shown;
}

std::optional<Problem> RampProblem(const std::vector<XYZColor>& ramp, const char* name) {
    const std::string what(name);
    if (ramp.size() < 2)
        return Problem{kErrorCorrectionNoData, what + " ramp has fewer than 2 records"};
    // A dark record of a display with no light at black reads zero, or just below it in the noise.
    const double floor = -3.0 * ReadingSigma(0.0);
    for (size_t i = 0; i < ramp.size(); ++i) {
        const XYZColor& c = ramp[i];
        if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.Z))
            return Problem{kErrorCorrectionBadSamples, what + " ramp has a reading that is not a number"};
        if (c.Y < floor)
            return Problem{kErrorCorrectionBadSamples, what + " ramp has a negative luminance"};
        if (i > 0 && c.Y < ramp[i - 1].Y - 3.0 * ReadingSigma(ramp[i - 1].Y))
            return Problem{kErrorCorrectionBadSamples, what + " ramp falls where the drive rises"};
    }
    if (!(ramp.back().Y > ramp.front().Y + 3.0 * ReadingSigma(ramp.front().Y)) || !(ramp.back().Y > 0.0))
        return Problem{kErrorCorrectionBadSamples, what + " ramp does not rise above its darkest record"};
    return std::nullopt;
}

std::optional<Response> FitRamp(const Ramp& ramp, double blackY) {
    std::vector<double> value, sigma;
    for (const Vec3& v : ramp.xyz) {
        value.push_back(v[1] - blackY);
        sigma.push_back(ReadingSigma(v[1]) + ReadingSigma(blackY));
    }
    return Response::Fit(ramp.u, value, sigma);
}

Vec3 ChannelPrimary(const Ramp& ramp, const Vec3& black, double top) {
    double sxy = 0, szy = 0, syy = 0;
    for (size_t i = 0; i < ramp.xyz.size(); ++i) {
        if (ramp.u[i] < 0.25 && i + 1 != ramp.xyz.size())
            continue;
        const double y = ramp.xyz[i][1] - black[1];
        const double s = ReadingSigma(ramp.xyz[i][1]);
        const double w = 1.0 / (s * s);
        sxy += w * (ramp.xyz[i][0] - black[0]) * y;
        szy += w * (ramp.xyz[i][2] - black[2]) * y;
        syy += w * y * y;
    }
    if (!(syy > 0.0))
        return {0.0, 0.0, 0.0};
    return {sxy / syy * top, top, szy / syy * top};
}

Vec3 RampTop(const Ramp& ramp, const Vec3& black, const Response& response) {
    const Vec3& last = ramp.xyz.back();
    const double y = last[1] - black[1];
    const double top = response.Top();
    if (!(y > 0.0))
        return {black[0] + top, black[1] + top, black[2] + top};
    return {black[0] + (last[0] - black[0]) / y * top, black[1] + top, black[2] + (last[2] - black[2]) / y * top};
}

std::vector<double> Relatives(const Response& response, const Ramp& ramp, double blackY) {
    std::vector<double> out;
    for (const Vec3& v : ramp.xyz)
        out.push_back((v[1] - blackY) / response.Top());
    return out;
}

} // namespace lutrix::correction
