#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <array>
#include <optional>

// 3x3 matrices and 3-vectors of the engine's colour computations.
namespace lutrix {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>; // rows

Vec3 ToVec(const XYZColor& c);
XYZColor ToXYZ(const Vec3& v);
// True when every component is a finite number.
bool Finite(const Vec3& v);
// nullopt for a singular or non-finite matrix.
std::optional<Mat3> Inverse(const Mat3& m);
Vec3 Multiply(const Mat3& m, const Vec3& v);
// The matrix product a b.
Mat3 Product(const Mat3& a, const Mat3& b);

} // namespace lutrix
