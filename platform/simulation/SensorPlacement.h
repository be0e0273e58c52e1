#pragma once

#include <cstdint>
#include <optional>

namespace simulation {

// Where the simulated sensor sits: on which display and at which relative position (u across, v down, 0..1 each;
// 0.5, 0.5 = centre). A placement set with Set holds for every reading until it is cleared, whatever window is
// shown; without one the sensor follows the measuring window, and readings that cannot look at windows (worker
// threads) use the placement remembered from the last one that could. Safe to use from any thread.
struct Placement {
    uint32_t displayId = 0;
    double u = 0.5;
    double v = 0.5;
};

namespace SensorPlacement {

void Set(uint32_t displayId, double u, double v);
void Set(const Placement& placement);
// The placement set with Set, if any.
std::optional<Placement> Get();
// The placement last found under the measuring window.
void Remember(const Placement& placement);
std::optional<Placement> Remembered();
// Forgets both the placement set and the one remembered.
void Clear();

} // namespace SensorPlacement

} // namespace simulation
