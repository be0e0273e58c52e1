/*
 * Judges a calibrated display by reading grays through a callback and comparing them with ideal
 * neutrals in CIEDE2000. Check reads white and black first, since each later gamma needs both and
 * the gray errors are taken against the measured white. Neutral gives each reading a reference at
 * its own luminance, so the colour errors leave brightness errors to the luminance and gamma
 * figures.
 */
#include "bench/CalibrationCheck.h"

#include <algorithm>
#include <cmath>

namespace calibrationcheck {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Lab {
    double L, a, b;
};

Lab ToLab(const XYZColor& c, const XYZColor& white) {
    // CIELAB's cube root is replaced by a straight line for very dark ratios, where its slope
    // would grow without bound.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(c.X / white.X), fy = f(c.Y / white.Y), fz = f(c.Z / white.Z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE00(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cm = (c1 + c2) / 2.0;
    // Stretches a for colours near neutral: at zero chroma g is 0.5 and a grows by half, while at
    // high chroma g falls towards 0.
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0)
            return 0.0;
        const double h = std::atan2(b, a) * 180.0 / kPi;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = cp2 - cp1;
    double dh = 0.0;
    // Hue has no meaning when either chroma is 0, so the difference stays 0. Otherwise it takes
    // the short way round: from 350 to 10 degrees gives -340, corrected to 20.
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(dh / 2.0 * kPi / 180.0);
    const double lm = (p.L + q.L) / 2.0, cpm = (cp1 + cp2) / 2.0;
    double hm = h1 + h2;
    // The mean hue also lies on the short arc: 350 and 10 degrees average to 0, not 180. With a
    // zero chroma the plain sum stands, as the formula lays down.
    if (cp1 * cp2 != 0.0) {
        if (std::abs(h1 - h2) > 180.0)
            hm = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
        else
            hm = (h1 + h2) / 2.0;
    }
    const double rad = kPi / 180.0;
    const double t = 1.0 - 0.17 * std::cos((hm - 30.0) * rad) + 0.24 * std::cos(2.0 * hm * rad) +
                     0.32 * std::cos((3.0 * hm + 6.0) * rad) - 0.20 * std::cos((4.0 * hm - 63.0) * rad);
    const double dTheta = 30.0 * std::exp(-std::pow((hm - 275.0) / 25.0, 2));
    const double rc = 2.0 * std::sqrt(std::pow(cpm, 7) / (std::pow(cpm, 7) + std::pow(25.0, 7)));
    const double sl = 1.0 + 0.015 * (lm - 50.0) * (lm - 50.0) / std::sqrt(20.0 + (lm - 50.0) * (lm - 50.0));
    const double sc = 1.0 + 0.045 * cpm, sh = 1.0 + 0.015 * cpm * t;
    const double rt = -std::sin(2.0 * dTheta * rad) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

} // namespace

// Halves round away from zero: step 2 is 25.5 and becomes level 26, step 20 is 255.
int StepLevel(int k) { return int(std::lround(255.0 * k / double(kSteps))); }

// Scales X and Z by the same factor as Y, which keeps the chromaticity; target.Y must not be 0.
XYZColor Neutral(const XYZColor& target, double Y) { return {target.X / target.Y * Y, Y, target.Z / target.Y * Y}; }

double DeltaE00(const XYZColor& colour1, const XYZColor& colour2, const XYZColor& white) {
    return DeltaE00(ToLab(colour1, white), ToLab(colour2, white));
}

Figures Check(const std::function<XYZColor(int level)>& readGray, const XYZColor& targetWhite, double targetGamma,
              double targetLuminance,
              const std::function<void(double drive, double gamma, double grayDE00)>& eachLevel) {
    Figures figures;
    const XYZColor white = readGray(255);
    const XYZColor black = readGray(0);
    // Both the reference and the Lab white have the reading's own luminance, so only a
    // chromaticity error counts here.
    figures.whiteDE00 = DeltaE00(white, Neutral(targetWhite, white.Y), Neutral(targetWhite, white.Y));
    if (targetLuminance > 0.0)
        figures.lumErrPct = (white.Y - targetLuminance) / targetLuminance * 100.0;
    const XYZColor gray5 = readGray(int(std::lround(255.0 * 0.05)));
    figures.gray5DE00 = DeltaE00(gray5, Neutral(targetWhite, gray5.Y), white);
    int checked = 0;
    for (int k = kFirstStep; k <= kSteps; ++k) {
        const int level = StepLevel(k);
        const double drive = level / 255.0;
        // The last step reuses the white already read, so the gray and the white it is judged
        // against are the same reading.
        const XYZColor gray = level == 255 ? white : readGray(level);
        const double relative = (gray.Y - black.Y) / (white.Y - black.Y);
        // At level 255 log(drive) is 0, and a gray no brighter than black has no usable logarithm.
        // Both cases report the target gamma to eachLevel.
        const double gamma = relative > 0.0 && level < 255 ? std::log(relative) / std::log(drive) : targetGamma;
        // A gray that does not rise above black counts as an error of 99, so the substituted
        // target gamma cannot hide it.
        if (k <= kLastGammaStep)
            figures.gammaErr = std::max(figures.gammaErr, relative > 0.0 ? std::abs(gamma - targetGamma) : 99.0);
        const double grayDE = DeltaE00(gray, Neutral(targetWhite, gray.Y), white);
        figures.grayDE00Max = std::max(figures.grayDE00Max, grayDE);
        figures.grayDE00Mean += grayDE;
        ++checked;
        if (eachLevel)
            eachLevel(drive, gamma, grayDE);
    }
    figures.grayDE00Mean /= checked;
    return figures;
}

} // namespace calibrationcheck
