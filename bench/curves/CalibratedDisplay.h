#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <cstdint>
#include <functional>

namespace calibrateddisplay {

// Calibrates the program's current display (Globals::gGamma, made the gray-correction display object first) to
// gamma 2.2 and 6500 K from readings of its panel through a linear LUT, as a calibration run hands them over, and
// loads the correction. read(red, green, blue) reads a patch of those drive levels (0 to 255). 0, or the code of
// the failed correction.
int64_t Calibrate(const std::function<XYZColor(int red, int green, int blue)>& read);

} // namespace calibrateddisplay
