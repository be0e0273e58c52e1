#pragma once

#include "common/shell/ProgramShell.h"

#include <exception>
#include <functional>

class Lutrix;

// How the analysis program ends: one quit for every way of stopping, the close that releases the display list,
// and the handler of errors no other code caught.
namespace App {

// Leaves the single-instance mutex when start-up took it, marks the program as quitting, puts back every display
// whose correction a test switched off (correction on, LUT reloaded from its profile), tells running report
// uploads to stop and asks the event loop to end with code 0. It may run more than once; an error inside is
// dropped and the quit still happens.
void DoQuit();
// The quit the user asks for (the Quit button, File > Quit, the main window's close): unsaved results are asked
// about first (Save, Discard or Go Back); false when the user went back, and the program runs on. Quit asks, then
// quits. An end that nobody may answer (an unhandled error, a signal) calls DoQuit alone, without a box.
bool MayQuit();
void Quit();
// After the event loop ended: releases the display list.
void Event_Close();

// Shows the error in the modal message box, hands it to the report sender only when there is one and the user
// agreed to share, and ends the program with DoQuit. error may be null (an error of no known type). Always true.
bool Event_UnhandledException(const std::exception* error);

// The report part of the program, once it exists: the sender of error reports and the stop of running uploads.
// Nothing is reported without a sender.
struct ErrorReport : ProgramShell::ErrorReport {
    Lutrix* display = nullptr; // the display under test, or none
};
struct ReportHooks {
    std::function<void(const ErrorReport& report)> sendErrorReport;
    std::function<void()> cleanUpThreads;
};
ReportHooks SetReportHooks(ReportHooks hooks);
// Whether a report may leave the machine: the user answered the sharing question yes ("shareInformation" reads
// false until then).
bool ErrorReportAllowed();

} // namespace App
