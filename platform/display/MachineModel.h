#pragma once

#include <QString>

namespace display {

// The machine's model name as the firmware reports it (trimmed), "" when the file cannot be read.
QString ReadMachineModel(const QString& path = QStringLiteral("/sys/class/dmi/id/product_name"));

} // namespace display
