#pragma once

#include "calibrator/measure/CoreSample.h"

#include <vector>

// Helpers of the calibration recipes' step lists.
namespace RecipeLists {

// A prefix list followed by a second list whose first code takes the place of the prefix's end marker 33; the
// result ends after the second list's 33 and never holds more than 128 codes.
std::vector<Enums::eCS> Compose(const std::vector<Enums::eCS>& prefix, const std::vector<Enums::eCS>& rest);

} // namespace RecipeLists
