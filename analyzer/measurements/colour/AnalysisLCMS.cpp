/*
 * Converts colours between XYZ, CIELAB and xyY and adapts them from one white to another. Both Lab
 * directions scale by the caller's white and rely on a matching pair of curve functions built from
 * the constants below. Adaptation passes the Bradford matrix to a general cone-space routine, then
 * applies the resulting 3 x 3 matrix to the colour. No state is kept between calls.
 */
#include "analyzer/measurements/colour/AnalysisLCMS.h"

#include <cmath>

namespace ColorSpaces {

void cmsD65_XYZ(XYZColor& colour) {
    colour.X = 0.95047;
    colour.Y = 1.0;
    colour.Z = 1.08883;
}

} // namespace ColorSpaces

namespace LCMS {

namespace {

// The exact CIE fractions, evaluated in double precision.
constexpr double kLimit = 216.0 / 24389.0;   // (6/29)^3
constexpr double kSlope = 841.0 / 108.0;     // 1 / (3 (6/29)^2)
constexpr double kOffset = 4.0 / 29.0;       // 16/116
// Follows from the linear branch at kLimit: 841/108 * 216/24389 = 2/29, plus 4/29 gives 6/29. The
// constants depend on each other, so changing one alone opens a gap between the branches.
constexpr double kInverseLimit = 6.0 / 29.0; // the Lab function at kLimit
constexpr double kInverseSlope = 108.0 / 841.0;

MAT3 Bradford() {
    MAT3 m;
    VEC3init(m.v[0], 0.8951, 0.2664, -0.1614);
    VEC3init(m.v[1], -0.7502, 1.7135, 0.0367);
    VEC3init(m.v[2], 0.0389, -0.0685, 1.0296);
    return m;
}

} // namespace

void cmsD50_XYZ(double& X, double& Y, double& Z) {
    X = 0.9642;
    Y = 1.0;
    Z = 0.8249;
}

void cmsCIEXYZinit(cmsCIEXYZ& record, double X, double Y, double Z) {
    record.X = X;
    record.Y = Y;
    record.Z = Z;
}

double cmsf(double t) { return t <= kLimit ? kSlope * t + kOffset : std::cbrt(t); }

// Not-a-number fails the comparison, so it takes the cube and is passed on instead of becoming 0.
double cmsf_1(double t) {
    if (t <= kInverseLimit) {
        const double linear = kInverseSlope * (t - kOffset);
        return linear <= 0.0 ? 0.0 : linear;
    }
    return t * t * t;
}

void cmsXYZ2Lab(double X, double Y, double Z, double& L, double& a, double& b, double Xw, double Yw, double Zw) {
    const double fx = cmsf(X / Xw);
    const double fy = cmsf(Y / Yw);
    const double fz = cmsf(Z / Zw);
    L = 116.0 * fy - 16.0;
    a = 500.0 * (fx - fy);
    b = 200.0 * (fy - fz);
}

void cmsLab2XYZ(double L, double a, double b, double& X, double& Y, double& Z, double Xw, double Yw, double Zw) {
    const double fy = (L + 16.0) / 116.0;
    // 0.002 and 0.005 are 1/500 and 1/200, undoing the factors that cmsXYZ2Lab puts on a and b.
    X = cmsf_1(fy + 0.002 * a) * Xw;
    Y = cmsf_1(fy) * Yw;
    Z = cmsf_1(fy - 0.005 * b) * Zw;
}

void cmsXYZ2xyY(cmsCIExyY& destination, const cmsCIEXYZ& source) {
    const double sum = (source.X + source.Y) + source.Z;
    destination.x = source.X / sum;
    destination.y = source.Y / sum;
    destination.Y = source.Y;
}

void ComputeChromaticAdaptation(MAT3& result, double Xs, double Ys, double Zs, double Xd, double Yd, double Zd,
                                MAT3 cone) {
    MAT3 inverse;
    MAT3inverse(cone, inverse);
    VEC3 source, destination, coneSource, coneDestination;
    VEC3init(source, Xs, Ys, Zs);
    VEC3init(destination, Xd, Yd, Zd);
    MAT3eval(coneSource, cone, source);
    MAT3eval(coneDestination, cone, destination);
    MAT3 scale;
    VEC3init(scale.v[0], coneDestination.n[0] / coneSource.n[0], 0.0, 0.0);
    VEC3init(scale.v[1], 0.0, coneDestination.n[1] / coneSource.n[1], 0.0);
    VEC3init(scale.v[2], 0.0, 0.0, coneDestination.n[2] / coneSource.n[2]);
    MAT3 scaled;
    // Built from right to left: a colour goes into cone space first, is scaled there, and the
    // inverse brings it back to XYZ.
    MAT3per(scaled, scale, cone);
    MAT3per(result, inverse, scaled);
}

void cmsAdaptationMatrix(MAT3& result, double Xs, double Ys, double Zs, double Xd, double Yd, double Zd) {
    ComputeChromaticAdaptation(result, Xs, Ys, Zs, Xd, Yd, Zd, Bradford());
}

void cmsAdaptToIlluminant(double X, double Y, double Z, double Xs, double Ys, double Zs, double Xd, double Yd,
                          double Zd, double& Xo, double& Yo, double& Zo) {
    VEC3 source, cone;
    VEC3init(source, Xs, Ys, Zs);
    MAT3eval(cone, Bradford(), source);
    // Tested before the matrix is built, because each of these responses is a divisor there.
    if (cone.n[0] == 0.0 || cone.n[1] == 0.0 || cone.n[2] == 0.0) {
        Xo = X;
        Yo = Y;
        Zo = Z;
        return;
    }
    MAT3 matrix;
    cmsAdaptationMatrix(matrix, Xs, Ys, Zs, Xd, Yd, Zd);
    VEC3 colour, adapted;
    VEC3init(colour, X, Y, Z);
    MAT3eval(adapted, matrix, colour);
    Xo = adapted.n[0];
    Yo = adapted.n[1];
    Zo = adapted.n[2];
}

double ROWCOL(const MAT3& a, const MAT3& b, int i, int j) {
    return a.v[i].n[0] * b.v[0].n[j] + a.v[i].n[1] * b.v[1].n[j] + a.v[i].n[2] * b.v[2].n[j];
}

// The operands are taken by value, so writing r cannot change an element that is still to be read.
void MAT3per(MAT3& r, MAT3 a, MAT3 b) {
    VEC3 rows[3];
    for (int i = 0; i < 3; ++i)
        VEC3init(rows[i], ROWCOL(a, b, i, 0), ROWCOL(a, b, i, 1), ROWCOL(a, b, i, 2));
    for (int i = 0; i < 3; ++i)
        r.v[i] = rows[i];
}

} // namespace LCMS
