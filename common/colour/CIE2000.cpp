/*
 * Computes a colour difference in one pass and without state. The a values of both colours are
 * stretched by a factor from their mean chroma, and chroma and hue are then read from the
 * stretched values. Each difference is divided by a weight taken at the mean of the pair. Angles
 * stay in degrees until they enter sin or cos.
 */
#include "common/colour/CIE2000.h"

#include <cmath>
#include <numbers>

namespace CIE2000 {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double k25To7 = 6103515625.0;

double Pow7(double v) {
    const double v2 = v * v;
    return v2 * v2 * v2 * v;
}

// Hue angle in degrees 0..360; 0 for a neutral colour.
double Hue(double a, double b) {
    if (a == 0.0 && b == 0.0)
        return 0.0;
    const double h = std::atan2(b, a) * kDegrees;
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

double DeltaE2000(double L1, double a1, double b1, double L2, double a2, double b2) {
    const double C1 = std::hypot(a1, b1);
    const double C2 = std::hypot(a2, b2);
    const double Cmean7 = Pow7((C1 + C2) / 2.0);
    // G runs from 0.5 for neutral colours down towards 0 for strong chroma; a mean chroma of 25
    // gives 0.5 * (1 - sqrt(0.5)), about 0.146.
    const double G = 0.5 * (1.0 - std::sqrt(Cmean7 / (Cmean7 + k25To7)));
    const double a1p = (1.0 + G) * a1;
    const double a2p = (1.0 + G) * a2;
    const double C1p = std::hypot(a1p, b1);
    const double C2p = std::hypot(a2p, b2);
    const double h1p = Hue(a1p, b1);
    const double h2p = Hue(a2p, b2);

    const double dLp = L2 - L1;
    const double dCp = C2p - C1p;
    const double chromaProduct = C1p * C2p;
    double dhp = 0.0;
    if (chromaProduct != 0.0) {
        dhp = h2p - h1p;
        // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20.
        if (dhp > 180.0)
            dhp -= 360.0;
        else if (dhp < -180.0)
            dhp += 360.0;
    }
    const double dHp = 2.0 * std::sqrt(chromaProduct) * std::sin(dhp / 2.0 * kRadians);

    const double Lmean = (L1 + L2) / 2.0;
    const double Cmeanp = (C1p + C2p) / 2.0;
    // A neutral colour has hue 0, so with one in the pair the plain sum is already the other hue
    // and must not be halved. Otherwise the mean lies on the short arc: 300 and 20 sum to 320 and
    // give 340, not 160.
    double hmean = h1p + h2p;
    if (chromaProduct != 0.0) {
        if (std::abs(h1p - h2p) <= 180.0)
            hmean /= 2.0;
        else if (hmean < 360.0)
            hmean = (hmean + 360.0) / 2.0;
        else
            hmean = (hmean - 360.0) / 2.0;
    }

    const double T = 1.0 - 0.17 * std::cos((hmean - 30.0) * kRadians) + 0.24 * std::cos(2.0 * hmean * kRadians) +
                     0.32 * std::cos((3.0 * hmean + 6.0) * kRadians) - 0.20 * std::cos((4.0 * hmean - 63.0) * kRadians);
    const double dTheta = 30.0 * std::exp(-std::pow((hmean - 275.0) / 25.0, 2.0));
    const double Cmeanp7 = Pow7(Cmeanp);
    const double RC = 2.0 * std::sqrt(Cmeanp7 / (Cmeanp7 + k25To7));
    const double Lm50 = (Lmean - 50.0) * (Lmean - 50.0);
    const double SL = 1.0 + 0.015 * Lm50 / std::sqrt(20.0 + Lm50);
    const double SC = 1.0 + 0.045 * Cmeanp;
    const double SH = 1.0 + 0.015 * Cmeanp * T;
    const double RT = -std::sin(2.0 * dTheta * kRadians) * RC;

    const double tL = dLp / SL;
    const double tC = dCp / SC;
    const double tH = dHp / SH;
    // dTheta is at most 30 and RC at most 2, so RT stays above -1.74 and the sum under the root
    // cannot turn negative.
    return std::sqrt(tL * tL + tC * tC + tH * tH + RT * tC * tH);
}

} // namespace CIE2000
