/*
 * Finds the gamma of a tone curve by trying the exponent each interior point suggests against all
 * the others; the point (0.5, 0.25), for instance, suggests 2.
 */
#include "analyzer/measurements/CSpline.h"

#include <cmath>

void CSpline::SetXY(int64_t index, double x, double y) { SetPoint(index, {x, y}); }

void CSpline::GetSplineGamma(double& gamma, double& residual) const {
    gamma = 0.0;
    residual = 0.0;
    const size_t n = std::min(size_t(mNumPoints < 0 ? 0 : mNumPoints), mPoint.size());
    auto interior = [](const SplinePoint& p) { return p.x > 0.0 && p.x < 1.0; };
    double least = 9999.0;
    for (size_t i = 0; i < n; ++i) {
        if (!interior(mPoint[i]))
            continue;
        const double candidate = std::log(mPoint[i].y) / std::log(mPoint[i].x);
        // A y of 0 gives infinity, a negative y not-a-number and a y of 1 gives 0. Such a point
        // proposes nothing but still counts in the sums of the others.
        if (!std::isfinite(candidate) || candidate == 0.0)
            continue;
        double sum = 0.0;
        for (size_t j = 0; j < n; ++j) {
            if (interior(mPoint[j])) {
                const double r = mPoint[j].y - std::pow(mPoint[j].x, candidate);
                sum += r * r;
            }
        }
        if (std::isfinite(sum) && sum < least) {
            least = sum;
            gamma = candidate;
            residual = 100.0 * sum;
        }
    }
}
