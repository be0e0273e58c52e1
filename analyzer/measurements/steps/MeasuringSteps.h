#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QColor;
class Task;
class TestHost;
class TestScreen;

// The steps the measuring tests share, on the main thread. Each Cancel they offer abandons the task's own run
// (the host restores the display, closes the test windows and shows page 0); a run already cancelled is left
// alone, so a window left over from an abandoned run never acts on a later one.
namespace MeasuringSteps {

// The place-the-sensor prompt, modal. True when the user answered OK and the test goes on. A prompt closed
// without its OK ends the run, rather than leave it waiting with the display uncorrected; false also when the run
// was cancelled meanwhile.
bool PlaceSensor(const Task& task, TestHost& host, TestScreen& screen);

// The progress window, shown at once, its Cancel abandoning the task's run; and hidden again, its Cancel let go.
void ShowProgress(const Task& task, TestHost& host, TestScreen& screen);
void HideProgress(TestScreen& screen);

// Runs a test's step on the main thread; an error escaping it first abandons the task's run (the display gets its
// correction back, the windows close, a waiting worker ends), then goes on to the program's error handling.
void AbandonOnError(const Task& task, TestHost& host, const std::function<void()>& step);

// Ends the run for a failure: the host abandons it, then the user is told why.
void Fail(TestHost& host, const QString& message);

// The colour-object measuring step: the colour goes into the patch window, which is repainted at once; the wait
// passes with the main thread's events served, so a window's Cancel is seen; then one reading. None when the
// reading fails or the task's run was cancelled before or meanwhile (the patch window is then not touched again).
std::optional<XYZColor> ReadPatch(const Task& task, TestHost& host, TestScreen& screen, const QColor& colour,
                                  int64_t waitMs);

// A wait in milliseconds as ticks of 1/60 s, at least one.
int64_t Ticks(int64_t milliseconds);

} // namespace MeasuringSteps
