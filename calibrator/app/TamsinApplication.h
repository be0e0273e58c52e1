#pragma once

#include "platform/framework/GuardedApplication.h"

// The calibration program's application object: an error that escapes an event handler goes to
// App::Event_UnhandledException, which shows it and ends the program with the LUTs put back. On request it reports
// when the main window is first shown (the start-up bench).
class TamsinApplication : public framework::GuardedApplication {
public:
    TamsinApplication(int& argc, char** argv);
};
