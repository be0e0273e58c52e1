#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>

// What both programs tell the user about an error that no other code caught.
namespace UnhandledError {

// The error's full class name, its number, its message and its cleaned call stack (the system's own errors carry
// all four; a standard library error gives its class name and what()). A null error gives empty values.
struct Description {
    QString className;
    int64_t number = 0;
    QString message;
    QStringList stack;
    QStringList rawStack; // the frames as captured, for the error report
};
Description Describe(const std::exception* error);

// The text of the unhandled-error box: "App.UnhandledException", the class name, "Error = " and the number,
// "Message = " and the message followed by an empty line, "Stack", then one line per frame.
QString UnhandledExceptionText(const QString& className, int64_t errorNumber, const QString& message,
                               const QStringList& stack);

} // namespace UnhandledError
