#pragma once

#include "calibrator/core/WizardIds.h"

#include <cstdint>

namespace Enums {

// The button a page's OnButtonClick is asked about.
namespace ButtonClickType {
constexpr int64_t Next = 0;
constexpr int64_t Back = 1;
constexpr int64_t Help = 2;
constexpr int64_t Action = 3;
} // namespace ButtonClickType

} // namespace Enums
