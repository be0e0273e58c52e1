#include "platform/framework/TickCount.h"

#include "platform/framework/Clock.h"

#include <cmath>

namespace Utils {

double TickCountD() { return framework::CurrentClock()->Ticks(); }

int32_t TickCount() {
    const double ticks = TickCountD();
    if (!std::isfinite(ticks))
        return 0;
    // Truncate toward zero, then keep the low 32 bits as a two's-complement value: after 2^31 ticks of uptime the
    // count wraps to negative numbers the way a 32-bit counter does. fmod keeps the value inside int64 first.
    const auto whole = static_cast<int64_t>(std::fmod(std::trunc(ticks), 4294967296.0));
    return static_cast<int32_t>(whole);
}

} // namespace Utils
