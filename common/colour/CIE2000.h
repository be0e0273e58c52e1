#pragma once

// The CIEDE2000 colour difference (CIE 142-2001, ISO/CIE 11664-6) with the parametric factors kL = kC = kH = 1.
namespace CIE2000 {

// Delta E00 between L1, a1, b1 and L2, a2, b2; symmetric in the two colours. Not-a-number inputs pass through as
// not-a-number.
double DeltaE2000(double L1, double a1, double b1, double L2, double a2, double b2);

} // namespace CIE2000
