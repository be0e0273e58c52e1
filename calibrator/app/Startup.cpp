#include "calibrator/app/Startup.h"

#include "platform/simulation/World.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

bool StartPlatform(PlatformGlobals& globals, QString& error) {
    if (simulation::World::Enabled()) {
        try {
            simulation::World::Current();
        } catch (const simulation::WorldError& e) {
            error = QString::fromUtf8(e.what());
            return false;
        }
    }
    if (!globals.gammaTracker)
        globals.gammaTracker = std::make_shared<LutrixTracker>();
    globals.gammaTracker->Initialize(0);
    globals.gamma = globals.gammaTracker->GetCurrentGammaObject();
    if (!globals.gamma) {
        error = QStringLiteral("No monitors found -- exiting application");
        return false;
    }
    // Creating the sensor object does not touch the device.
    globals.sensor = std::make_shared<CTamsin>();
    return true;
}

void StopPlatform(PlatformGlobals& globals) {
    if (globals.gammaTracker)
        LoadAllLUTs(globals.gammaTracker);
    globals.sensor.reset();
    globals.gamma.reset();
    globals.gammaTracker.reset();
}
