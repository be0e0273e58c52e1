#pragma once

#include "platform/framework/RuntimeException.h"

#include <QString>
#include <QStringList>

#include <exception>

// Readable text of an error for messages, error reports and the diagnostic log: its class name and its call stack,
// one declaration-like line per routine ("Sub App.DoQuit()", "Function Ns::Read( int, QString const& ) as bool").
namespace RuntimeExceptionExtension {

// The error's full class name: the system's own errors give the class they carry, any other the demangled C++ type
// (with its namespaces). Empty for no error.
QString Type(const std::exception* error);

// The readable line of every frame of the error's call stack, innermost first; frames that cannot be read and the
// start-up frames of the C runtime and the event loop are left out. Throws framework::NilObjectException without an
// error.
QStringList CleanStack(const framework::RuntimeException* error);

// The readable line of one frame, empty when the frame cannot be read or is a start-up frame. A frame is either an
// encoded signature "Name%result codes%parameter codes" or a captured C++ frame, a demangled declaration followed by
// its module and address ("ns::f(int) (/path/lib.so+0x1f) [0x7f...]"); of the latter only what the demangled name
// tells is read: the result type only where the name carries one (templates), never the object parameter.
QString CleanMangledFunction(const QString& frame);

// The type names of a text of type codes, in order ("i8" int64, "A1s" string(), "&o<Foo>" byref Foo). Throws
// framework::OutOfBoundsException for an array or by-reference mark without a type after it.
QStringList ParseParams(const QString& codes);

} // namespace RuntimeExceptionExtension
