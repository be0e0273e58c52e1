#pragma once

#include "plugins/lutrix/CorrectionMath.h"

#include <array>
#include <optional>
#include <vector>

namespace lutrix::correction {

// The target tone response, relative 0..1 above black, of a channel (3 = the common one of a neutral gray): a
// power law, the tone curves of a curve target (gamma -1), or the display's own gray response (gamma 0).
struct ToneTarget {
    double gamma = 2.2;
    std::array<std::vector<double>, 3> curves; // gamma -1
    std::optional<Response> own;               // gamma 0

    double At(int channel, double v) const;
    // The curve of channel c, made rising and relative to its ends.
    double Curve(size_t c, double v) const;
};

} // namespace lutrix::correction
