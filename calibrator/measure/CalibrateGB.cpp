/*
 * Joins a common prefix to one of two tails, chosen by VediRezGB() while the run mode is ignored.
 */
#include "calibrator/measure/CalibrateGB.h"

#include "calibrator/measure/RecipeLists.h"

namespace {

const std::vector<Enums::eCS> kPrefix = {0, 17, 54, 56, 7, 33};
const std::vector<Enums::eCS> kFull = {10, 19, 21, 98,  104, 26,  27, 28, 112, 25, 109, 58,
                                       19, 84, 77, 110, 102, 111, 21, 25, 67,  18, 29,  33};
// Differs from kFull in four codes: 22, 23, 24 replace 26, 27, 28, and 103 replaces 102.
const std::vector<Enums::eCS> kFast = {10, 19, 21, 98,  104, 22,  23, 24, 112, 25, 109, 58,
                                       19, 84, 77, 110, 103, 111, 21, 25, 67,  18, 29,  33};

} // namespace

void CalibrateGB::InitTaskList(int64_t /*runMode*/) {
    const bool full = VediRezGB();
    SetTaskList(RecipeLists::Compose(kPrefix, full ? kFull : kFast));
}
