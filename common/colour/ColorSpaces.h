#pragma once

#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <cstdint>
#include <optional>
#include <vector>

// The colour arithmetic of the system: conversions between the colour forms of Types, correlated colour
// temperature, foot-lamberts, the built-in white references, colour differences, the primaries of four standard
// RGB colour spaces and the gamut coverage of a display. Plain functions without state that never talk to the user:
// a value that cannot be computed is an empty answer, and the caller decides what to say.
namespace ColorSpaces {

// ---- Conversions and white references ----

// Divides the colour in place by X + Y + Z (a sum of 0 is taken as 1, so black stays 0, 0, 0).
void XYZNormalize(XYZColor& colour);
// Chromaticity x, y (a sum of 0 is taken as 1) and the luminance Y unchanged.
Types::xyYColor XYZ2xyY(const XYZColor& colour);
// XYZ of a chromaticity and luminance; a y of 0 is divided as 1 (X = x * Y, Y = 0, Z = (1 - x) * Y).
XYZColor xyY2XYZ(Types::xyYColor colour);
// CIE 1976 u', v' of a chromaticity. A zero denominator (no physical colour has one) gives 0, 0.
Types::uvColor xy2uv(Types::xyColor colour);
// CIE 1976 u', v' of tristimulus values (denominator X + 15Y + 3Z). Black (a zero denominator) gives 0, 0.
Types::uvColor XYZ2uv(XYZColor colour);
// CIELAB of a colour against a white. The white is rescaled to Y = 100 and the colour read on that scale, so only
// the white's chromaticity matters. Zero white components are divided as 1.
Types::LabColor XYZ2Lab(const XYZColor& colour, const XYZColor& white);
// CIELAB of a chromaticity and luminance against a white; a y of 0 is divided as 1 with the luminance kept.
Types::LabColor xyY2Lab(Types::xyYColor colour, const XYZColor& white);
// The CIELAB companding function: the cube root above 0.008856, 7.787 t + 16/116 otherwise.
double f(double t);
// CIELUV of a colour against a white, on the same scales as XYZ2Lab; black gives 0, 0, 0.
Types::LuvColor XYZ2Luv(const XYZColor& colour, const XYZColor& white);
// Luminance in foot-lamberts of a luminance Y in cd/m2.
double XYZ2FootLamberts(const XYZColor& colour);
// Correlated colour temperature in kelvin (truncated) of the colour's chromaticity. Black (X + Y + Z = 0) has no
// temperature and answers 0, as does a chromaticity for which the approximation gives no finite value.
int64_t XYZ2Kelvin(const XYZColor& colour);
// The D50 white of the profile connection space: 0.9642, 1.0, 0.8249.
void cmsD50_XYZ(XYZColor& colour);
// The chromaticity x, y, 1 - x - y of the daylight white Dn (number 65 for D65). No answer for a number whose
// temperature lies outside the daylight series (D40 .. D249).
std::optional<XYZColor> DValueToXYZ(int64_t number);

// ---- Colour differences ----

// CIE 1976 colour difference (Delta E*ab) of two colours given as x, y, Y against the white Xw, Yw, Zw.
double CalculateDeltaE(double x1, double y1, double Y1, double x2, double y2, double Y2, double Xw, double Yw,
                       double Zw);
// The same for structures; a difference that is not a finite number (a colour or white with a component that is
// not) gives no answer.
std::optional<double> CalculateDeltaE(Types::xyYColor colour1, Types::xyYColor colour2, const XYZColor& white);
// Delta E*ab between the chromaticity of the colour and the chromaticity of the white of the colour's own
// correlated colour temperature (Kelvin2XYZ), both against the white. Independent of the colour's and the white's
// luminance. A colour without a temperature (black) answers 0.
double CalculateDeltaAB(const XYZColor& colour, const XYZColor& white);

// ---- Standard colour spaces and gamut coverage ----

// The standard colour spaces of PercentOfColorspace.
enum class Standard { AdobeRGB, SRGB, NTSC, P3 };

// Write the primaries red, green, blue into elements 0, 1, 2 (the array keeps its size; fewer than three elements
// raise framework::OutOfBoundsException and write nothing).
void GetColorspaceAdobeRGB_xyY(std::vector<Types::xyYColor>& primaries);
void GetColorspaceSRGB_xyY(std::vector<Types::xyYColor>& primaries);
void GetColorspaceNTSC_xyY(std::vector<Types::xyYColor>& primaries);
void GetColorspaceP3_xyY(std::vector<Types::xyYColor>& primaries);
// The same primaries as CIE 1976 u', v'.
void GetColorspaceAdobeRGB_uv(std::vector<Types::uvColor>& primaries);
void GetColorspaceSRGB_uv(std::vector<Types::uvColor>& primaries);
void GetColorspaceNTSC_uv(std::vector<Types::uvColor>& primaries);
void GetColorspaceP3_uv(std::vector<Types::uvColor>& primaries);

// The share in whole percent (0..100) of the standard colour space's triangle that lies inside the triangle of the
// display's measured primaries, counted on a 0.001 grid of the CIE 1976 u'v' diagram. A display with a standard's
// primaries covers 100 % of it, in whichever order of corners. No answer for a value outside the enumeration, a
// primary with no finite chromaticity, or primaries whose triangle has no area (never read: all black).
std::optional<int64_t> PercentOfColorspace(Standard space, XYZColor red, XYZColor green, XYZColor blue);
// The same on the CIE 1931 xy diagram.
std::optional<int64_t> PercentOfColorspace_xy(Standard space, XYZColor red, XYZColor green, XYZColor blue);

} // namespace ColorSpaces
