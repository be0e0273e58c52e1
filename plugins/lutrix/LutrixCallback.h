#pragma once

#include "plugins/lutrix/RB_Access.h"

#include <QString>

#include <cstdint>
#include <memory>

// The callback object registered with the display-correction plug-in and the plug-in's way of reporting its own
// errors through it. The analysis program registers none, so every report must also work without one.
namespace lutrix {

// Registers the callback object (an empty pointer removes it).
void SetCallbackObject(std::shared_ptr<RB_Access> object);
// The registered object, empty when there is none.
std::shared_ptr<RB_Access> CallbackObject();

// Shows the program's error dialog with the text textId through the callback object: code and place as the
// dialog shows them, number written after the place. Silent (a log line only) when no object is registered or when
// called off the main thread, where the program's dialogs cannot run.
void ReportStrError(int64_t textId, int64_t code, const QString& place, int64_t number = 0);

} // namespace lutrix
