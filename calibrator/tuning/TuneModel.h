#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The arithmetic of display tuning on plain values: a video LUT sampled into 17 points per channel, the five
// adjustments applied to those points, and the tuned table built back from them. Nothing here touches a display or
// a profile; every function is total (no input makes it throw or produce a non-finite value).
namespace tuning {

constexpr int kPoints = 17;                 // points per channel at x = i / 16
constexpr int64_t kMaxTableEntries = 65536; // the largest video LUT a source table may describe

// y of each point, in the source table's own integer scale.
using Curve = std::array<double, kPoints>;
using Curves = std::array<Curve, 3>; // red, green, blue

// A video LUT of entries levels per channel in the integer scale 0..scale.
struct Table {
    std::vector<uint32_t> red, green, blue;
    int64_t entries = 0;
    int64_t scale = 255;

    // Why the table cannot be sampled (fewer than 2 or more than kMaxTableEntries entries, a channel shorter than
    // entries, a scale that is not positive or an entry above it); empty when it can.
    QString validate() const;
};

// The five adjustment values in the order of the adjustment list.
struct Adjustments {
    double brightness = 1.0;  // multiplier of every point but the first
    double gammaOffset = 0.0; // added to the exponent of every inner point
    double red = 1.0, green = 1.0, blue = 1.0;

    // The values of a list of at least five; nothing for a shorter list.
    static std::optional<Adjustments> FromList(const std::vector<double>& list);
    // True when every value is finite and no multiplier is negative.
    bool validate() const;
    // True when the values move nothing: 1, 0, 1, 1, 1 to within rounding (the white-point gains of the centred
    // sliders come out of a matrix inversion a few units in the last place off 1).
    bool IsNeutral() const;
};

// The smallest 2^k - 1 (k = 8 .. 32) not below the level.
int64_t FullScaleFor(uint64_t level);
// The entry sampled for point i of a table of entries entries: i * (entries - 1) / 16 to the nearest integer,
// halves away from zero.
int64_t SampleIndex(int i, int64_t entries);
// The three curves of a table (which must pass validate()).
Curves Sample(const Table& table);
// The exponent of the power curve through (x, y) with top as full scale: ln(y / top) / ln(x); nothing when y or
// top is not positive (the exponent would be infinite or undefined).
std::optional<double> PointExponent(double x, double y, double top);

struct ExponentLimits {
    double min = 1.0; // never above 1
    double max = 1.0; // never below 1
};
// The smallest and largest exponent among the inner points of the three curves, widened to include 1. Points
// without an exponent are left out.
ExponentLimits Limits(const Curves& curves);

// The working curves: gamma offset on the inner points (a point without an exponent keeps its value, so a zero
// sample stays 0), then brightness and the channel gains on every point but the first.
Curves Apply(const Curves& stored, const Adjustments& adjustments);
// The tuned table of entries entries: each working curve evaluated at i / (entries - 1) along straight lines
// between its points, the points first held to 0..scale (a value that is not a number counts as 0), and taken to
// the nearest integer, halves away from zero.
Table Build(const Curves& working, int64_t entries, int64_t scale);
// False when a channel's last entry falls below an eighth of the brightest working top (both truncated, as
// clamped to 0..scale): such a tuning is refused.
bool PassesTopCheck(const Curves& working, const Table& built);

} // namespace tuning
