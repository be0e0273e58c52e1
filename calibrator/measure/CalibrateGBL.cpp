#include "calibrator/measure/CalibrateGBL.h"

#include "calibrator/measure/RecipeLists.h"
#include "calibrator/state/Globals.h"
#include "plugins/lutrix/Lutrix.h"

namespace {

// The black is read again (21) right before the ramps that the correction is computed from: the luminance phases
// move the display's controls, and with them its black.
// Tube displays: black and white phases.
const std::vector<Enums::eCS> kPrefix1 = {0,  17, 54, 56, 7,  10,  19, 21, 98, 50, 51,
                                          20, 19, 22, 23, 24, 112, 58, 19, 52, 53, 33};
// Every other display: white-point loop, brightness-adjust phase, white-point-and-luminance loop.
const std::vector<Enums::eCS> kPrefix2 = {0,   17, 54, 56, 7,  10, 19,  21, 98, 20, 22, 23, 24,
                                          112, 58, 19, 84, 77, 84, 101, 83, 84, 78, 74, 33};
const std::vector<Enums::eCS> kFull = {7, 21, 26, 27, 28, 25, 102, 111, 21, 25, 67, 107, 7, 19, 104, 108, 18, 29, 33};
const std::vector<Enums::eCS> kFast = {7, 21, 25, 103, 111, 21, 25, 67, 107, 7, 19, 104, 108, 18, 29, 33};

} // namespace

void CalibrateGBL::InitTaskList(int64_t /*runMode*/) {
    const bool full = VediRezGB();
    const std::vector<Enums::eCS>& prefix =
        RunDisplay().GetMonitorType() == lutrix::MonitorType::CRT ? kPrefix1 : kPrefix2;
    // The white is refined after the download: always in the matching track, in a run of one display where the
    // correction's white wants readings (the step reads nothing otherwise).
    SetTaskList(RecipeLists::WithWhiteRefinement(RecipeLists::Compose(prefix, full ? kFull : kFast),
                                                 full ? kDownloadGB : kDownloadGBFast));
}
