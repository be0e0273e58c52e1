/*
 * Turns the target and measured whites into the panel's texts and into one colour difference. Each
 * text picks a picture pattern by the size or code of its value and leaves the rounding to
 * PictureFormat. The functions keep no state, so they can be called in any order.
 */
#include "calibrator/runs/SorvanReadouts.h"

#include "calibrator/runs/PictureFormat.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/DisplayKinds.h"

#include <cmath>

namespace SorvanReadouts {

namespace {
// Shared by target and measured white so that both read alike: x 0.3127 and y 0.3290 give "0.313,
// 0.329 xy".
QString Chromaticity(const XYZColor& white) {
    const Types::xyYColor c = ColorSpaces::XYZ2xyY(white);
    return PictureFormat::Format(c.x, QStringLiteral("0.000\\,\\ ")) +
           PictureFormat::Format(c.y, QStringLiteral("0.000\\ \\x\\y"));
}

const QString kUnitOneDecimal = QStringLiteral("##0.0\\ \\c\\d\\/\\m\\^\\2");
} // namespace

QString TargetChromaticity(int64_t code, const XYZColor& white) {
    if (code == -1)
        return Tolva3_10_Strings::IDS_UncorrectedColor();
    return Chromaticity(white);
}

QString TargetKelvin(int64_t code, const XYZColor& white) {
    if (code == -1)
        return Tolva3_10_Strings::IDS_UncorrectedColor();
    // -1 has to be caught above, or it would print as "D01"; -65 becomes 65 and prints "D65".
    if (code < 0)
        return PictureFormat::Format(-static_cast<double>(code), QStringLiteral("\\D00"));
    const int64_t kelvin = code == 0 ? ColorSpaces::XYZ2Kelvin(white) : code;
    return PictureFormat::Format(static_cast<double>(kelvin), QStringLiteral("#####\\K"));
}

QString TargetLuminance(int64_t luminanceMode, double luminance) {
    // The negated test catches a NaN along with negative values; infinity needs its own test, as
    // it would otherwise give an empty text.
    if (luminanceMode == lutrix::LuminanceMode::Visual || !(luminance >= 0) || !std::isfinite(luminance))
        return Tolva3_10_Strings::IDS_NotApplicable();
    // The unrounded value picks the pattern, so 19.996 still prints as "20.00".
    if (luminance < 20)
        return PictureFormat::Format(luminance, QStringLiteral("0.00\\ \\c\\d\\/\\m\\^\\2"));
    // The trailing "#" drops a zero: 120 prints "120.0", 150.25 keeps both decimals.
    return PictureFormat::Format(luminance, QStringLiteral("##0.0#\\ \\c\\d\\/\\m\\^\\2"));
}

QString TargetOrigin(const RecommendedLuminance& taken, uint32_t display, int64_t luminanceMode, double luminance) {
    // Display 0 means that no recommendation was taken. The luminance is compared exactly, so the
    // sentence disappears as soon as the target is changed at all, even by a hundredth.
    if (taken.display == 0 || taken.display != display || luminanceMode != lutrix::LuminanceMode::Measured ||
        taken.luminance != luminance || taken.replaced == taken.luminance)
        return {};
    QString text = taken.replaced >= 0 ? kTargetFromRoomLight() : kTargetFromRoomLightNoneBefore();
    text.replace(QLatin1String("#1"), taken.level);
    // The English text for no earlier target has no "#2", so there the -1 is formatted but never
    // shown.
    text.replace(QLatin1String("#2"), PictureFormat::Format(taken.replaced, QStringLiteral("##0.0#")));
    return text;
}

// TargetOrigin fills in "#1" and "#2" after the lookup, so a translation has to keep both marks.
QString kTargetFromRoomLight(const QString& language) {
    return l10n::Lookup(QStringLiteral("SorvanReadouts.kTargetFromRoomLight"),
                        QStringLiteral("This target is the one recommended for the room light measured (#1), "
                                       "accepted in place of the #2 cd/m^2 chosen before."),
                        language);
}

QString kTargetFromRoomLightNoneBefore(const QString& language) {
    return l10n::Lookup(QStringLiteral("SorvanReadouts.kTargetFromRoomLightNoneBefore"),
                        QStringLiteral("This target is the one recommended for the room light measured (#1), "
                                       "accepted where no brightness target was chosen before."),
                        language);
}

QString CurrentChromaticity(const XYZColor& white) { return Chromaticity(white); }

QString CurrentKelvin(const XYZColor& white) {
    return PictureFormat::Format(static_cast<double>(ColorSpaces::XYZ2Kelvin(white)), QStringLiteral("####0\\K"));
}

// A NaN fails the comparison and reaches the one-decimal pattern, which gives an empty text.
QString CurrentLuminance(double luminance) {
    if (luminance < 20)
        return PictureFormat::Format(luminance, QStringLiteral("0.000\\ \\c\\d\\/\\m\\^\\2"));
    return PictureFormat::Format(luminance, kUnitOneDecimal);
}

QString Delta(double difference) { return PictureFormat::Format(difference, QStringLiteral("#0.00\\ \\D\\a\\b")); }

int64_t WithinTolerance(double difference) { return difference < kTolerance ? 1 : 0; }

double WhiteDifference(const XYZColor& target, const XYZColor& measured) {
    // Copies, because XYZNormalize changes its argument in place. Whites of 95, 100, 109 and 190,
    // 200, 218 both become about 0.3125, 0.3289, 0.3586, so their difference is 0.
    XYZColor t = target;
    XYZColor m = measured;
    ColorSpaces::XYZNormalize(t);
    ColorSpaces::XYZNormalize(m);
    XYZColor d50;
    ColorSpaces::cmsD50_XYZ(d50);
    // With the sum at 1, Y equals y, so the lightness compared here follows the chromaticity and
    // not the measured cd/m2.
    const Types::xyYColor a = ColorSpaces::XYZ2xyY(t);
    const Types::xyYColor b = ColorSpaces::XYZ2xyY(m);
    return ColorSpaces::CalculateDeltaE(a.x, a.y, a.Y, b.x, b.y, b.Y, d50.X, d50.Y, d50.Z);
}

} // namespace SorvanReadouts
