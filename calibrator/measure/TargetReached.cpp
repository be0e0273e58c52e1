#include "calibrator/measure/TargetReached.h"

#include "calibrator/measure/WhitePointStep.h"
#include "common/colour/CIE2000.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/CorrectionMath.h"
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

// Delta E 2000 of a white's chromaticity from the aim's, both at Y 100, so that the difference is one of
// chromaticity alone.
double ChromaticityDE00(const XYZColor& reached, const XYZColor& aim) {
    const XYZColor neutral{aim.X / aim.Y * 100.0, 100.0, aim.Z / aim.Y * 100.0};
    const XYZColor read{reached.X / reached.Y * 100.0, 100.0, reached.Z / reached.Y * 100.0};
    const Types::LabColor a = ColorSpaces::XYZ2Lab(read, neutral);
    const Types::LabColor b = ColorSpaces::XYZ2Lab(neutral, neutral);
    return CIE2000::DeltaE2000(a.L, a.a, a.b, b.L, b.a, b.b);
}

} // namespace

Judgement Judge(const std::vector<XYZColor>& readings, const XYZColor& aim, double targetLuminance, int aimReadings) {
    Judgement j;
    std::vector<XYZColor> usable;
    for (const XYZColor& r : readings)
        if (Usable(r))
            usable.push_back(r);
    if (usable.empty())
        return j;
    const double n = double(usable.size());
    XYZColor mean{0.0, 0.0, 0.0};
    for (const XYZColor& r : usable) {
        mean.X += r.X / n;
        mean.Y += r.Y / n;
        mean.Z += r.Z / n;
    }
    j.luminance = mean.Y;
    if (Usable(aim)) {
        j.whiteDE00 = ChromaticityDE00(mean, aim);
        // Each component's standard error: from the readings' own spread where there are enough of them, else at
        // the engine's reading noise; the noise of the figure is the difference those errors make, together.
        const auto sigma = [&](double XYZColor::*component) {
            const double m = mean.*component;
            if (usable.size() >= size_t(kSpreadReadings)) {
                double sum = 0.0;
                for (const XYZColor& r : usable)
                    sum += (r.*component - m) * (r.*component - m);
                return std::sqrt(sum / (n - 1.0) / n);
            }
            return lutrix::correction::ReadingSigma(m) / std::sqrt(n);
        };
        double noise2 = 0.0;
        for (double XYZColor::*component : {&XYZColor::X, &XYZColor::Y, &XYZColor::Z}) {
            XYZColor shifted = mean;
            shifted.*component += sigma(component);
            const double d = ChromaticityDE00(shifted, mean);
            noise2 += d * d;
        }
        // An aim that was itself read (the display's own white) carries its readings' noise as well.
        if (aimReadings > 0)
            for (double XYZColor::*component : {&XYZColor::X, &XYZColor::Y, &XYZColor::Z}) {
                XYZColor shifted = aim;
                shifted.*component += lutrix::correction::ReadingSigma(aim.*component) / std::sqrt(aimReadings);
                const double d = ChromaticityDE00(shifted, aim);
                noise2 += d * d;
            }
        j.whiteNoise = std::sqrt(noise2);
        j.whiteMissed = j.whiteDE00 > kWhiteTolerance + kWhiteNoiseSpan * j.whiteNoise;
    }
    if (std::isfinite(targetLuminance) && targetLuminance > 0.0) {
        j.target = targetLuminance;
        j.luminanceMissed = std::abs(mean.Y - targetLuminance) > kLuminanceWindow * targetLuminance;
    }
    return j;
}

Judgement Judge(const XYZColor& reached, const XYZColor& aim, double targetLuminance) {
    return Judge(std::vector<XYZColor>{reached}, aim, targetLuminance, 0);
}

Judgement Judge(const Lutrix& display) {
    // The check ramp's white, and every other reading taken through the top entries shown now.
    XYZColor corrected{};
    display.GetCorrectedWhite(corrected);
    std::vector<XYZColor> readings = display.WhitesReadThroughShownTops();
    if (!Usable(corrected))
        return {};
    readings.push_back(corrected);
    XYZColor aim = whitepoint::AimWhite(display);
    // A display matched to others aims at the whites they show, as its refinement does.
    if (!display.WhitesToMatch().empty() && Usable(aim)) {
        std::vector<lutrix::Vec3> others;
        for (const XYZColor& other : display.WhitesToMatch())
            others.push_back(lutrix::ToVec(other));
        const lutrix::Vec3 matched = lutrix::correction::MatchedWhite(others, {aim.X / aim.Y, 1.0, aim.Z / aim.Y});
        aim = {matched[0], matched[1], matched[2]};
    }
    // The native white is aimed at as the run read it on the linear LUT: the mean of its readings there.
    int aimReadings = 0;
    if (display.GetTargetKelvin() == -1 && display.WhitesToMatch().empty()) {
        std::vector<XYZColor> natives;
        for (const XYZColor& w : display.UncorrectedWhiteReadings())
            if (Usable(w))
                natives.push_back(w);
        if (natives.size() > 1) {
            XYZColor mean{};
            for (const XYZColor& w : natives) {
                mean.X += w.X / double(natives.size());
                mean.Y += w.Y / double(natives.size());
                mean.Z += w.Z / double(natives.size());
            }
            aim = mean;
        }
        aimReadings = std::max<int>(1, int(natives.size()));
    } else if (display.GetTargetKelvin() == -1) {
        aimReadings = 1;
    }
    return Judge(readings, aim, display.GetTargetWhiteLuminance(), aimReadings);
}

bool WhiteInDoubt(const Judgement& judgement) {
    return !judgement.whiteMissed && judgement.whiteDE00 > kWhiteTolerance;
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
