#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QVariant>

#include <optional>

// Readings as the worker tests carry them in their messages to the main thread.
namespace TestReadings {

// X, Y and Z as a list of three numbers.
QVariant Pack(const XYZColor& reading);
// The reading of a packed value; none unless it holds three finite numbers.
std::optional<XYZColor> Unpack(const QVariant& value);

} // namespace TestReadings
