/*
 * Reduces a three-channel level table to curves of kPoints samples, adjusts those curves and turns
 * them back into a table. Sample reads a Table into Curves, Apply returns an adjusted copy, Build
 * interpolates that copy into a table of a given size and scale, and PassesTopCheck compares the
 * result with the curves it came from. Sample indexes the channels without bounds checks, so a
 * table has to pass Table::validate first. Levels stay unbounded doubles until Build holds them to
 * the scale.
 */
#include "calibrator/tuning/TuneModel.h"

#include <algorithm>
#include <cmath>

namespace tuning {

namespace {

double PointX(int i) { return static_cast<double>(i) / static_cast<double>(kPoints - 1); }

// A working value as a table level: not-a-number counts as 0, everything is held to 0..scale.
double Clamped(double value, int64_t scale) {
    // Negated so that not-a-number, which fails every comparison, lands here as well.
    if (!(value > 0.0))
        return 0.0;
    return std::min(value, static_cast<double>(scale));
}

} // namespace

// An empty string means valid. The order matters: the channel sizes are tested before the scan
// takes iterators up to n. Entries beyond n are ignored.
QString Table::validate() const {
    if (entries < 2 || entries > kMaxTableEntries)
        return QStringLiteral("the table has %1 entries").arg(entries);
    const auto n = static_cast<size_t>(entries);
    if (red.size() < n || green.size() < n || blue.size() < n)
        return QStringLiteral("a channel holds fewer than %1 entries").arg(entries);
    if (scale <= 0)
        return QStringLiteral("the table has no scale");
    for (const std::vector<uint32_t>* channel : {&red, &green, &blue})
        if (std::any_of(channel->begin(), channel->begin() + static_cast<std::ptrdiff_t>(n),
                        [this](uint32_t v) { return static_cast<int64_t>(v) > scale; }))
            return QStringLiteral("an entry lies above the table's scale %1").arg(scale);
    return QString();
}

// The list order is brightness, gamma offset, red, green, blue. Extra values are ignored, and
// ranges are left to validate().
std::optional<Adjustments> Adjustments::FromList(const std::vector<double>& list) {
    if (list.size() < 5)
        return std::nullopt;
    return Adjustments{list[0], list[1], list[2], list[3], list[4]};
}

bool Adjustments::validate() const {
    const double values[] = {brightness, gammaOffset, red, green, blue};
    if (!std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); }))
        return false;
    // Only the gamma offset may be negative; a factor of zero is accepted.
    return brightness >= 0.0 && red >= 0.0 && green >= 0.0 && blue >= 0.0;
}

bool Adjustments::IsNeutral() const {
    constexpr double kRounding = 1e-9;
    const auto near = [](double value, double neutral) { return std::abs(value - neutral) <= kRounding; };
    return near(brightness, 1.0) && near(gammaOffset, 0.0) && near(red, 1.0) && near(green, 1.0) && near(blue, 1.0);
}

// Smallest 2^k - 1, with k from 8 to 32, that holds the level: 0 and 255 give 255, 256 gives 511.
int64_t FullScaleFor(uint64_t level) {
    for (int k = 8; k < 32; ++k) {
        const uint64_t scale = (uint64_t{1} << k) - 1;
        if (scale >= level)
            return static_cast<int64_t>(scale);
    }
    return static_cast<int64_t>((uint64_t{1} << 32) - 1);
}

// Spreads the points evenly over the table: point 0 maps to entry 0 and the last point to entries
// - 1.
int64_t SampleIndex(int i, int64_t entries) {
    return std::llround(static_cast<double>(static_cast<int64_t>(i) * (entries - 1)) / (kPoints - 1));
}

Curves Sample(const Table& table) {
    Curves curves{};
    const std::vector<uint32_t>* channels[3] = {&table.red, &table.green, &table.blue};
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < kPoints; ++i)
            curves[ch][i] = static_cast<double>((*channels[ch])[static_cast<size_t>(SampleIndex(i, table.entries))]);
    return curves;
}

