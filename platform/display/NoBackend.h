#pragma once

#include "platform/display/DisplayServices.h"

namespace display {

// The backend of a system without displays we can reach: the list is empty and every table operation fails.
class NoBackend : public Backend {
public:
    QString Name() const override;
    std::vector<ActiveDisplay> ActiveDisplays() override;
    uint32_t GammaTableCapacity(uint32_t id) override;
    int32_t GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                               uint32_t& sampleCount) override;
    int32_t SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                               const float* blue) override;
    QString MachineModel() override;
};

} // namespace display
