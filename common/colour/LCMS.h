#pragma once

#include <cstdint>

// 3x3 matrix and three-component vector arithmetic on small value structures, xyY to XYZ, the sRGB primaries and
// white, and the matrix that turns linear RGB of a device with given primaries and white into CIE XYZ
// (XYZ = M * RGB; RGB 1, 1, 1 gives the white at Y = 1). Plain functions on values. The names follow the colour
// engine's conventions but live in this namespace, apart from Little CMS's own.
namespace LCMS {

// Three values indexed 0..2; any other index raises framework::OutOfBoundsException. Zero when created.
template <typename T> struct Array3 {
    T e[3] = {};
    T& operator[](int64_t i);
    const T& operator[](int64_t i) const;
};

// A column vector: components n(0), n(1), n(2).
struct VEC3 {
    Array3<double> n;
};

// A matrix of three rows; element (i, j) is v(i).n(j). Matrices multiply column vectors from the left.
struct MAT3 {
    Array3<VEC3> v;
};

struct cmsCIEXYZ {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// Chromaticity x, y and the luminance Y (1.0 for a white point).
struct cmsCIExyY {
    double x = 0.0;
    double y = 0.0;
    double Y = 0.0;
};

// The three primaries of a device.
struct cmsCIExyYTRIPLE {
    cmsCIExyY Red;
    cmsCIExyY Green;
    cmsCIExyY Blue;
};

// r = (e0, e1, e2).
void VEC3init(VEC3& r, double e0, double e1, double e2);
// r(i) = v(i) * (1 / d).
void VEC3divK(VEC3& r, VEC3 v, double d);
// r(i) = v(i) * d; r may be v.
void VEC3perK(VEC3& r, const VEC3& v, double d);
// r(i) = a(i) - b(i); r may be a or b.
void VEC3minus(VEC3& r, const VEC3& a, const VEC3& b);
// Exchanges a and b.
void VEC3swap(VEC3& a, VEC3& b);
// m = identity.
void MAT3identity(MAT3& m);
// r = m * v.
void MAT3eval(VEC3& r, MAT3 m, VEC3 v);
// b = inverse of a (Gauss-Jordan elimination with partial pivoting). False when a is singular: a pivot of exactly
// 0 (b then holds the identity transformed by the steps done so far), or a matrix singular to working precision
// (reciprocal condition number below the double epsilon) or with entries that are not finite; on False, b is no
// inverse and is to be discarded.
bool MAT3inverse(MAT3 a, MAT3& b);
// r = s as XYZ: X = x / y * Y, Y, Z = (1 - x - y) / y * Y. A y of 0 gives infinite or not-a-number values.
void cmsxyY2XYZ(cmsCIEXYZ& r, cmsCIExyY s);
// The sRGB primaries (Y of each is its share of the white).
void cms_sRGB_Primaries(cmsCIExyYTRIPLE& p);
// The sRGB white as this system uses it: 0.313, 0.329, 1.0.
void cms_sRGB_White(cmsCIExyY& w);
// r = the RGB-to-XYZ matrix of the primaries relative to the white (no chromatic adaptation). False, with r
// untouched, when the primaries' matrix cannot be inverted or the result is not finite (a white with y = 0).
bool cmsBuildRGB2XYZtransferMatrix(MAT3& r, cmsCIExyY white, cmsCIExyYTRIPLE primaries);

} // namespace LCMS
