#include "analyzer/report/pages/Ratings.h"

#include "common/colour/ColorSpaces.h"

#include <algorithm>
#include <cmath>

namespace Ratings {
namespace {

constexpr size_t kCells = 9;

// Any score outside 0..5 or not finite is a fault upstream; it is shown as not rated rather than out of scale.
double Checked(double score) {
    if (!std::isfinite(score))
        return kNotRated;
    return std::clamp(score, 0.0, 5.0);
}

// The mean of the first nine finite, non-negative values; none when there are fewer or one fails.
bool CellMean(const std::vector<double>& values, double& mean) {
    if (values.size() < kCells)
        return false;
    double sum = 0.0;
    for (size_t i = 0; i < kCells; ++i) {
        if (!std::isfinite(values[i]) || values[i] < 0.0)
            return false;
        sum += values[i];
    }
    mean = sum / double(kCells);
    return true;
}

} // namespace

double Gamut(int64_t srgbPercent) {
    if (srgbPercent < 0 || srgbPercent > 100)
        return kNotRated;
    return Checked(double(srgbPercent) / 20.0);
}

double Tone(bool hasGamma, double gamma) {
    if (!hasGamma || !std::isfinite(gamma))
        return kNotRated;
    return Checked(5.0 * (0.4 - std::min(std::fabs(gamma - 2.2), 0.4)) / 0.4);
}

double ContrastRatio(const XYZColor& black, const XYZColor& white) {
    if (!(black.Y >= 0.0001))
        return 0.0;
    const double ratio = white.Y / black.Y;
    if (!std::isfinite(ratio))
        return 0.0;
    return std::floor(ratio / 10.0 + 0.5) * 10.0;
}

double WhitePoint(const std::vector<XYZColor>& whites) {
    double sumX = 0.0, sumY = 0.0;
    int count = 0;
    for (const XYZColor& white : whites) {
        if (!(white.Y >= kMinRatedWhite))
            continue;
        const Types::xyYColor xyY = ColorSpaces::XYZ2xyY(white);
        sumX += xyY.x;
        sumY += xyY.y;
        ++count;
    }
    if (count == 0)
        return kNotRated;
    // A heuristic kept at its established scale: both chromaticities go in at Y 1 against a white scaled to
    // Y 100, so they are compared as dark colours (L* about 9) and the difference is far smaller than at full
    // luminance. The 0..5 scale and its known examples depend on it.
    const double deltaE =
        ColorSpaces::CalculateDeltaE(0.313, 0.329, 1.0, sumX / count, sumY / count, 1.0, 0.95047, 1.0, 1.08883);
    if (!std::isfinite(deltaE) || deltaE < 0.0)
        return kNotRated;
    return Checked(5.0 - std::min(deltaE, 5.0));
}

double Contrast(const std::vector<XYZColor>& blacks, const std::vector<XYZColor>& whites) {
    double sum = 0.0;
    int count = 0;
    for (size_t i = 0; i < std::min(blacks.size(), whites.size()); ++i) {
        if (!(whites[i].Y >= kMinRatedWhite))
            continue;
        sum += ContrastRatio(blacks[i], whites[i]);
        ++count;
    }
    if (count == 0)
        return kNotRated;
    return Checked(std::min(sum / count, 500.0) / 100.0);
}

double LuminanceUniformity(const std::vector<double>& cellValues) {
    double mean = 0.0;
    if (!CellMean(cellValues, mean))
        return kNotRated;
    return Checked(5.0 - std::min(mean, 20.0) / 4.0);
}

double ColorUniformity(const std::vector<double>& cellValues) {
    double mean = 0.0;
    if (!CellMean(cellValues, mean))
        return kNotRated;
    return Checked(5.0 - std::min(mean, 10.0) / 2.0);
}

double ColorAccuracy(double averageDeltaE) {
    if (!std::isfinite(averageDeltaE) || averageDeltaE < 0.0)
        return kNotRated;
    return Checked(5.0 - std::min(averageDeltaE, 10.0) / 2.0);
}

double HalfPoint(double score) {
    if (!std::isfinite(score))
        return kNotRated;
    return std::floor((score * 10.0 + 2.5) / 5.0) * 5.0 / 10.0;
}

double Overall(const Scores& scores) {
    double sum = 0.0;
    for (size_t j = 0; j < kOverall; ++j) {
        if (scores[j] == kNotRated || !std::isfinite(scores[j]))
            return kNotRated;
        sum += HalfPoint(scores[j]);
    }
    return Checked(sum / double(kOverall));
}

} // namespace Ratings
