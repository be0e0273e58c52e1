/*
 * Supplies small 3x3 linear algebra on arrays of rows, with vectors treated as columns on the
 * right. Product(a, b) applied to a vector therefore acts as b first and then a.
 */
#include "plugins/lutrix/Matrix3.h"

#include <cmath>

namespace lutrix {

Vec3 ToVec(const XYZColor& c) { return {c.X, c.Y, c.Z}; }

XYZColor ToXYZ(const Vec3& v) {
    XYZColor c;
    c.X = v[0];
    c.Y = v[1];
    c.Z = v[2];
    return c;
}

bool Finite(const Vec3& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

std::optional<Mat3> Inverse(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // NaN compares false with the threshold, so the finite test is what rejects it. The limit
    // guards the divisions below against a zero determinant.
    if (!std::isfinite(det) || std::abs(det) < 1e-300)
        return std::nullopt;
    Mat3 r;
    // The adjugate over the determinant: r[0][1] takes the cofactor of m[1][0], its minus sign
    // worked in by swapping the two products.
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

Vec3 Multiply(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Mat3 Product(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

} // namespace lutrix
