#pragma once

// The analysis program's CIELAB and chromatic-adaptation routines, with the constants of its own colour module
// (the matrix arithmetic and the RGB-to-XYZ matrix are the shared ones of common/colour's LCMS). Plain functions
// on values; outputs are reference parameters. Not-a-number inputs pass through.
namespace LCMS {

// The D50 white: 0.9642, 1.0, 0.8249.
void cmsD50_XYZ(double& X, double& Y, double& Z);
// CIE 1976 inverse: XYZ of L, a, b against the white; a negative component comes out as 0.
void cmsLab2XYZ(double L, double a, double b, double& X, double& Y, double& Z, double Xw, double Yw, double Zw);
// CIE 1976: L, a, b of X, Y, Z against the white.
void cmsXYZ2Lab(double X, double Y, double Z, double& L, double& a, double& b, double Xw, double Yw, double Zw);
// Bradford adaptation of a colour from the source white to the destination white (the source white itself comes
// out as the destination white). A white whose cone responses include a zero leaves the colour unchanged.
void cmsAdaptToIlluminant(double X, double Y, double Z, double Xs, double Ys, double Zs, double Xd, double Yd,
                          double Zd, double& Xo, double& Yo, double& Zo);

} // namespace LCMS
