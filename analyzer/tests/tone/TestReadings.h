#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QString>
#include <QVariant>

#include <optional>

// Readings as the worker tests carry them in their messages to the main thread, and the message that ends a test
// whose sensor gave no reading.
namespace TestReadings {

// X, Y and Z as a list of three numbers.
QVariant Pack(const XYZColor& reading);
// The reading of a packed value; none unless it holds three finite numbers.
std::optional<XYZColor> Unpack(const QVariant& value);

QString ReadingFailed();

} // namespace TestReadings
