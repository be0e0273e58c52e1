#pragma once

#include "calibrator/measure/CoreSample.h"

#include <vector>

// Helpers of the calibration recipes' step lists.
namespace RecipeLists {

// A prefix list followed by a second list whose first code takes the place of the prefix's end marker 33; the
// result ends after the second list's 33 and never holds more than 128 codes.
std::vector<Enums::eCS> Compose(const std::vector<Enums::eCS>& prefix, const std::vector<Enums::eCS>& rest);

// The list with the white's refinement (step 68) right after the first code after; the list as it is when it has
// none.
std::vector<Enums::eCS> WithWhiteRefinement(std::vector<Enums::eCS> list, Enums::eCS after);

} // namespace RecipeLists
