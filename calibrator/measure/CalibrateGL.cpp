#include "calibrator/measure/CalibrateGL.h"

#include "calibrator/measure/RecipeLists.h"
#include "calibrator/state/Globals.h"
#include "plugins/lutrix/Lutrix.h"

namespace {

// The black is read again (21) right before the ramps that the correction is computed from: the luminance phases
// move the display's controls, and with them its black.
// Tube displays: black phase, white phase.
const std::vector<Enums::eCS> kList1 = {0,   17, 54, 56, 7,   10, 19,  21,  98,  50,  51, 21, 20,  19, 22, 23, 24,
                                        112, 95, 58, 19, 84,  77, 105, 92,  17,  89,  90, 82, 106, 52, 53, 84, 78,
                                        74,  21, 25, 57, 107, 7,  19,  104, 108, 111, 21, 25, 67,  18, 29, 33};
// Projectors: brightness-adjust phase, no maximum-output phase.
const std::vector<Enums::eCS> kList2 = {0,   17, 54,  56, 7,  10,  19,  21,  98, 20, 22, 23, 24,
                                        112, 95, 58,  19, 84, 77,  84,  101, 83, 84, 78, 74, 21,
                                        25,  57, 107, 7,  19, 104, 108, 111, 25, 67, 18, 29, 33};
// Every other display: maximum-output phase when due, brightness-adjust phase.
const std::vector<Enums::eCS> kList3 = {0,  17, 54, 56,  7,  10, 19,  21,  98,  20,  22, 23,  24, 112, 95, 58,
                                        19, 84, 77, 105, 92, 17, 89,  90,  82,  106, 84, 101, 83, 84,  78, 74,
                                        21, 25, 57, 107, 7,  19, 104, 108, 111, 25,  67, 18,  29, 33};

} // namespace

void CalibrateGL::InitTaskList(int64_t runMode) {
    const bool full = VediRez();
    const lutrix::MonitorType type = RunDisplay().GetMonitorType();
    const std::vector<Enums::eCS>& list = type == lutrix::MonitorType::CRT         ? kList1
                                          : type == lutrix::MonitorType::Projector ? kList2
                                                                                   : kList3;
    CopyTaskList(runMode == kRunModeMatching ? RecipeLists::WithWhiteRefinement(list, kDownloadCorrection) : list,
                 full);
}
