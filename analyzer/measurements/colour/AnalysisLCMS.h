#pragma once

#include "common/colour/LCMS.h"
#include "plugins/lutrix/XYZColor.h"

// The analysis program's own CIELAB, xyY and chromatic-adaptation routines, with the exact CIE fractions for the
// Lab function (216/24389, 841/108, 4/29, 6/29, 108/841); the shared colour science keeps its shortened constants
// apart from these. The matrix types and arithmetic are common/colour's LCMS. Plain functions on values; outputs
// are reference parameters; nothing is checked, so a zero white or sum gives infinities or not-a-number.
namespace ColorSpaces {

// CIE illuminant D65, 2 degree observer, relative: 0.95047, 1.0, 1.08883.
void cmsD65_XYZ(XYZColor& colour);

} // namespace ColorSpaces

namespace LCMS {

// The D50 white of the profile connection space: 0.9642, 1.0, 0.8249.
void cmsD50_XYZ(double& X, double& Y, double& Z);
void cmsCIEXYZinit(cmsCIEXYZ& record, double X, double Y, double Z);

// The Lab function: linear up to and including 216/24389, the cube root above; and its inverse, linear up to and
// including 6/29 and 0 where the linear part is not above 0 (so no component comes out negative).
double cmsf(double t);
double cmsf_1(double t);

// CIE 1976: L, a, b of X, Y, Z against the white, and back.
void cmsXYZ2Lab(double X, double Y, double Z, double& L, double& a, double& b, double Xw, double Yw, double Zw);
void cmsLab2XYZ(double L, double a, double b, double& X, double& Y, double& Z, double Xw, double Yw, double Zw);
// x = X / (X + Y + Z), y likewise, Y copied.
void cmsXYZ2xyY(cmsCIExyY& destination, const cmsCIEXYZ& source);

// The von Kries adaptation from the source white to the destination white in the cone space of the matrix:
// inverse(cone) * diag(cone * destination / cone * source) * cone. A singular cone matrix is not detected.
void ComputeChromaticAdaptation(MAT3& result, double Xs, double Ys, double Zs, double Xd, double Yd, double Zd,
                                MAT3 cone);
// The linearised Bradford adaptation matrix between the two whites.
void cmsAdaptationMatrix(MAT3& result, double Xs, double Ys, double Zs, double Xd, double Yd, double Zd);
// The colour adapted from the source white to the destination white with that matrix. A source white with a zero
// cone response would give a matrix of infinities: the colour is then left as it is.
void cmsAdaptToIlluminant(double X, double Y, double Z, double Xs, double Ys, double Zs, double Xd, double Yd,
                          double Zd, double& Xo, double& Yo, double& Zo);

// Element (i, j) of a * b, summed left to right; and the whole product, which r may alias.
double ROWCOL(const MAT3& a, const MAT3& b, int i, int j);
void MAT3per(MAT3& r, MAT3 a, MAT3 b);

} // namespace LCMS
