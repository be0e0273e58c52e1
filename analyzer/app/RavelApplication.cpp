/*
 * Hands App::Event_UnhandledException to the guarded base class as its error handler.
 */
#include "analyzer/app/RavelApplication.h"

#include "analyzer/app/AppQuit.h"

RavelApplication::RavelApplication(int& argc, char** argv)
    : framework::GuardedApplication(argc, argv, &App::Event_UnhandledException) {}
