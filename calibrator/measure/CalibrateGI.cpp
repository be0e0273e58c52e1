/*
 * Hands the run one of two fixed task lists by display type; the lists match except that the
 * projector list has an extra 21 before the 25 that precedes 67.
 */
#include "calibrator/measure/CalibrateGI.h"

#include "calibrator/state/Globals.h"
#include "plugins/lutrix/Lutrix.h"

namespace {

const std::vector<Enums::eCS> kListA = {0,  17,  54, 56, 7,  10,  19, 21, 98, 104, 22, 23,
                                        24, 112, 25, 57, 99, 111, 25, 67, 18, 29,  33};
const std::vector<Enums::eCS> kListB = {0,  17,  54, 56, 7,  10,  19, 21, 98, 104, 22, 23,
                                        24, 112, 25, 57, 99, 111, 21, 25, 67, 18,  29, 33};

} // namespace

void CalibrateGI::InitTaskList(int64_t /*runMode*/) {
    SetTaskList(RunDisplay().GetMonitorType() == lutrix::MonitorType::Projector ? kListB : kListA);
}
