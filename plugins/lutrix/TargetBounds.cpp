/*
 * Judges a target's luminances and white point against the bounds in the header and puts the first
 * miss of a white into words. WhitePointProblem checks the code's own range first, then that the
 * white has a chromaticity at all, and then its distance from the white that WhiteOfCode gives, or
 * for code 0 the limits of MissOfChromaticity. The later steps divide by X + Y + Z, so they rely
 * on the earlier ones. Nothing here keeps state.
 */
#include "plugins/lutrix/TargetBounds.h"

#include "plugins/lutrix/Colorimetry.h"
#include "plugins/lutrix/LutrixState.h"

#include <algorithm>
#include <cmath>

namespace lutrix {

namespace {

// An infinite or NaN component makes the sum non-finite, and black gives a sum of zero; both are
// refused because x and y are found by dividing by that sum.
bool IsChromaticity(const XYZColor& w) {
    const double sum = w.X + w.Y + w.Z;
    return w.X >= 0.0 && w.Y >= 0.0 && w.Z >= 0.0 && std::isfinite(sum) && sum > 0.0;
}

QString Figure(double value) { return QString::number(value, 'g', 6); }

// "the white point x 0.313 y 0.329", as the settings pages show a white.
QString Named(const XYZColor& w) {
    const double sum = w.X + w.Y + w.Z;
    return QStringLiteral("the white point x %1 y %2")
        .arg(QString::number(w.X / sum, 'f', 3), QString::number(w.Y / sum, 'f', 3));
}

// "6500 K" or "D65".
QString CodeName(int64_t kelvin) {
    // The magnitude taken unsigned: the most negative code has no positive counterpart.
    return kelvin > 0 ? QString::number(kelvin) + QStringLiteral(" K")
                      : QStringLiteral("D") + QString::number(0ULL - static_cast<unsigned long long>(kelvin));
}

} // namespace

bool WhiteLuminanceFits(double luminance) {
    return luminance >= kMinTargetLuminance && luminance <= kMaxTargetLuminance;
}

bool BlackLuminanceFits(double luminance) { return luminance >= 0.0 && luminance <= kMaxTargetLuminance; }

std::optional<ChromaticityMiss> MissOfChromaticity(const XYZColor& white) {
    const int64_t kelvin = colorimetry::CorrelatedKelvin(ToVec(white));
    if (kelvin < kMinChromaticityKelvin || kelvin > kMaxChromaticityKelvin)
        return ChromaticityMiss::Temperature;
    // Written as a negated "within" so that a distance that is NaN counts as a miss.
    if (!(colorimetry::TemperatureDistance(ToVec(white), colorimetry::kD50) <= kMaxWhiteDistance))
        return ChromaticityMiss::Distance;
    return std::nullopt;
}

std::optional<XYZColor> WhiteOfCode(int64_t kelvin) {
    if (kelvin > 0)
        return KelvinTargetWhite(kelvin);
    if (kelvin < -1) {
        // The code becomes a double before its sign is turned, since the most negative integer has
        // no positive counterpart. The clamp holds the temperature to the daylight series before
        // its white is taken.
        const double t = std::clamp(colorimetry::DaylightKelvin(-static_cast<double>(kelvin)),
                                    colorimetry::kDaylightMinKelvin, colorimetry::kDaylightMaxKelvin);
        return ToXYZ(colorimetry::DaylightWhite(t).value());
    }
    return std::nullopt;
}

QString WhitePointProblem(int64_t kelvin, const XYZColor& white) {
    const QString range = QStringLiteral("%1-%2");
    if (kelvin > 0 && (kelvin < kMinTargetKelvin || kelvin > kMaxTargetKelvin))
        return QStringLiteral("the colour temperature of %1 K lies outside %2 K")
            .arg(kelvin)
            .arg(range.arg(kMinTargetKelvin).arg(kMaxTargetKelvin));
    // In whole hundreds the limits are -130 and -30, so -65 passes while -29 and -131 are refused.
    // Native, -1, never enters this test.
    if (kelvin < -1 && (kelvin < -kMaxTargetKelvin / 100 || kelvin > -kMinTargetKelvin / 100))
        return QStringLiteral("the daylight white %1 lies outside D%2-D%3")
            .arg(CodeName(kelvin))
            .arg(kMinTargetKelvin / 100)
            .arg(kMaxTargetKelvin / 100);
    if (!IsChromaticity(white))
        return QStringLiteral("the white point X=%1 Y=%2 Z=%3 has no chromaticity")
            .arg(Figure(white.X), Figure(white.Y), Figure(white.Z));
    // Codes -1 and 0 have no white of their own and fall through to the tests below.
    if (const std::optional<XYZColor> own = WhiteOfCode(kelvin)) {
        const double distance = colorimetry::ChromaticityDistance(ToVec(white), ToVec(*own), colorimetry::kD50);
        if (!(distance <= kMaxWhiteDistance))
            return QStringLiteral("%1 lies %2 from the white of %3, further than %4")
                .arg(Named(white), QString::number(distance, 'f', 2), CodeName(kelvin), Figure(kMaxWhiteDistance));
        return QString();
    }
    if (kelvin != 0)
        return QString(); // native: the display's own white, whichever it is
    const std::optional<ChromaticityMiss> miss = MissOfChromaticity(white);
    if (miss == ChromaticityMiss::Temperature)
        return QStringLiteral("%1 has a colour temperature of %2 K, outside %3 K")
            .arg(Named(white))
            .arg(colorimetry::CorrelatedKelvin(ToVec(white)))
            .arg(range.arg(kMinChromaticityKelvin).arg(kMaxChromaticityKelvin));
    if (miss == ChromaticityMiss::Distance)
        return QStringLiteral("%1 lies %2 from the black-body colour of its temperature, further than %3")
            .arg(Named(white),
                 QString::number(colorimetry::TemperatureDistance(ToVec(white), colorimetry::kD50), 'f', 2),
                 Figure(kMaxWhiteDistance));
    return QString();
}

} // namespace lutrix
