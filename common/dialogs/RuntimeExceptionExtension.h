#pragma once

#include "platform/framework/RuntimeException.h"

#include <QStringList>

namespace RuntimeExceptionExtension {

// The call stack the error carries, innermost frame first, one readable line per frame: "Sub", the function's
// name and its parameters between "( " and " )" separated by ", ". Frames of the C runtime's start-up code are left
// out; frames without a readable name are kept as captured. Throws framework::NilObjectException without an error.
QStringList CleanStack(const framework::RuntimeException* error);

} // namespace RuntimeExceptionExtension
