/*
 * Turns a reading's XYZ into a colour temperature or an x, y chromaticity. The temperature comes
 * from walking a fixed table of lines until the colour lies between two neighbours, then
 * interpolating between their reciprocal temperatures.
 */
#include "analyzer/measurements/MathUtils.h"

#include <cmath>

namespace {

// Robertson's isotemperature lines: reciprocal temperature (1e-6 / K), u, v of the line's point on the locus and
// its slope t. Row 19 carries the corrected u of 0.24792.
struct Isotemperature {
    double reciprocal, u, v, t;
};
// The rows must stay in ascending order of reciprocal temperature, because the search compares
// each row only with the one before it.
constexpr Isotemperature kLines[] = {
    {0, 0.18006, 0.26352, -0.24341},   {10, 0.18066, 0.26589, -0.25479},  {20, 0.18133, 0.26846, -0.26876},
    {30, 0.18208, 0.27119, -0.28539},  {40, 0.18293, 0.27407, -0.30470},  {50, 0.18388, 0.27709, -0.32675},
    {60, 0.18494, 0.28021, -0.35156},  {70, 0.18611, 0.28342, -0.37915},  {80, 0.18740, 0.28668, -0.40955},
    {90, 0.18880, 0.28997, -0.44278},  {100, 0.19032, 0.29326, -0.47888}, {125, 0.19462, 0.30141, -0.58204},
    {150, 0.19962, 0.30921, -0.70471}, {175, 0.20525, 0.31647, -0.84901}, {200, 0.21142, 0.32312, -1.0182},
    {225, 0.21807, 0.32909, -1.2168},  {250, 0.22511, 0.33439, -1.4512},  {275, 0.23247, 0.33904, -1.7298},
    {300, 0.24010, 0.34308, -2.0637},  {325, 0.24792, 0.34655, -2.4681},  {350, 0.25591, 0.34951, -2.9641},
    {375, 0.26400, 0.35200, -3.5814},  {400, 0.27218, 0.35407, -4.3633},  {425, 0.28039, 0.35577, -5.3762},
    {450, 0.28863, 0.35714, -6.7262},  {475, 0.29685, 0.35823, -8.5955},  {500, 0.30505, 0.35907, -11.324},
    {525, 0.31320, 0.35968, -15.628},  {550, 0.32129, 0.36011, -23.325},  {575, 0.32931, 0.36038, -40.770},
    {600, 0.33724, 0.36051, -116.45},
};
constexpr int kLineCount = int(sizeof(kLines) / sizeof(kLines[0]));

} // namespace

int64_t MathUtils::ColorTemperature(const XYZColor& colour) const {
    if (colour.X < 1e-8 && colour.Y < 1e-8 && colour.Z < 1e-8)
        return 0;
    const double denominator = colour.X + 15.0 * colour.Y + 3.0 * colour.Z;
    const double u = 4.0 * colour.X / denominator;
    const double v = 6.0 * colour.Y / denominator;
    if (!std::isfinite(u) || !std::isfinite(v))
        return 0;
    double previous = 0.0;
    for (int i = 0; i < kLineCount; ++i) {
        // Signed offset in v of the colour from line i; a change of sign between two rows means
        // the colour lies between them.
        const double d = (v - kLines[i].v) - kLines[i].t * (u - kLines[i].u);
        if (i > 0 && ((d < 0.0) != (previous < 0.0))) {
            // Row 0 stands for an infinite temperature: a colour beyond the 100 000 K line has none to give.
            if (i == 1)
                return 0;
            const double d1 = d / std::sqrt(1.0 + kLines[i].t * kLines[i].t);
            const double d0 = previous / std::sqrt(1.0 + kLines[i - 1].t * kLines[i - 1].t);
            // The roots turn the offsets into perpendicular distances, and p is the share of the
            // way from the previous line. Distances 0.003 and -0.001 between rows 150 and 175 give
            // p = 0.75, reciprocal 168.75 and 5925 K. The signs differ, so the divisor cannot be
            // 0.
            const double p = d0 / (d0 - d1);
            const double reciprocal =
                (kLines[i - 1].reciprocal + (kLines[i].reciprocal - kLines[i - 1].reciprocal) * p) * 1e-6;
            return int64_t(1.0 / reciprocal);
        }
        previous = d;
    }
    // No bracket was found, as for colours warmer than the last line, at about 1667 K.
    return 0;
}

Types::xyColor MathUtils::XYZToxy(const XYZColor& colour) const {
    const double s = colour.X + colour.Y + colour.Z;
    return {colour.X / s, colour.Y / s};
}
