/*
 * Stands in when there is no display to reach, answering each display query with an empty or
 * failing result and keeping no state.
 */
#include "platform/display/NoBackend.h"

#include "platform/display/MachineModel.h"

namespace display {

QString NoBackend::Name() const { return QStringLiteral("None"); }

std::vector<ActiveDisplay> NoBackend::ActiveDisplays() { return {}; }

uint32_t NoBackend::GammaTableCapacity(uint32_t) { return 0; }

int32_t NoBackend::GetTransferByTable(uint32_t, uint32_t, float*, float*, float*, uint32_t& sampleCount) {
    // Set even on failure, so a caller never reads a stale count.
    sampleCount = 0;
    return kErrorNoDisplay;
}

int32_t NoBackend::SetTransferByTable(uint32_t, uint32_t, const float*, const float*, const float*) {
    return kErrorNoDisplay;
}

// The model comes from a firmware file, so it needs no display.
QString NoBackend::MachineModel() { return ReadMachineModel(); }

std::unique_ptr<Backend> MakeNoBackend() { return std::make_unique<NoBackend>(); }

} // namespace display
