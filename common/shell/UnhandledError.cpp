/*
 * Gathers what is known of an error into a Description and lays out the text of the
 * unhandled-error box. The two functions share no state: a caller passes the fields on itself.
 */
#include "common/shell/UnhandledError.h"

#include "common/shell/RuntimeExceptionExtension.h"
#include "platform/framework/RuntimeException.h"

namespace UnhandledError {

Description Describe(const std::exception* error) {
    // The cast gives null for a null error as well as for an error of another class, so every use
    // of own below has a fallback.
    const auto* own = dynamic_cast<const framework::RuntimeException*>(error);
    Description d;
    d.className = RuntimeExceptionExtension::Type(error);
    d.number = own ? own->ErrorNumber() : 0;
    d.message = own ? own->Message() : (error ? QString::fromUtf8(error->what()) : QString());
    d.stack = own ? RuntimeExceptionExtension::CleanStack(own) : QStringList();
    d.rawStack = own ? own->Stack() : QStringList();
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
