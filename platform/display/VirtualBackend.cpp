/*
 * Simulates displays in memory. The constructor turns each panel of the world into a screen with
 * its own description and three equally long ramps, and the world is not consulted again. Later
 * calls find a screen by id through Lookup and then read or replace its ramps, so a table that was
 * set is what the next read returns for as long as the backend lives.
 */
#include "platform/display/VirtualBackend.h"

#include "platform/display/Edid.h"
#include "platform/display/TransferTable.h"
#include "platform/simulation/World.h"

#include <algorithm>

namespace display {

VirtualBackend::VirtualBackend(const simulation::World& world) {
    for (size_t i = 0; i < world.panels.size(); ++i) {
        const simulation::Panel& panel = world.panels[i];
        Screen screen;
        ActiveDisplay& d = screen.display;
        d.id = kFirstVirtualDisplayId + static_cast<uint32_t>(i);
        d.vendorNumber = Edid::PackVendor(panel.vendor);
        d.productNumber = panel.productCode;
        d.serialNumber = panel.serialNumber;
        d.productName = panel.productName;
        d.outputName = panel.connector;
        // Falls back from the panel's name to its product name and then to a number counted from
        // 1, so the name is never empty.
        d.screenName = !panel.name.isEmpty() ? panel.name : panel.productName;
        if (d.screenName.isEmpty())
            d.screenName = QStringLiteral("Virtual Display %1").arg(i + 1);
        d.edid = panel.Edid();
        // Needs d.edid filled in first. Panels without a uuid of their own whose EDID bytes are
        // equal get the same key here.
        d.uuid = !panel.uuid.isEmpty() ? panel.uuid : Edid::UuidFromBytes(d.edid);
        d.bounds = panel.bounds;
        d.depth = panel.depth;
        d.builtIn = panel.builtIn;
        d.simulationPanel = static_cast<int>(i);
        // Otherwise outputBits stays nullopt, which callers see as an unknown depth.
        if (panel.outputBitsKnown)
            screen.outputBits = panel.outputBits;
        // A negative size becomes 0 before the cast, which would otherwise make it enormous. Size
        // 0 leaves the ramps empty: the display is listed, but reading or setting its table fails.
        const uint32_t size = static_cast<uint32_t>(std::max(panel.gammaTableSize, 0));
        screen.red = screen.green = screen.blue = TransferTable::Identity(size);
        mScreens.push_back(std::move(screen));
    }
}

QString VirtualBackend::Name() const { return QStringLiteral("Virtual"); }

std::vector<ActiveDisplay> VirtualBackend::ActiveDisplays() {
    std::vector<ActiveDisplay> displays;
    displays.reserve(mScreens.size());
    for (const Screen& screen : mScreens)
        displays.push_back(screen.display);
    return displays;
}

VirtualBackend::Screen* VirtualBackend::Lookup(uint32_t id) {
    const auto it =
        std::find_if(mScreens.begin(), mScreens.end(), [id](const Screen& s) { return s.display.id == id; });
    // The pointer stays valid because mScreens grows only in the constructor.
    return it == mScreens.end() ? nullptr : &*it;
}

uint32_t VirtualBackend::GammaTableCapacity(uint32_t id) {
    const Screen* screen = Lookup(id);
    return screen ? static_cast<uint32_t>(screen->red.size()) : 0;
}

int32_t VirtualBackend::GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                                           uint32_t& sampleCount) {
    sampleCount = 0;
    if (!red || !green || !blue)
        return kErrorIllegalArgument;
    const Screen* screen = Lookup(id);
    if (!screen)
        return kErrorNoDisplay;
    if (screen->red.empty())
        return kErrorFailure;
    // A short buffer gets the first entries, not a resampled ramp: with capacity 256 and a ramp of
    // 1024, entries 0 to 255 are copied.
    const uint32_t filled = std::min(capacity, static_cast<uint32_t>(screen->red.size()));
    std::copy_n(screen->red.begin(), filled, red);
    std::copy_n(screen->green.begin(), filled, green);
    std::copy_n(screen->blue.begin(), filled, blue);
    sampleCount = filled;
    return kSuccess;
}

int32_t VirtualBackend::SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                                           const float* blue) {
    if (!red || !green || !blue)
        return kErrorIllegalArgument;
    Screen* screen = Lookup(id);
    if (!screen)
        return kErrorNoDisplay;
    if (screen->red.empty())
        return kErrorFailure;
    // Only a full table is accepted, so the three ramps keep their equal length and red.size() can
    // speak for all of them.
    if (size != screen->red.size())
        return kErrorIllegalArgument;
    screen->red.assign(red, red + size);
    screen->green.assign(green, green + size);
    screen->blue.assign(blue, blue + size);
    return kSuccess;
}

std::optional<int> VirtualBackend::OutputBits(uint32_t id) {
    const Screen* screen = Lookup(id);
    return screen ? screen->outputBits : std::nullopt;
}

QString VirtualBackend::MachineModel() { return QStringLiteral("Simulated"); }

std::unique_ptr<Backend> MakeVirtualBackend() { return std::make_unique<VirtualBackend>(simulation::World::Current()); }

} // namespace display
