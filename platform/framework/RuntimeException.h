#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <string>

namespace framework {

// The call stack of the calling thread, innermost frame first, with demangled function names where known.
// skipFrames drops that many frames of the capture machinery itself.
QStringList CaptureCallStack(int skipFrames = 1);

// Base of every exception the system raises: the class name, an error number, a message and the call stack
// captured where the exception was made. The unhandled-error handlers show exactly these four.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}, int64_t errorNumber = 0,
                              QString className = QStringLiteral("RuntimeException"));

    const QString& ClassName() const { return mClassName; }
    int64_t ErrorNumber() const { return mErrorNumber; }
    const QString& Message() const { return mMessage; }
    const QStringList& Stack() const { return mStack; }
    const char* what() const noexcept override { return mWhat.c_str(); }

private:
    QString mClassName;
    int64_t mErrorNumber;
    QString mMessage;
    QStringList mStack;
    std::string mWhat;
};

// A method called on an object that does not exist.
class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(QString message = {})
        : RuntimeException(std::move(message), 0, QStringLiteral("NilObjectException")) {}
};

// An object used as a kind it is not.
class IllegalCastException : public RuntimeException {
public:
    explicit IllegalCastException(QString message = {})
        : RuntimeException(std::move(message), 0, QStringLiteral("IllegalCastException")) {}
};

// An index outside an array.
class OutOfBoundsException : public RuntimeException {
public:
    explicit OutOfBoundsException(QString message = {})
        : RuntimeException(std::move(message), 0, QStringLiteral("OutOfBoundsException")) {}
};

// A file or device operation that failed.
class IOException : public RuntimeException {
public:
    explicit IOException(QString message = {}, int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber, QStringLiteral("IOException")) {}
};

// An argument outside what the operation accepts.
class UnsupportedFormatException : public RuntimeException {
public:
    explicit UnsupportedFormatException(QString message = {}, int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber, QStringLiteral("UnsupportedFormatException")) {}
};

} // namespace framework
