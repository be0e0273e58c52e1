#include "calibrator/measure/TargetReached.h"

#include "calibrator/measure/WhitePointStep.h"
#include "common/colour/CIE2000.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/Matrix3.h"
#include "plugins/lutrix/ShownTable.h"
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

// The mean of the usable readings and each component's standard error: from the readings' own spread where there
// are enough of them, else at the engine's reading noise.
struct Mean {
    XYZColor xyz{0.0, 0.0, 0.0};
    XYZColor error{0.0, 0.0, 0.0};
    size_t count = 0;
};

Mean MeanOf(const std::vector<XYZColor>& readings) {
    Mean m;
    std::vector<XYZColor> usable;
    for (const XYZColor& r : readings)
        if (Usable(r))
            usable.push_back(r);
    m.count = usable.size();
    if (usable.empty())
        return m;
    const double n = double(usable.size());
    for (const XYZColor& r : usable) {
        m.xyz.X += r.X / n;
        m.xyz.Y += r.Y / n;
        m.xyz.Z += r.Z / n;
    }
    for (double XYZColor::*c : {&XYZColor::X, &XYZColor::Y, &XYZColor::Z}) {
        const double mean = m.xyz.*c;
        if (usable.size() >= size_t(kSpreadReadings)) {
            double sum = 0.0;
            for (const XYZColor& r : usable)
                sum += (r.*c - mean) * (r.*c - mean);
            m.error.*c = std::sqrt(sum / (n - 1.0) / n);
        } else {
            m.error.*c = lutrix::correction::ReadingSigma(mean) / std::sqrt(n);
        }
    }
    return m;
}

// The squared Delta E 2000 of the chromaticity that each component's error makes, summed over the components.
double NoiseSquared(const Mean& m) {
    double noise2 = 0.0;
    for (double XYZColor::*c : {&XYZColor::X, &XYZColor::Y, &XYZColor::Z}) {
        XYZColor shifted = m.xyz;
        shifted.*c += m.error.*c;
        const double d = ChromaticityDE00(shifted, m.xyz);
        noise2 += d * d;
    }
    return noise2;
}

// Whether there are readings enough to tell a miss: of the reached white, and of the native white where the aim is
// the mean of the run's readings of it.
bool Enough(const Judgement& j) {
    return j.whiteReadings >= kSpreadReadings && (j.aimReadings == 0 || j.aimReadings >= kSpreadReadings);
}

// The judgement of the reached readings' mean against an aim whose mean and errors are known (errors of 0: an aim
// known exactly).
Judgement JudgeAgainst(const std::vector<XYZColor>& readings, const Mean& aim, double targetLuminance) {
    Judgement j;
    const Mean reached = MeanOf(readings);
    if (reached.count == 0)
        return j;
    j.luminance = reached.xyz.Y;
    if (Usable(aim.xyz)) {
        j.whiteDE00 = ChromaticityDE00(reached.xyz, aim.xyz);
        j.aimNoise = std::sqrt(NoiseSquared(aim));
        j.whiteNoise = std::sqrt(NoiseSquared(reached) + j.aimNoise * j.aimNoise);
        j.whiteReadings = int(reached.count);
        j.aimReadings = int(aim.count);
        j.whiteMissed = Enough(j) && j.whiteDE00 > kWhiteTolerance + kWhiteNoiseSpan * j.whiteNoise;
    }
    if (std::isfinite(targetLuminance) && targetLuminance > 0.0) {
        j.target = targetLuminance;
        j.luminanceMissed = std::abs(reached.xyz.Y - targetLuminance) > kLuminanceWindow * targetLuminance;
    }
    return j;
}

} // namespace

Judgement Judge(const std::vector<XYZColor>& readings, const XYZColor& aim, double targetLuminance, int aimReadings) {
    Mean known;
    known.xyz = aim;
    // An aim that was itself read (the display's own white) carries its readings' noise as well.
    if (aimReadings > 0 && Usable(aim))
        for (double XYZColor::*c : {&XYZColor::X, &XYZColor::Y, &XYZColor::Z})
            known.error.*c = lutrix::correction::ReadingSigma(aim.*c) / std::sqrt(aimReadings);
    return JudgeAgainst(readings, known, targetLuminance);
}

