/*
 * Builds the application object and hooks in the start-up trace before any window can show.
 */
#include "calibrator/app/TamsinApplication.h"

#include "calibrator/app/StartupTrace.h"
#include "calibrator/state/AppQuit.h"

TamsinApplication::TamsinApplication(int& argc, char** argv)
    : framework::GuardedApplication(argc, argv, &App::Event_UnhandledException) {
    StartupTrace::InstallIfAsked(this);
}
