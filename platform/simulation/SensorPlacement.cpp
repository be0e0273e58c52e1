/*
 * Keeps two optional sensor placements for the whole process, the one set and the one remembered,
 * under a single mutex. Writers clamp a position before storing it, and readers get copies, so no
 * reference to the shared state leaves the lock.
 */
#include "platform/simulation/SensorPlacement.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace simulation {

namespace {

std::mutex gMutex;
std::optional<Placement> gPlacement;
std::optional<Placement> gRemembered;

// Brings -3 to 0 and 1.7 to 1; NaN and both infinities go to the centre, 0.5, since std::clamp
// would pass NaN through.
double Clamp01(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.5; }

Placement Clamped(const Placement& p) { return Placement{p.displayId, Clamp01(p.u), Clamp01(p.v)}; }

} // namespace

namespace SensorPlacement {

void Set(uint32_t displayId, double u, double v) { Set(Placement{displayId, u, v}); }

void Set(const Placement& placement) {
    std::lock_guard<std::mutex> lock(gMutex);
    gPlacement = Clamped(placement);
}

void Remember(const Placement& placement) {
    std::lock_guard<std::mutex> lock(gMutex);
    gRemembered = Clamped(placement);
}

std::optional<Placement> Remembered() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gRemembered;
}

std::optional<Placement> Get() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gPlacement;
}

void Clear() {
    std::lock_guard<std::mutex> lock(gMutex);
    gPlacement.reset();
    gRemembered.reset();
}

} // namespace SensorPlacement

} // namespace simulation
