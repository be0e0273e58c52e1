#include "platform/framework/TickCount.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

#include <time.h>

namespace Utils {

namespace {

std::mutex gSourceMutex;
std::shared_ptr<const std::function<double()>> gSource; // guarded by gSourceMutex
std::atomic<bool> gHasSource{false};

double SteadyTicks() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 60.0 + static_cast<double>(ts.tv_nsec) * 60.0 / 1e9;
}

} // namespace

double TickCountD() {
    if (gHasSource.load(std::memory_order_acquire)) {
        std::shared_ptr<const std::function<double()>> source;
        {
            std::lock_guard lock(gSourceMutex);
            source = gSource;
        }
        if (source)
            return (*source)();
    }
    return SteadyTicks();
}

int32_t TickCount() {
    const double ticks = TickCountD();
    if (!std::isfinite(ticks))
        return 0;
    // Truncate toward zero, then keep the low 32 bits as a two's-complement value: after 2^31 ticks of uptime the
    // count wraps to negative numbers the way a 32-bit counter does. fmod keeps the value inside int64 first.
    const auto whole = static_cast<int64_t>(std::fmod(std::trunc(ticks), 4294967296.0));
    return static_cast<int32_t>(whole);
}

void SetTickSource(std::function<double()> source) {
    std::lock_guard lock(gSourceMutex);
    if (source) {
        gSource = std::make_shared<const std::function<double()>>(std::move(source));
        gHasSource.store(true, std::memory_order_release);
    } else {
        gSource.reset();
        gHasSource.store(false, std::memory_order_release);
    }
}

} // namespace Utils
