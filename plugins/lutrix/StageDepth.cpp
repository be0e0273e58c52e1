#include "plugins/lutrix/StageDepth.h"

#include "plugins/lutrix/CorrectionMath.h"

#include <algorithm>
#include <cmath>

namespace lutrix::correction {

namespace {

// Deviations of the difference of the means that tell it from zero, and that keep it clear of a finer stage's.
constexpr double kClearlyAbove = 3.0;
constexpr double kWithin = 2.0;
// How far the pairs' differences may spread beyond what the noise gives before the readings count as unsteady.
constexpr double kSpreadLimit = 3.0;
// The coarsest finer stage's codes, and the share of the slope read the probe allows for.
constexpr double kFineCodes = 511.0;
constexpr double kSlopeShare = 0.95;

double Mean(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v)
        sum += x;
    return sum / double(v.size());
}

} // namespace

bool StageProbeRaised(int index) {
    return index >= 0 && index < kStageProbeReadings && (index % 4 == 1 || index % 4 == 2);
}

std::vector<double> StageProbeTable(std::size_t entries, bool raised) {
    std::vector<double> table(std::max<std::size_t>(entries, 2));
    const double shift = raised ? kStageProbeShift : -kStageProbeShift;
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = std::clamp(double(i) / double(table.size() - 1) + shift, 0.0, 1.0);
    return table;
}

double ProbeLevelSlope(const std::vector<XYZColor>& gray, double blackY) {
    const int count = int(gray.size());
    for (int i = 0; i + 1 < count; ++i) {
        const double below = RampLevel(i, count), above = RampLevel(i + 1, count);
        if (!(below <= kStageProbeLevel && above > kStageProbeLevel))
            continue;
        const double low = gray[size_t(i)].Y - blackY, high = gray[size_t(i + 1)].Y - blackY;
        const double slope = std::log(high / low) / std::log(above / below);
        return below > 0.0 && low > 0.0 && high > 0.0 && std::isfinite(slope) ? slope : NAN;
    }
    return NAN;
}

double StageProbeFineRatio(double slope) {
    if (!(slope > 0.0) || !std::isfinite(slope))
        return NAN;
    const double level = kStageProbeLevel / 255.0;
    auto fineCode = [](double drive) { return std::round(drive * kFineCodes); };
    const double codes = fineCode(level + kStageProbeShift) - fineCode(level - kStageProbeShift);
    return kSlopeShare * slope * codes / kFineCodes / level;
}

StageDepth JudgeStageDepth(const std::vector<double>& lowered, const std::vector<double>& raised, double sigma,
                           double fineRatio) {
    if (lowered.size() < 2 || lowered.size() != raised.size())
        return StageDepth::Unknown;
    if (!std::isfinite(sigma) || !(sigma > 0.0) || !std::isfinite(fineRatio) || !(fineRatio > 0.0))
        return StageDepth::Unknown;
    for (size_t i = 0; i < lowered.size(); ++i)
        if (!std::isfinite(lowered[i]) || !std::isfinite(raised[i]))
            return StageDepth::Unknown;
    const double low = Mean(lowered), high = Mean(raised);
    const double level = 0.5 * (low + high);
    if (!(level > 0.0))
        return StageDepth::Unknown;
    // The pairs' differences spread by sigma * sqrt(2) each under the noise alone.
    const size_t n = lowered.size();
    const double difference = high - low;
    double spread = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double d = raised[i] - lowered[i] - difference;
        spread += d * d;
    }
    spread = std::sqrt(spread / double(n - 1));
    if (!std::isfinite(spread) || spread > kSpreadLimit * sigma * std::sqrt(2.0))
        return StageDepth::Unknown;
    const double deviation = sigma * std::sqrt(2.0 / double(n));
    if (difference >= kClearlyAbove * deviation)
        return StageDepth::Finer;
    if (std::abs(difference) <= kWithin * deviation && fineRatio * level - difference >= kWithin * deviation)
        return StageDepth::EightBits;
    return StageDepth::Unknown;
}

} // namespace lutrix::correction
