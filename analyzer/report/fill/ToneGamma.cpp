/*
 * Scales a grey ramp to a 0 to 1 curve, lets the spline fit a power to it, and, when there is
 * none, works out the reason from the same readings.
 */
#include "analyzer/report/fill/ToneGamma.h"

#include <cmath>

namespace ToneGamma {

std::unique_ptr<CSpline> CreateSpline(const std::vector<XYZColor>& readings) {
    const size_t n = readings.size();
    if (n < 2)
        return nullptr;
    const double black = readings.front().Y;
    const double range = readings.back().Y - black;
    // Also catches an end that is not finite, and keeps the division below from dividing by zero.
    // Luminances 0.5, 25.5 and 100.5 give 0, 0.25 and 1, a gamma of 2.
    if (!std::isfinite(range) || range == 0.0)
        return nullptr;
    auto spline = std::make_unique<CSpline>();
    spline->InitSpline(Spline::SplineType::Linear, int64_t(n), 0.0, 1.0);
    for (size_t i = 0; i < n; ++i)
        spline->SetXY(int64_t(i), double(i) / double(n - 1), (readings[i].Y - black) / range);
    return spline;
}

bool CalculateGamma(const std::vector<XYZColor>& readings, double& gamma, double& deviation) {
    gamma = 0.0;
    deviation = 0.0;
    const std::unique_ptr<CSpline> spline = CreateSpline(readings);
    // A ramp whose top is not above its black gives a curve upside down, and no power fits it.
    if (!spline || !(readings.back().Y > readings.front().Y))
        return false;
    spline->GetSplineGamma(gamma, deviation);
    // Written so that a gamma that is not a number fails too.
    if (gamma > 0.0)
        return true;
    gamma = 0.0;
    deviation = 0.0;
    return false;
}

Why WhyNoEstimate(const std::vector<XYZColor>& readings) {
    double gamma = 0.0, deviation = 0.0;
    if (CalculateGamma(readings, gamma, deviation))
        return {};
    if (readings.size() < 2)
        return {NoEstimate::TooFewReadings};
    const double black = readings.front().Y, top = readings.back().Y;
    if (!std::isfinite(black) || !std::isfinite(top))
        return {NoEstimate::EndNotRead};
    // Index 0 is the black and never a candidate, so 0 means none found. For 0, 120, 130, 100 the
    // result is 2; of equal levels the first stays.
    size_t highest = 0;
    for (size_t i = 1; i + 1 < readings.size(); ++i)
        if (readings[i].Y > top && (highest == 0 || readings[i].Y > readings[highest].Y))
            highest = i;
    if (highest > 0)
        return {NoEstimate::TopBelowALevel, highest};
    if (!(top > black))
        return {NoEstimate::TopNotAboveBlack};
    return {NoEstimate::NoLevelBetween};
}

} // namespace ToneGamma
