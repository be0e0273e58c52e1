#pragma once

#include "common/icc/ICCSupport.h"

// The module name under which the preset menus call the tag-signature function.
namespace ICCSupportMac {
using ICCSupport::GetTagSig;
} // namespace ICCSupportMac
