#include "platform/framework/RuntimeException.h"

#include <gtest/gtest.h>

// Outside an anonymous namespace so that the functions are in the dynamic symbol table and the stack names them.
namespace runtime_exception_test {

[[gnu::noinline]] void ThrowFromHere() { throw framework::IOException(QStringLiteral("disk full"), 28); }

TEST(RuntimeExceptionTest, CarriesClassNumberMessageAndStack) {
    try {
        ThrowFromHere();
        FAIL() << "nothing thrown";
    } catch (const framework::RuntimeException& e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("IOException"));
        EXPECT_EQ(e.ErrorNumber(), 28);
        EXPECT_EQ(e.Message(), QStringLiteral("disk full"));
        EXPECT_STREQ(e.what(), "IOException: disk full");
        ASSERT_FALSE(e.Stack().isEmpty());
        // Innermost first and demangled: the throwing function comes before the test body that called it, and the
        // capture machinery itself is left out.
        const QString stack = e.Stack().join(u'\n');
        const auto frameOf = [&e](const char* function) {
            for (qsizetype i = 0; i < e.Stack().size(); ++i) {
                if (e.Stack().at(i).startsWith(QLatin1StringView(function)))
                    return i;
            }
            return qsizetype(-1);
        };
        const qsizetype thrower = frameOf("runtime_exception_test::ThrowFromHere()");
        const qsizetype body =
            frameOf("runtime_exception_test::RuntimeExceptionTest_CarriesClassNumberMessageAndStack_Test::TestBody()");
        EXPECT_GE(thrower, 0) << stack.toStdString();
        EXPECT_GT(body, thrower) << stack.toStdString();
        EXPECT_FALSE(stack.contains(QStringLiteral("CaptureCallStack"))) << stack.toStdString();
    }
}

} // namespace runtime_exception_test
