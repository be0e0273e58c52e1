#pragma once

#include "platform/display/DisplayServices.h"

#include <vector>

namespace simulation {
class World;
}

namespace display {

// Id of the virtual display of the first simulated panel; panel i has kFirstVirtualDisplayId + i.
constexpr uint32_t kFirstVirtualDisplayId = 0x56440001;

// One virtual display per panel of a simulated world, its video LUT held in memory (the identity at the start).
class VirtualBackend : public Backend {
public:
    explicit VirtualBackend(const simulation::World& world);

    QString Name() const override;
    std::vector<ActiveDisplay> ActiveDisplays() override;
    uint32_t GammaTableCapacity(uint32_t id) override;
    int32_t GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                               uint32_t& sampleCount) override;
    int32_t SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                               const float* blue) override;
    // The panel's output depth when its world file says the display reports it.
    std::optional<int> OutputBits(uint32_t id) override;
    QString MachineModel() override;

private:
    struct Screen {
        ActiveDisplay display;
        std::optional<int> outputBits;
        std::vector<float> red, green, blue;
    };
    Screen* Lookup(uint32_t id);

    std::vector<Screen> mScreens;
};

} // namespace display
