// Simulation world files: the reader on the bytes and on the file, then the virtual displays made from the world
// read, as simulation mode makes them at start-up.
#include "fuzz/FuzzWorld.h"

#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzworld::Bytes(data, size);
    try {
        simulation::World::FromFile(fuzzworld::ScratchFile(QStringLiteral("world.json"), bytes));
    } catch (const simulation::WorldError&) {
    }
    try {
        simulation::World world = simulation::World::FromJson(bytes, QStringLiteral("world.json"));
        for (size_t i = 0; i < world.panels.size() && i < 8; ++i) {
            const simulation::Panel& panel = world.panels[i];
            panel.Edid();
            panel.Emit(1.0, 1.0, 1.0);
            panel.Emit(0.5, 0.25, 0.0, 0.0, 1.0);
        }
        world.room.Reading();
        world.AddNoise({1.0, 1.0, 1.0});
        simulation::World::SetCurrent(std::move(world));
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        for (const display::ActiveDisplay& active : display::DisplayServices::ActiveDisplays())
            display::DisplayServices::GammaTableCapacity(active.id);
    } catch (const simulation::WorldError&) {
    }
    fuzzworld::TakeMessages();
    return 0;
}
