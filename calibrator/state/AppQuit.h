#pragma once

#include "common/shell/ProgramShell.h"
#include "common/shell/UnhandledError.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

// How the calibration program ends: one quit for every way of stopping, the close that releases the global
// objects, the handler of errors no other code caught, and the classification of an error by its class.
namespace App {

// Runs once (later calls return at once): leaves the single-instance mutex when start-up holds it, marks the
// program as quitting, puts every display's LUT back through LoadAllLUTs while the display list exists, then asks
// the event loop to end with code 0. An error inside is dropped and the quit still happens.
void DoQuit();
// After the event loop ended: forgets the main window, stops a monitor-list download still running, releases the
// global objects and drops the navigation palette. An error inside skips the rest and is dropped.
void Event_Close();
// What Event_Close closes of the windows (the navigation palette): the window side sets it (UseProgramWindows);
// nothing while none is set.
void SetCloseWindows(std::function<void()> close);

// The text the unhandled-error box shows (common/shell/UnhandledError.h).
using UnhandledError::UnhandledExceptionText;
// Shows the error in the modal message box, hands it to the report hook only when the user agreed to share and
// has passed the first-run questions, and ends the program with DoQuit. error may be null (an error of no known
// type). Always true.
bool Event_UnhandledException(const std::exception* error);

// The report sender of the usage-sharing part of the program, once it exists; nothing is reported without one.
using ErrorReport = ProgramShell::ErrorReport;
using ErrorReportHook = std::function<void(const ErrorReport& report)>;
ErrorReportHook SetErrorReportHook(ErrorReportHook hook);
// Whether a report may leave the machine: sharing agreed to and the first-run questions answered.
bool ErrorReportAllowed();

// The number and name of the error's class (1 IllegalCastException ... 20 EndException, 21 UnknownException for
// any other); true only for the end-of-program signal.
bool GetExceptionData(const std::exception* error, int64_t& number, QString& name);

} // namespace App
