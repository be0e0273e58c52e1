#pragma once

#include <QString>

// The calibration program's start-up and close, in their fixed order: the start-up log, the folders beside the
// program, the maintenance window when the Control key is held, the simulated world (simulation mode), the
// preference stores, the welcome page, the global objects and the program mode.
// Returns false with the text to report when the program cannot go on (a bad world file, no display); what the
// user had to see has been shown then.
bool StartUp(QString& error);

// At close: puts every display's LUT back from its profile, then releases the global objects.
void ShutDown();
