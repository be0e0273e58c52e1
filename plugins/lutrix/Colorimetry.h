#pragma once

#include "plugins/lutrix/Matrix3.h"

#include <optional>

// The colour science of the correction and the profiles: the whites of light sources and chromatic adaptation.
// Whites are XYZ with Y = 1.
namespace lutrix::colorimetry {

// A black-body (Planckian) radiator at that temperature (CIE 1931 observer); taken at 1000 K .. 100000 K.
Vec3 BlackBodyWhite(double kelvin);
// The first and last temperatures of the CIE daylight series.
constexpr double kDaylightMinKelvin = 4000.0;
constexpr double kDaylightMaxKelvin = 25000.0;
// The correlated temperature of the daylight white Dn: n * 100 K on the current scale of the second radiation
// constant (D65 is 6504 K).
constexpr double DaylightKelvin(double n) { return n * 100.0 * 1.4388 / 1.438; }
// The CIE daylight (D-series) white at that correlated temperature. The series is defined from kDaylightMinKelvin
// to kDaylightMaxKelvin only: any other temperature, or no number, has no daylight white.
std::optional<Vec3> DaylightWhite(double kelvin);
// The matrix that takes colours seen under the white from to the white to by scaling X, Y and Z.
Mat3 XYZScaling(const Vec3& from, const Vec3& to);
// The same by the Bradford cone response.
Mat3 BradfordAdaptation(const Vec3& from, const Vec3& to);

} // namespace lutrix::colorimetry
