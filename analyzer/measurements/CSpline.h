#pragma once

#include "common/colour/Spline.h"

// The tone curve of the analysis program: the shared Spline with point setting by x and y and a gamma fit.
class CSpline : public Spline {
public:
    // Sets both members of the point; an index outside the points raises framework::OutOfBoundsException.
    virtual void SetXY(int64_t index, double x, double y);
    // Fits y = x^gamma to the interior points (0 < x < 1): every interior point proposes ln y / ln x, and the
    // proposal with the smallest sum of squared residuals over all interior points wins (a perfect fit, sum 0,
    // included; on equal sums the lowest index). gamma gets the winner and residual 100 times its sum; both are 0
    // when no interior point gives a finite proposal.
    virtual void GetSplineGamma(double& gamma, double& residual) const;
};
