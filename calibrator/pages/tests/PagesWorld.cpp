/*
 * Sets up the simulated world and reads back the video tables and profile gamma that tests
 * compare. LUTOf and ProfileVcgtOf return the same flat layout of floats, so their results can be
 * compared entry by entry.
 */
#include "calibrator/pages/tests/PagesWorld.h"

#include "calibrator/state/Globals.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "plugins/lutrix/Lutrix.h"

namespace PagesWorld {

simulation::World Quiet() { return simulation::World::ForTests(); }

void Use(const simulation::World& world) {
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
}

void SetMode(int64_t mode) { Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), mode); }

std::vector<float> CurrentLUT() { return LUTOf(Globals::gGamma->GetMonitorHandle()); }

std::vector<float> LUTOf(uint32_t id) {
    const uint32_t size = display::DisplayServices::GammaTableCapacity(id);
    // The tables start as zeros, so an entry the display system does not fill reads as 0.
    std::vector<float> r(size), g(size), b(size);
    uint32_t filled = 0;
    display::DisplayServices::GetTransferByTable(id, size, r.data(), g.data(), b.data(), filled);
    // With a capacity of 256 the result has 768 entries: green starts at 256 and blue at 512.
    r.insert(r.end(), g.begin(), g.end());
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

std::vector<float> ProfileVcgtOf(uint32_t id) {
    const QString path = colormgmt::AssignedProfilePath(id);
    colormgmt::VideoCardGamma vcgt;
    // The empty path is tested first, so no file is read for a display without a profile.
    if (path.isEmpty() || colormgmt::ReadVcgtFromFile(path, vcgt) != colormgmt::VcgtStatus::Ok)
        return {};
    std::vector<float> all;
    for (const std::vector<double>* channel : {&vcgt.red, &vcgt.green, &vcgt.blue})
        for (double v : *channel)
            all.push_back(static_cast<float>(v));
    return all;
}

} // namespace PagesWorld
