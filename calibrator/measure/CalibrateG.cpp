/*
 * Chooses between two fixed step lists by run mode; each is built on its first call and kept until
 * exit, so returned references stay valid.
 */
#include "calibrator/measure/CalibrateG.h"

const std::vector<Enums::eCS>& CalibrateG::StandardList() {
    // A code may repeat, as 21 and 25 do here, so don't remove duplicates.
    static const std::vector<Enums::eCS> list = {0,  17,  54, 56, 7,   10, 19, 21, 98, 104, 22, 23,
                                                 24, 112, 25, 57, 111, 21, 25, 67, 18, 29,  33};
    return list;
}

const std::vector<Enums::eCS>& CalibrateG::WhitePointList() {
    static const std::vector<Enums::eCS> list = {0,  17,  54, 56, 7,  10, 19, 21, 20, 98, 22, 23,
                                                 24, 112, 95, 58, 19, 84, 77, 67, 18, 29, 33};
    return list;
}

void CalibrateG::InitTaskList(int64_t runMode) {
    SetTaskList(runMode == kRunModeWhitePointOnly ? WhitePointList() : StandardList());
}
