#include "analyzer/report/fill/ToneGamma.h"

#include <cmath>

namespace ToneGamma {

std::unique_ptr<CSpline> CreateSpline(const std::vector<XYZColor>& readings) {
    const size_t n = readings.size();
    if (n < 2)
        return nullptr;
    const double black = readings.front().Y;
    const double range = readings.back().Y - black;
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
    if (!spline)
        return false;
    spline->GetSplineGamma(gamma, deviation);
    return gamma != 0.0;
}

} // namespace ToneGamma
