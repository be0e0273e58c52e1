/*
 * Reads class name, number, message and stack out of a caught exception and joins such values into
 * one block of report text. Describe and UnhandledExceptionText share no state; a caller passes
 * the fields of the one to the other.
 */
#include "common/dialogs/UnhandledError.h"

#include "common/dialogs/RuntimeExceptionExtension.h"
#include "platform/framework/RuntimeException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace UnhandledError {

namespace {

QString ClassNameOf(const std::exception* error) {
    if (!error)
        return {};
    if (const auto* own = dynamic_cast<const framework::RuntimeException*>(error))
        return own->ClassName();
    int status = 0;
    // The demangled name comes from malloc, so it is copied into the QString before it is freed;
    // if demangling fails, the raw type name stands in.
    char* demangled = abi::__cxa_demangle(typeid(*error).name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : typeid(*error).name());
    std::free(demangled);
    return name;
}

} // namespace

Description Describe(const std::exception* error) {
    // A dynamic_cast of a null pointer gives null, so a null error yields number 0 and empty texts
    // instead of a crash.
    const auto* own = dynamic_cast<const framework::RuntimeException*>(error);
    Description d;
    d.className = ClassNameOf(error);
    d.number = own ? own->ErrorNumber() : 0;
    d.message = own ? own->Message() : (error ? QString::fromUtf8(error->what()) : QString());
    d.stack = own ? RuntimeExceptionExtension::CleanStack(own) : QStringList();
    return d;
}

QString UnhandledExceptionText(const QString& className, int64_t errorNumber, const QString& message,
                               const QStringList& stack) {
    const QChar end = QLatin1Char('\n');
    return QStringLiteral("App.UnhandledException") + end + className + end + QStringLiteral("Error = ") +
           QString::number(errorNumber) + end + QStringLiteral("Message = ") + message + end + end +
           QStringLiteral("Stack") + end + stack.join(end);
}

} // namespace UnhandledError