// Solves y = top * x^e for e: x 0.5, y 25 and top 100 give 2. Both ends of the axis are excluded,
// since log(0) is infinite and log(1) would divide by zero.
std::optional<double> PointExponent(double x, double y, double top) {
    if (!(y > 0.0) || !(top > 0.0) || !(x > 0.0) || !(x < 1.0))
        return std::nullopt;
    const double e = std::log(y / top) / std::log(x);
    if (!std::isfinite(e))
        return std::nullopt;
    return e;
}

ExponentLimits Limits(const Curves& curves) {
    ExponentLimits limits;
    for (const Curve& curve : curves) {
        for (int j = 1; j < kPoints - 1; ++j) {
            if (const std::optional<double> e = PointExponent(PointX(j), curve[j], curve[kPoints - 1])) {
                limits.min = std::min(limits.min, *e);
                limits.max = std::max(limits.max, *e);
            }
        }
    }
    return limits;
}

Curves Apply(const Curves& stored, const Adjustments& adjustments) {
    Curves working = stored;
    const double gains[3] = {adjustments.red, adjustments.green, adjustments.blue};
    for (int ch = 0; ch < 3; ++ch) {
        Curve& curve = working[ch];
        // Taken before the brightness loop scales the last point, so that exponents relate to the
        // unscaled curve.
        const double top = curve[kPoints - 1];
        // Gamma: each inner point moves along the power curve through it, its exponent offset.
        for (int j = kPoints - 2; j >= 1; --j) {
            const double x = PointX(j);
            // A point without an exponent, such as one at level 0, keeps its value here. With x
            // 0.5, top 100, level 25 and offset 1, the exponent goes from 2 to 3 and the level to
            // 12.5.
            if (const std::optional<double> e = PointExponent(x, curve[j], top))
                curve[j] = std::pow(x, *e + adjustments.gammaOffset) * top;
        }
        // Brightness and white point: every point but the black one.
        for (int j = kPoints - 1; j >= 1; --j)
            curve[j] = curve[j] * adjustments.brightness * gains[ch];
    }
    return working;
}

Table Build(const Curves& working, int64_t entries, int64_t scale) {
    Table table;
    table.entries = entries;
    table.scale = scale;
    // The channels stay empty here, which PassesTopCheck then rejects.
    if (entries < 2 || entries > kMaxTableEntries)
        return table;
    std::vector<uint32_t>* channels[3] = {&table.red, &table.green, &table.blue};
    const double last = static_cast<double>(entries - 1);
    for (int ch = 0; ch < 3; ++ch) {
        const Curve& curve = working[ch];
        std::vector<uint32_t>& out = *channels[ch];
        out.resize(static_cast<size_t>(entries));
        // Only moves forward, because x rises with i; it must restart for each channel.
        int upper = 1; // the first point whose x lies above the entry's x
        for (int64_t i = 0; i < entries; ++i) {
            const double x = static_cast<double>(i) / last;
            // The points are held to the scale first, so that a line never runs through a non-number.
            double y;
            if (x <= 0.0) {
                y = Clamped(curve[0], scale);
            } else if (x >= 1.0) {
                y = Clamped(curve[kPoints - 1], scale);
            } else {
                while (upper < kPoints - 1 && PointX(upper) <= x)
                    ++upper;
                const double x0 = PointX(upper - 1);
                const double y0 = Clamped(curve[upper - 1], scale);
                // A quarter of the way from 10 to 20 gives 12.5, stored as 13.
                y = y0 + (Clamped(curve[upper], scale) - y0) * (x - x0) / (PointX(upper) - x0);
            }
            out[static_cast<size_t>(i)] = static_cast<uint32_t>(std::llround(Clamped(y, scale)));
        }
    }
    return table;
}

bool PassesTopCheck(const Curves& working, const Table& built) {
    double brightest = 0.0;
    for (const Curve& curve : working)
        brightest = std::max(brightest, Clamped(curve[kPoints - 1], built.scale));
    // Whole-number division: a brightest top of 1000 gives 125, so a channel ending at 124 fails.
    // Below 8 the limit is 0.
    const int64_t limit = static_cast<int64_t>(brightest) / 8;
    const auto lastEntry = static_cast<size_t>(built.entries - 1);
    for (const std::vector<uint32_t>* channel : {&built.red, &built.green, &built.blue})
        if (channel->size() <= lastEntry || static_cast<int64_t>((*channel)[lastEntry]) < limit)
            return false;
    return true;
}

} // namespace tuning
