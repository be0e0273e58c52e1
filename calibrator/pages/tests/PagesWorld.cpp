#include "calibrator/pages/tests/PagesWorld.h"

#include "calibrator/core/Globals.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"

namespace PagesWorld {

simulation::World Quiet() {
    simulation::World world = simulation::World::BuiltIn();
    world.instrument.relativeNoise = 0;
    world.instrument.absoluteNoise = 0;
    world.instrument.readMs = 0;
    return world;
}

void Use(const simulation::World& world) {
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
}

void SetMode(int64_t mode) { Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), mode); }

} // namespace PagesWorld
