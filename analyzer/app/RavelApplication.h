#pragma once

#include "platform/framework/GuardedApplication.h"

// The analysis program's application object: an error that escapes an event handler goes to
// App::Event_UnhandledException, which shows it, puts the display under test back and ends the program.
class RavelApplication : public framework::GuardedApplication {
public:
    RavelApplication(int& argc, char** argv);
};
