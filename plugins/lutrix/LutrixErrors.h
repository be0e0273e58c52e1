#pragma once

#include <cstdint>

// Result codes of the display-correction plug-in. 0 is success. The codes stay clear of 1 and 2 (the measuring
// windows' "done" and "cancelled"), of the colour engine's 747 and 767 and of the tag reader's 112233 and 332211.
namespace lutrix {

constexpr int64_t kSuccess = 0;
constexpr int64_t kErrorNoDisplay = 5101; // the display is no longer active or has no video LUT
constexpr int64_t kErrorLoadLUT = 5102;   // the system refused the video LUT
constexpr int64_t kErrorBadVcgt = 5103;   // the profile's calibration table cannot be used; the LUT is kept
constexpr int64_t kErrorNoProfile = 5104; // the display has no profile assigned
constexpr int64_t kErrorNoObject = 5105;  // an operation was given no display object or display list

} // namespace lutrix
