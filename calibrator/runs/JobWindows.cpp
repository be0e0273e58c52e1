#include "calibrator/runs/JobWindows.h"

#include <memory>
#include <vector>

namespace {

// Black, white, primaries and the gray ramp (16 or 8 levels by the target), the corrected readings handed over.
const std::vector<Enums::eCS> kCorrectedReadings = {0, 17, 54, 111, 10, 19, 21, 22, 23, 24, 25, 67, 18, 29, 33};

} // namespace

void Profile::InitTaskList(int64_t) { SetTaskList(kCorrectedReadings); }

void Validate::InitTaskList(int64_t) { SetTaskList(kCorrectedReadings); }

ProfileDialog::ProfileDialog(QWidget* parent) : MeasureDialog(std::make_unique<Profile>(), parent) {}

ValidateDialog::ValidateDialog(QWidget* parent) : MeasureDialog(std::make_unique<Validate>(), parent) {}
