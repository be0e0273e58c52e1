#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <cstdint>
#include <optional>

class QColor;
class Task;
class TestHost;

// The measuring step of the tests that read on the main thread: the colour goes into the patch window, which is
// repainted at once; the wait passes with the main thread's events served, so a window's Cancel is seen; then one
// reading. None when the reading fails or the task's run was cancelled meanwhile (the patch window is then not
// touched again).
namespace PatchReading {

std::optional<XYZColor> Take(const Task& task, TestHost& host, const QColor& colour, int64_t waitMs);

// A wait in milliseconds as ticks of 1/60 s, at least one.
int64_t Ticks(int64_t milliseconds);

} // namespace PatchReading
