#include "calibrator/measure/TargetReached.h"

#include "calibrator/measure/WhitePointStep.h"
#include "common/colour/CIE2000.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/Matrix3.h"
#include "plugins/lutrix/WhiteRefine.h"

#include <QLocale>

#include <cmath>
#include <vector>

namespace targetreached {

namespace {

bool Usable(const XYZColor& c) {
    return std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z) && c.Y > 0.0 && c.X >= 0.0 && c.Z >= 0.0;
}

QString Number(double value, int decimals) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

} // namespace

Judgement Judge(const XYZColor& reached, const XYZColor& aim, double targetLuminance) {
    Judgement j;
    if (!Usable(reached))
        return j;
    j.luminance = reached.Y;
    if (Usable(aim)) {
        // Both against the aim's chromaticity at the reached luminance (read on the scale of Y 100), so that the
        // difference is one of chromaticity alone.
        const XYZColor neutral{aim.X / aim.Y * 100.0, 100.0, aim.Z / aim.Y * 100.0};
        const XYZColor read{reached.X / reached.Y * 100.0, 100.0, reached.Z / reached.Y * 100.0};
        const Types::LabColor a = ColorSpaces::XYZ2Lab(read, neutral);
        const Types::LabColor b = ColorSpaces::XYZ2Lab(neutral, neutral);
        j.whiteDE00 = CIE2000::DeltaE2000(a.L, a.a, a.b, b.L, b.a, b.b);
        const Types::xyYColor r = ColorSpaces::XYZ2xyY(reached), t = ColorSpaces::XYZ2xyY(aim);
        j.whiteMissed = std::abs(r.x - t.x) > whitepoint::kMovedChromaticity ||
                        std::abs(r.y - t.y) > whitepoint::kMovedChromaticity;
    }
    if (std::isfinite(targetLuminance) && targetLuminance > 0.0) {
        j.target = targetLuminance;
        j.luminanceMissed = std::abs(reached.Y - targetLuminance) > kLuminanceWindow * targetLuminance;
    }
    return j;
}

Judgement Judge(const Lutrix& display) {
    XYZColor reached{};
    display.GetCorrectedWhite(reached);
    XYZColor aim = whitepoint::AimWhite(display);
    // A display matched to others aims at the whites they show, as its refinement does.
    if (!display.WhitesToMatch().empty() && Usable(aim)) {
        std::vector<lutrix::Vec3> others;
        for (const XYZColor& other : display.WhitesToMatch())
            others.push_back(lutrix::ToVec(other));
        const lutrix::Vec3 matched = lutrix::correction::MatchedWhite(others, {aim.X / aim.Y, 1.0, aim.Z / aim.Y});
        aim = {matched[0], matched[1], matched[2]};
    }
    return Judge(reached, aim, display.GetTargetWhiteLuminance());
}

QStringList Sentences(const Judgement& judgement) {
    QStringList out;
    if (!judgement.Missed())
        return out;
    out << QStringLiteral("The calibration did not reach its target:");
    if (judgement.whiteMissed)
        out << QStringLiteral("The white reached is %1 \u0394E00 from the target white.")
                   .arg(Number(judgement.whiteDE00, 1));
    if (judgement.luminanceMissed) {
        const double off = (judgement.luminance - judgement.target) / judgement.target * 100.0;
        out << QStringLiteral("The luminance reached is %1 cd/m\u00B2, %2 % %3 the target of %4 cd/m\u00B2.")
                   .arg(Number(judgement.luminance, 1), Number(std::abs(off), 1),
                        off < 0 ? QStringLiteral("short of") : QStringLiteral("above"),
                        Number(judgement.target, judgement.target == std::round(judgement.target) ? 0 : 1));
    }
    return out;
}

} // namespace targetreached
