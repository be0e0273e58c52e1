/*
 * Evaluates a target tone response, with gamma choosing between a power law, the display's own
 * response and the curves, which are rescaled to run from 0 to 1.
 */
#include "plugins/lutrix/ToneTarget.h"

#include <algorithm>
#include <cmath>

namespace lutrix::correction {

double ToneTarget::At(int channel, double v) const {
    if (gamma == -1.0) {
        if (channel >= 0 && channel < 3)
            return Curve(size_t(channel), v);
        return (Curve(0, v) + Curve(1, v) + Curve(2, v)) / 3.0;
    }
    if (gamma == 0.0)
        return own ? own->Relative(v) : v;
    return std::pow(std::clamp(v, 0.0, 1.0), gamma);
}

double ToneTarget::Curve(size_t c, double v) const {
    const std::vector<double>& points = curves[c];
    if (points.size() < 2)
        return std::pow(std::clamp(v, 0.0, 1.0), 2.2);
    std::vector<double> x, y;
    double running = -1e300;
    for (size_t i = 0; i < points.size(); ++i) {
        x.push_back(double(i) / double(points.size() - 1));
        // A later point that falls or is not finite repeats the highest before it: 0, 0.4, 0.3, 1
        // becomes 0, 0.4, 0.4, 1.
        running = std::max(running, std::isfinite(points[i]) ? points[i] : running);
        y.push_back(running);
    }
    const double low = y.front(), high = y.back();
    // A flat curve has no range to divide by, so the response is linear.
    if (!(high > low))
        return std::clamp(v, 0.0, 1.0);
    return std::clamp((MonotoneInterpolate(x, y, v) - low) / (high - low), 0.0, 1.0);
}

} // namespace lutrix::correction