Judgement Judge(const std::vector<XYZColor>& readings, const std::vector<XYZColor>& aimReadings,
                double targetLuminance) {
    return JudgeAgainst(readings, MeanOf(aimReadings), targetLuminance);
}

Judgement Judge(const XYZColor& reached, const XYZColor& aim, double targetLuminance) {
    return Judge(std::vector<XYZColor>{reached}, aim, targetLuminance, 0);
}

Judgement Judge(const Lutrix& display) {
    // The check ramp's white, and every other reading taken through the top entries shown now.
    XYZColor corrected{};
    display.GetCorrectedWhite(corrected);
    std::vector<XYZColor> readings = display.WhitesReadThroughShownTops();
    // A run that loads no correction (one that measures the display's maximum white) has no target to judge.
    if (!Usable(corrected) || display.Calibration().correction[0].empty())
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
    // The native white is aimed at as the run read it on the linear LUT: the mean of its readings there, with
    // their noise.
    const double target = display.GetTargetWhiteLuminance();
    const std::vector<XYZColor> natives = display.GetTargetKelvin() == -1 && display.WhitesToMatch().empty()
                                              ? display.UncorrectedWhiteReadings()
                                              : std::vector<XYZColor>{};
    Judgement j = !natives.empty() ? Judge(readings, natives, target)
                                   : Judge(readings, aim, target, display.GetTargetKelvin() == -1 ? 1 : 0);
    // A white short of its target with a channel at full drive is as bright as the display gives it.
    if (j.luminanceMissed && j.luminance < j.target) {
        const VideoLUT shown = ShownTable(display.GetMonitorHandle());
        for (const std::vector<double>* channel : {&shown.red, &shown.green, &shown.blue})
            j.luminanceAtMost = j.luminanceAtMost || (!channel->empty() && channel->back() >= 1.0 - 1e-5);
    }
    return j;
}

bool WhiteInDoubt(const Judgement& judgement) {
    return !judgement.whiteMissed && judgement.whiteDE00 > kWhiteTolerance - kDoubtSpan * judgement.whiteNoise;
}

int64_t ConfirmWhite(Lutrix& display, const WhiteReader& read) {
    for (int round = 0; round < kConfirmRounds; ++round) {
        const Judgement j = Judge(display);
        if (!WhiteInDoubt(j))
            return 0;
        // The side that holds the judgement back: the native white where its readings are too few, or where the
        // reached white's are enough and the native white's noise is the larger share.
        const double reachedNoise2 = j.whiteNoise * j.whiteNoise - j.aimNoise * j.aimNoise;
        const bool native =
            j.aimReadings > 0 && (j.aimReadings < kSpreadReadings ||
                                  (j.whiteReadings >= kSpreadReadings && j.aimNoise * j.aimNoise > reachedNoise2));
        std::vector<XYZColor> whites;
        if (native) {
            const LutrixCalibration kept = display.Calibration();
            const VideoLUT shown = ShownTable(display.GetMonitorHandle());
            if (const int64_t status = display.SetLinear(); status != 0)
                return status;
            const int64_t status = read(whites);
            const int64_t restored = display.RestoreCorrection(kept, shown);
            if (status != 0 || restored != 0)
                return status != 0 ? status : restored;
            display.AddUncorrectedWhiteReadings(static_cast<int32_t>(whites.size()), whites.data());
        } else {
            if (const int64_t status = read(whites); status != 0)
                return status;
            display.AddCorrectedWhiteReadings(static_cast<int32_t>(whites.size()), whites.data());
        }
        if (whites.empty())
            return 0;
    }
    return 0;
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
        out << QStringLiteral("The luminance reached is %1 cd/m\u00B2, %2%3 % %4 the target of %5 cd/m\u00B2.")
                   .arg(Number(judgement.luminance, 1),
                        off < 0 && judgement.luminanceAtMost
                            ? QStringLiteral("the most this display gives at the target white, ")
                            : QString(),
                        Number(std::abs(off), 1), off < 0 ? QStringLiteral("short of") : QStringLiteral("above"),
                        Number(judgement.target, judgement.target == std::round(judgement.target) ? 0 : 1));
    }
    return out;
}

} // namespace targetreached
