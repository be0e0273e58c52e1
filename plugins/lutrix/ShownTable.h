#pragma once

#include "plugins/lutrix/VideoLUT.h"

#include <cstdint>

// The table the display shows now, as the display system reads it back at the display's own size; empty when the
// display has no table or it cannot be read whole.
VideoLUT ShownTable(uint32_t displayId);
