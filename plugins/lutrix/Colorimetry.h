#pragma once

#include "plugins/lutrix/Matrix3.h"

#include <cstdint>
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
// The whole temperature (kelvin, cut toward zero) whose black-body colour lies nearest the chromaticity of colour,
// by the usual polynomial in the CIE 1960 coordinates; 0 for black and where the polynomial leaves the integers.
int64_t CorrelatedKelvin(const Vec3& colour);
// The D50 white, Y = 1.
constexpr Vec3 kD50{0.9642, 1.0, 0.8249};
// CIELAB of a colour against a white (rescaled to a luminance of 100; a white component of 0 is taken as 1):
// L*, a*, b*.
Vec3 Lab(const Vec3& colour, const Vec3& white);
// L* of a luminance ratio (the white 1), and the CIELAB function of a component's ratio.
double Lightness(double ratio);
double LabF(double t);
// How far two chromaticities lie apart: both colours made X + Y + Z = 1 and compared in CIELAB against white (the
// CIE 1976 difference).
double ChromaticityDistance(const Vec3& a, const Vec3& b, const Vec3& white);
// How far the chromaticity of colour lies from the black-body colour of its own correlated temperature
// (ChromaticityDistance); 0 where the colour has no temperature.
double TemperatureDistance(const Vec3& colour, const Vec3& white);
// The matrix that takes colours seen under the white from to the white to by scaling X, Y and Z.
Mat3 XYZScaling(const Vec3& from, const Vec3& to);
// The same by the Bradford cone response.
Mat3 BradfordAdaptation(const Vec3& from, const Vec3& to);

} // namespace lutrix::colorimetry
