#pragma once

#include <cstdint>

// The placement modes of the programs' windows (common/dialogs/WindowPlacement.h places by them); callers pass them
// as the numbers below, the logic too, which places nothing itself.
namespace Utils {
namespace ePlacement {
constexpr int64_t None = 0;
constexpr int64_t Centered = 1;
constexpr int64_t UpperLeft = 2;
constexpr int64_t LowerRight = 3;
constexpr int64_t FullScreen = 4;
constexpr int64_t KeepInside = 5;
constexpr int64_t SecondaryWindow = 6;
constexpr int64_t LowerLeft = 7;
constexpr int64_t MainWindow = 8;
} // namespace ePlacement
} // namespace Utils
