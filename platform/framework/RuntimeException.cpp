/*
 * Captures the stack while an exception is being constructed, since the frames are gone once it
 * has been thrown and caught. Each frame is turned into text, with its function name demangled
 * where possible, and stored with the exception.
 */
#include "platform/framework/RuntimeException.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <cxxabi.h>
#include <execinfo.h>

namespace framework {

namespace {

constexpr int kMaxFrames = 128;

// One line of backtrace_symbols ("module(mangled+0x1f) [0x...]") with the function name demangled.
QString DescribeFrame(const char* symbol) {
    const QString line = QString::fromLocal8Bit(symbol);
    const char* open = std::strchr(symbol, '(');
    if (!open)
        return line;
    const char* end = open + 1;
    while (*end && *end != '+' && *end != ')')
        ++end;
    // No name between the parenthesis and the offset, as in "app(+0x1f)": the line stays as it is.
    if (end == open + 1)
        return line;
    const std::string mangled(open + 1, end);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled)
        return line;
    const QString module = QString::fromLocal8Bit(symbol, static_cast<qsizetype>(open - symbol));
    // For example, "app(_Z3foov+0x1f) [0x40]" becomes "foo() (app+0x1f) [0x40]".
    return QString::fromLocal8Bit(demangled.get()) + QStringLiteral(" (") + module + QString::fromLocal8Bit(end);
}

} // namespace

QStringList CaptureCallStack(int skipFrames) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    QStringList stack;
    if (count <= 0)
        return stack;
    // The strings lie in the same block as the pointer array, so one free releases them all.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    // The first frame is normally this function; instrumented builds put wrapper frames of their own before it.
    int self = 0;
    for (int i = 0; symbols && i < std::min(count, 4); ++i) {
        if (std::strstr(symbols.get()[i], "CaptureCallStack")) {
            self = i;
            break;
        }
    }
    // Without a match above, counting starts at frame 0. When the symbols could not be allocated,
    // bare addresses stand in for them.
    for (int i = self + std::max(0, skipFrames); i < count; ++i) {
        if (symbols)
            stack.append(DescribeFrame(symbols.get()[i]));
        else
            stack.append(QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(frames[i]), 16));
    }
    return stack;
}

// Skipping 2 drops the capture function and this constructor. The what() text is built from the
// members, not the moved-from parameters, so its field must stay declared after the class name and
// the message.
RuntimeException::RuntimeException(QString message, int64_t errorNumber, QString className)
    : mClassName(std::move(className)), mErrorNumber(errorNumber), mMessage(std::move(message)),
      mStack(CaptureCallStack(2)), mWhat((mClassName + QStringLiteral(": ") + mMessage).toStdString()) {}

} // namespace framework
