/*
 * Converts colours between XYZ and CIELAB and carries them from one white to another. LabF and
 * LabG are the two directions of the CIE curve; the adaptation scales Bradford cone responses and
 * returns to XYZ through a matrix inverted once. Nothing else is kept between calls.
 */
#include "analyzer/tests/AnalysisLCMS.h"

#include <array>
#include <cmath>

namespace LCMS {

namespace {

// The bend of the curve on the f side; its cube, about 0.008856, is the same point on the t side.
constexpr double kDelta = 6.0 / 29.0;

// LabF(0) is 4/29, so black gives L = 116 * 4/29 - 16 = 0.
double LabF(double t) { return t > kDelta * kDelta * kDelta ? std::cbrt(t) : (841.0 / 108.0) * t + 4.0 / 29.0; }

// Undoes LabF, then clamps: t = 0 gives about -0.0177 and returns 0. Not-a-number fails both
// comparisons and passes through.
double LabG(double t) {
    const double g = t > kDelta ? t * t * t : (108.0 / 841.0) * (t - 4.0 / 29.0);
    return g < 0.0 ? 0.0 : g;
}

using Row = std::array<double, 3>;
constexpr std::array<Row, 3> kBradford{
    {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
Row Apply(const std::array<Row, 3>& m, const Row& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The inverse of a matrix with a non-zero determinant, by its adjugate.
std::array<Row, 3> Inverse(const std::array<Row, 3>& m) {
    std::array<Row, 3> r{};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) {
            // The cyclic indices carry the cofactor signs, and rows and columns are swapped here,
            // so r is already the adjugate.
            const size_t i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            r[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
        }
    // Has to precede the division, which overwrites r.
    const double det = m[0][0] * r[0][0] + m[0][1] * r[1][0] + m[0][2] * r[2][0];
    for (Row& row : r)
        for (double& e : row)
            e /= det;
    return r;
}

} // namespace

void cmsD50_XYZ(double& X, double& Y, double& Z) {
    X = 0.9642;
    Y = 1.0;
    Z = 0.8249;
}

void cmsLab2XYZ(double L, double a, double b, double& X, double& Y, double& Z, double Xw, double Yw, double Zw) {
    const double fy = (L + 16.0) / 116.0;
    X = Xw * LabG(fy + a / 500.0);
    Y = Yw * LabG(fy);
    Z = Zw * LabG(fy - b / 200.0);
}

void cmsXYZ2Lab(double X, double Y, double Z, double& L, double& a, double& b, double Xw, double Yw, double Zw) {
    const double fx = LabF(X / Xw);
    const double fy = LabF(Y / Yw);
    const double fz = LabF(Z / Zw);
    L = 116.0 * fy - 16.0;
    a = 500.0 * (fx - fy);
    b = 200.0 * (fy - fz);
}

void cmsAdaptToIlluminant(double X, double Y, double Z, double Xs, double Ys, double Zs, double Xd, double Yd,
                          double Zd, double& Xo, double& Yo, double& Zo) {
    const Row source = Apply(kBradford, {Xs, Ys, Zs});
    const Row destination = Apply(kBradford, {Xd, Yd, Zd});
    // Checked before the scaling, which divides by each of the three.
    if (source[0] == 0.0 || source[1] == 0.0 || source[2] == 0.0) {
        Xo = X;
        Yo = Y;
        Zo = Z;
        return;
    }
    Row cone = Apply(kBradford, {X, Y, Z});
    for (size_t i = 0; i < 3; ++i)
        cone[i] *= destination[i] / source[i];
    static const std::array<Row, 3> inverse = Inverse(kBradford);
    const Row out = Apply(inverse, cone);
    Xo = out[0];
    Yo = out[1];
    Zo = out[2];
}

} // namespace LCMS
