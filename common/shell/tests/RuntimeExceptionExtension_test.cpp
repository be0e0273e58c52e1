/*
 * Checks the readable form of stack frames against exact expected lines, first for encoded
 * signatures, then for captured C++ frames, and last for a live exception object. The first two
 * tests walk tables of frame and line pairs, where an empty line stands for a frame that must be
 * left out. A live stack depends on the build, so the last test checks the form of its lines and
 * not their text.
 */
#include "common/shell/RuntimeExceptionExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using RuntimeExceptionExtension::CleanMangledFunction;

// Encoded frame signatures and their lines, exactly.
TEST(ReadableStack, EncodedSignatures) {
    // An empty middle field gives Sub, a filled one Function. o<App> is dropped from App.DoQuit as
    // the object itself, while the dotted DisplayErrorDial.DisplayErrorDial stays in the list. A $
    // before the method name puts extends on the first parameter, a # after it gives Event, and =
    // and * mark the last parameter: si4 under "=*" becomes "string, paramarray assigns int32".
    const std::pair<const char*, const char*> cases[] = {
        {"App.DoQuit%%o<App>", "Sub App.DoQuit()"},
        {"UploadCURL.Event_Write%i8%o<UploadCURL>si8", "Function UploadCURL.Event_Write( string, int64 ) as int64"},
        {"UploadCURL.Event_Progress%b%o<UploadCURL>i8i8i8i8f8",
         "Function UploadCURL.Event_Progress( int64, int64, int64, int64, double ) as boolean"},
        {"RuntimeExceptionExtension.$CleanStack%A1s%o<RuntimeException>",
         "Function RuntimeExceptionExtension.CleanStack( extends RuntimeException ) as string()"},
        {"ShareInfo.SetError%%i8sssA1sA1s",
         "Sub ShareInfo.SetError( int64, string, string, string, string(), string() )"},
        {"DisplayErrorDial.DisplayErrorDial.GetStack%%o<DisplayErrorDial.DisplayErrorDial>&A1s&A1s",
         "Sub DisplayErrorDial.DisplayErrorDial.GetStack( DisplayErrorDial.DisplayErrorDial, byref string(), byref "
         "string() )"},
        {"Grid.Cells%%A2f8u1", "Sub Grid.Cells( double(,), uint8 )"},
        {"Win.Win.Event_Open#%%o<Win.Win>", "Event Win.Win.Event_Open( Win.Win )"},
        {"Box.Value=*%%o<Box>si4", "Sub Box.Value( string, paramarray assigns int32 )"},
        {"Box.Size%f4%o<Box>c", "Function Box.Size( color ) as single"},
        // Start-up frames, too few fields, dangling marks and marks without a parameter give nothing.
        {"_Main", ""},
        {"% main", ""},
        {"_NewAppInstance", ""},
        {"_RuntimeRun", ""},
        {"_RuntimeRegisterAppObject%%o<App>", ""},
        {"NoPercentAtAll", ""},
        {"A.B%%s&", ""},
        {"A.B%%sA1", ""},
        {"A.$B%%", ""},
        {"A.B=%%", ""},
    };
    // The failure message carries the frame, as all cases fail at the same statement.
    for (const auto& [frame, line] : cases)
        EXPECT_EQ(CleanMangledFunction(frame), line) << frame;
    EXPECT_EQ(RuntimeExceptionExtension::ParseParams("A2f8"), QStringList{"double(,)"});
    // The x adds no type of its own: "xso<a.b>" gives two names, string and a.b.
    EXPECT_EQ(RuntimeExceptionExtension::ParseParams("xso<a.b>"), QStringList({"string", "a.b"}));
}

// Captured C++ frames, read as far as their demangled names tell.
TEST(ReadableStack, CapturedFrames) {
    // Without a leading result type a frame reads as Sub, whatever the routine returns; "bool
    // Ns::Less<int>" shows the other case. The first parentheses of operator() belong to the name,
    // and a trailing const or clone mark is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"App::DoQuit() (/opt/tq/bin/TamsinQuell+0x1f) [0x55d0c0a1]", "Sub App::DoQuit()"},
        {"ShareInfo::SetError(long, QString const&, QStringList const&) (/x/libtq.so+0x9a) [0x7f0]",
         "Sub ShareInfo::SetError( long, QString const&, QStringList const& )"},
        {"void testing::internal::Run<testing::Test, void>(testing::Test*, void (testing::Test::*)(), char const*) "
         "(/usr/lib/libgtest.so.1+0x5c) [0x7f1]",
         "Sub testing::internal::Run<testing::Test, void>( testing::Test*, void (testing::Test::*)(), char const* )"},
        {"bool Ns::Less<int>(int, int) (/x/a.so+0x1) [0x2]", "Function Ns::Less<int>( int, int ) as bool"},
        {"Foo::operator()(int) const (/x/a.so+0x1) [0x2]", "Sub Foo::operator()( int )"},
        {"Foo::operator bool() const (/x/a.so+0x1) [0x2]", "Sub Foo::operator bool()"},
        {"QWidget::event(QEvent*) [clone .cold] (/x/libQt6Widgets.so.6+0x3) [0x4]", "Sub QWidget::event( QEvent* )"},
        // Undemangled frames and the start-up and event-loop frames give nothing.
        {"/opt/tq/bin/TamsinQuell(+0x1f2a3) [0x55d0c0a1]", ""},
        {"/opt/tq/bin/TamsinQuell(main+0x42) [0x55d0c0a1]", ""},
        {"/lib/x86_64-linux-gnu/libc.so.6(__libc_start_main+0x85) [0x7f]", ""},
        {"QCoreApplication::exec() (/x/libQt6Core.so.6+0x1) [0x2]", ""},
        {"0x7f00deadbeef", ""},
    };
    for (const auto& [frame, line] : cases)
        EXPECT_EQ(CleanMangledFunction(frame), line) << frame;
}

TEST(ReadableStack, ClassNameAndStackOfAnError) {
    EXPECT_THROW(RuntimeExceptionExtension::CleanStack(nullptr), framework::NilObjectException);
    // This exception is never thrown, yet its stack must hold readable frames below.
    const framework::IOException io(QStringLiteral("gone"));
    EXPECT_EQ(RuntimeExceptionExtension::Type(&io), "IOException");
    const std::out_of_range standard("index");
    EXPECT_EQ(RuntimeExceptionExtension::Type(&standard), "std::out_of_range");
    EXPECT_EQ(RuntimeExceptionExtension::Type(nullptr), "");
    const QStringList lines = RuntimeExceptionExtension::CleanStack(&io);
    // ASSERT ends the test on an empty list, which the loop below would otherwise pass without
    // checking anything.
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith("Sub ") || line.startsWith("Function ")) << line.toStdString();
        // "+0x" belongs to the module and address tail of a captured frame, so finding it means
        // the tail was left in the line.
        EXPECT_FALSE(line.contains("+0x")) << line.toStdString();
    }
}

} // namespace
