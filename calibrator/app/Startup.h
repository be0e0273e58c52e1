#pragma once

#include <QString>

#include <memory>

class LutrixTracker;
class Lutrix;
class Probex;

// What start-up builds of the program's platform side: the display list, the current display and the sensor.
struct PlatformGlobals {
    std::shared_ptr<LutrixTracker> gammaTracker;
    std::shared_ptr<Lutrix> gamma;
    std::shared_ptr<Probex> sensor;
};

// Loads the simulated world when simulation mode is on, builds the display list and the sensor object.
// Returns false with the message the user must see when the program cannot go on (a bad world file, no display).
bool StartPlatform(PlatformGlobals& globals, QString& error);

// Puts every display's LUT back from its profile, as at quit.
void StopPlatform(PlatformGlobals& globals);
