/*
 * Turns globals::gGamma into a monitor id, 0 when it is null, and passes that id to the shared
 * placement function.
 */
#include "analyzer/app/UtilsWindowPlacement.h"

#include "analyzer/app/globals.h"
#include "plugins/lutrix/Lutrix.h"

namespace Utils {

uint32_t DisplayUnderTest() { return globals::gGamma ? globals::gGamma->GetMonitorHandle() : 0u; }

void PositionWindowOnCurrentDevice(QWidget* window, int64_t mode) {
    PositionWindowOnDevice(window, DisplayUnderTest(), mode);
}

} // namespace Utils
