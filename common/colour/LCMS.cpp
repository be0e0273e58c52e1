/*
 * Does the small matrix arithmetic that leads to a device's RGB-to-XYZ matrix.
 * cmsBuildRGB2XYZtransferMatrix puts the primaries into a matrix, has MAT3inverse invert it,
 * applies the inverse to the white with MAT3eval and scales the primaries by the outcome. Results
 * go out through reference arguments. A matrix that cannot be used is reported by a false return,
 * a bad index by an exception.
 */
#include "common/colour/LCMS.h"

#include "platform/framework/RuntimeException.h"

#include <cfloat>
#include <cmath>

namespace LCMS {

namespace {

[[noreturn]] void ThrowIndex(int64_t i) {
    throw framework::OutOfBoundsException(QStringLiteral("index %1 outside 0..2").arg(i));
}

// Largest row sum of absolute values.
double NormInf(const MAT3& m) {
    double norm = 0.0;
    for (int i = 0; i < 3; ++i)
        norm = std::fmax(norm, std::fabs(m.v[i].n[0]) + std::fabs(m.v[i].n[1]) + std::fabs(m.v[i].n[2]));
    return norm;
}

bool AllFinite(const MAT3& m) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!std::isfinite(m.v[i].n[j]))
                return false;
        }
    }
    return true;
}

} // namespace

template <typename T> T& Array3<T>::operator[](int64_t i) {
    if (i < 0 || i > 2)
        ThrowIndex(i);
    return e[i];
}

template <typename T> const T& Array3<T>::operator[](int64_t i) const {
    if (i < 0 || i > 2)
        ThrowIndex(i);
    return e[i];
}

// The operators are defined in this source file, so a further element type needs its own line here
// to link.
template struct Array3<double>;
template struct Array3<VEC3>;

void VEC3init(VEC3& r, double e0, double e1, double e2) {
    r.n[0] = e0;
    r.n[1] = e1;
    r.n[2] = e2;
}

void VEC3divK(VEC3& r, VEC3 v, double d) {
    const double k = 1.0 / d;
    for (int i = 0; i < 3; ++i)
        r.n[i] = v.n[i] * k;
}

void VEC3perK(VEC3& r, const VEC3& v, double d) {
    for (int i = 0; i < 3; ++i)
        r.n[i] = v.n[i] * d;
}

void VEC3minus(VEC3& r, const VEC3& a, const VEC3& b) {
    for (int i = 0; i < 3; ++i)
        r.n[i] = a.n[i] - b.n[i];
}

void VEC3swap(VEC3& a, VEC3& b) {
    const VEC3 t = a;
    a = b;
    b = t;
}

void MAT3identity(MAT3& m) {
    VEC3init(m.v[0], 1.0, 0.0, 0.0);
    VEC3init(m.v[1], 0.0, 1.0, 0.0);
    VEC3init(m.v[2], 0.0, 0.0, 1.0);
}

// The copies of m and v let r be the same vector as v; otherwise the first row's result would feed
// the next row.
void MAT3eval(VEC3& r, MAT3 m, VEC3 v) {
    for (int k = 0; k < 3; ++k)
        r.n[k] = (m.v[k].n[0] * v.n[0] + m.v[k].n[1] * v.n[1]) + m.v[k].n[2] * v.n[2];
}

bool MAT3inverse(MAT3 a, MAT3& b) {
    // Taken first, because the elimination overwrites a, which is a copy of the caller's matrix.
    const double normA = NormInf(a);
    MAT3identity(b);
    for (int j = 0; j < 3; ++j) {
        // The largest entry from the diagonal down becomes the pivot, which limits rounding errors
        // and brings in a non-zero entry when the diagonal holds 0.
        int pivot = j;
        for (int i = j + 1; i < 3; ++i) {
            if (std::fabs(a.v[i].n[j]) > std::fabs(a.v[pivot].n[j]))
                pivot = i;
        }
        VEC3swap(a.v[pivot], a.v[j]);
        VEC3swap(b.v[pivot], b.v[j]);
        if (a.v[j].n[j] == 0.0)
            return false;
        const double p = a.v[j].n[j];
        VEC3divK(b.v[j], b.v[j], p);
        VEC3divK(a.v[j], a.v[j], p);
        for (int i = 0; i < 3; ++i) {
            if (i == j)
                continue;
            // Saved before the row changes, as both matrices need the same factor: the steps that
            // turn a into the identity turn b into the inverse.
            const double factor = a.v[i].n[j];
            VEC3 t;
            VEC3perK(t, b.v[j], factor);
            VEC3minus(b.v[i], b.v[i], t);
            VEC3perK(t, a.v[j], factor);
            VEC3minus(a.v[i], a.v[i], t);
        }
    }
    // A matrix that is singular in exact arithmetic usually leaves a rounding residue instead of an exact zero
    // pivot; its "inverse" then has no correct digit. Refuse it as singular to working precision.
    if (!AllFinite(b) || !std::isfinite(normA))
        return false;
    // The product of the norms is the condition number. For diag(1, 1, 1e-17) it is 1e17, times
    // 2.2e-16 about 22, so the matrix is refused although no pivot was 0.
    return normA * NormInf(b) * DBL_EPSILON < 1.0;
}

void cmsxyY2XYZ(cmsCIEXYZ& r, cmsCIExyY s) {
    r.X = (s.x / s.y) * s.Y;
    r.Y = s.Y;
    r.Z = (((1.0 - s.x) - s.y) / s.y) * s.Y;
}

void cms_sRGB_Primaries(cmsCIExyYTRIPLE& p) {
    p.Red = {0.64, 0.33, 0.212656};
    p.Green = {0.30, 0.60, 0.715158};
    p.Blue = {0.15, 0.06, 0.072186};
}

void cms_sRGB_White(cmsCIExyY& w) { w = {0.313, 0.329, 1.0}; }

bool cmsBuildRGB2XYZtransferMatrix(MAT3& r, cmsCIExyY white, cmsCIExyYTRIPLE primaries) {
    const double xR = primaries.Red.x, yR = primaries.Red.y;
    const double xG = primaries.Green.x, yG = primaries.Green.y;
    const double xB = primaries.Blue.x, yB = primaries.Blue.y;
    const double zR = (1.0 - xR) - yR, zG = (1.0 - xG) - yG, zB = (1.0 - xB) - yB;

    MAT3 P;
    VEC3init(P.v[0], xR, xG, xB);
    VEC3init(P.v[1], yR, yG, yB);
    VEC3init(P.v[2], zR, zG, zB);
    MAT3 inverse;
    if (!MAT3inverse(P, inverse))
        return false;

    // The white at Y = 1, whatever white.Y holds. k says how much of each primary adds up to it,
    // so the middle row of the result sums to 1 apart from rounding.
    VEC3 w;
    VEC3init(w, white.x / white.y, 1.0, ((1.0 - white.x) - white.y) / white.y);
    VEC3 k;
    MAT3eval(k, inverse, w);

    MAT3 result;
    VEC3init(result.v[0], k.n[0] * xR, k.n[1] * xG, k.n[2] * xB);
    VEC3init(result.v[1], k.n[0] * yR, k.n[1] * yG, k.n[2] * yB);
    VEC3init(result.v[2], k.n[0] * zR, k.n[1] * zG, k.n[2] * zB);
    // A white with y = 0 has put non-finite values into w and is caught here; r is written after
    // this test and so stays untouched on failure.
    if (!AllFinite(result))
        return false;
    r = result;
    return true;
}

} // namespace LCMS
