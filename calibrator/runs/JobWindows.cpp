#include "calibrator/runs/JobWindows.h"

#include <memory>
#include <vector>

namespace {

const std::vector<Enums::eCS> kWhiteOnly = {0, 17, 54, 10, 19, 18, 29, 33};

} // namespace

void Sorvan::InitTaskList(int64_t) { SetTaskList(kWhiteOnly); }

SorvanDialog::SorvanDialog(QWidget* parent) : MeasureDialog(std::make_unique<Sorvan>(), parent) {}
