/*
 * Checks how the program ends. A quit puts the display tables back and leaves the single-instance
 * mutex; an error escaping an event handler ends the same way, after a message box and, if
 * allowed, a report. The fixture copies the tables while they are linear and then bends them, so a
 * restore shows as equality with that copy. App::fQuitting stays set after a quit, so a test that
 * quits several times has to lower it in between. The text of the box and the classification of
 * exceptions are tested without the fixture.
 */
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/Globals.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/RuntimeException.h"

#include <QApplication>
#include <QTimer>

#include <stdexcept>

namespace {

class Quit : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartGlobals();
        App::fMutex = std::make_unique<framework::NamedMutex>(QStringLiteral("Pelwin"));
        // If the mutex could not be taken, finding it free after the quit would prove nothing, so
        // the test stops here.
        ASSERT_TRUE(App::fMutex->TryEnter());
        App::fMutexEntered = true;
        mLinear = AllLUTs();
        BendAllLUTs();
        // Guards the tests themselves: were the bent tables equal to the linear ones, each check
        // for a restore would pass without one.
        ASSERT_NE(AllLUTs(), mLinear);
    }
    void TearDown() override {
        // The hook refers to locals of the test that set it, so it must not outlive that test.
        App::SetErrorReportHook({});
        ShellFixture::TearDown();
    }
    std::vector<uint32_t> mLinear;
};

TEST_F(Quit, RunsOnceAndPutsEveryLUTBack) {
    App::DoQuit();
    EXPECT_TRUE(App::fQuitting);
    EXPECT_EQ(AllLUTs(), mLinear);
    // A second object with the same name asks as another copy of the program would.
    framework::NamedMutex probe(QStringLiteral("Pelwin"));
    EXPECT_FALSE(probe.IsHeldElsewhere()) << "the single-instance mutex is left";

    // A second quit (the main window's close after the Quit command) does nothing.
    BendAllLUTs();
    // The tables are bent again after the first quit. Had the second one restored them, they would
    // equal the linear copy instead of this one.
    const std::vector<uint32_t> bent = AllLUTs();
    App::DoQuit();
    EXPECT_EQ(AllLUTs(), bent);
}

TEST_F(Quit, WithoutADisplayListNothingIsLoaded) {
    // Without the list there are no tables to go through; the quit must still run to its end and
    // mark itself.
    Globals::gGammaTracker.reset();
    App::DoQuit();
    EXPECT_TRUE(App::fQuitting);
}

// An error escaping an event handler ends with the box, the LUTs put back and the event loop ended; no report
// leaves without consent, and none on a first run before the question was answered.
TEST_F(Quit, ErrorInAHandlerShowsTheBoxRestoresTheLUTsAndSendsNothing) {
    struct Case {
        const char* what;
        bool share;
        bool firstRun;
        int reports;
    };
    // The middle row has consent stored but the first run still open, and the open question wins:
    // no report.
    const Case cases[] = {{"no consent", false, false, 0},
                          {"consent stored before the first-run question", true, true, 0},
                          {"consent given", true, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), c.share);
        Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), c.firstRun);
        int reports = 0;
        App::ErrorReport sent;
        App::SetErrorReportHook([&](const App::ErrorReport& report) {
            ++reports;
            sent = report;
        });
        mMessages.clear();
        // The previous case ended in a quit. With the flag still up, the next one would do nothing
        // and the tables would stay bent.
        App::fQuitting = false;
        BendAllLUTs();
        // Thrown from a timer so that the error arises inside the event loop, where the program's
        // handler catches it, and not in the test's own call.
        QTimer::singleShot(0, qApp, [] { throw framework::NilObjectException(QString()); });
        // The handler's quit ends this loop; the guard ends it should the error never arrive, and goes with this pass:
        // left running, it would end a later test's loop.
        const QObject guard;
        QTimer::singleShot(10000, &guard, [] { QCoreApplication::exit(7); });
        // The exit code tells the two ends apart: 0 is the handler's quit, 7 the guard's.
        EXPECT_EQ(QCoreApplication::exec(), 0);
        ASSERT_EQ(mMessages.size(), 1);
        // Just the beginning is compared, as the stack lines after it depend on the build and the
        // platform.
        EXPECT_TRUE(mMessages[0].startsWith(
            QStringLiteral("App.UnhandledException\nNilObjectException\nError = 0\nMessage = \n\nStack\n")))
            << mMessages[0].toStdString();
        EXPECT_EQ(AllLUTs(), mLinear);
        EXPECT_EQ(reports, c.reports);
        if (reports == 1) {
            EXPECT_EQ(sent.message, QStringLiteral("UnhandledException"));
            EXPECT_EQ(sent.place, QStringLiteral("App.UnhandledException"));
        }
    }
}

TEST(UnhandledException, TextAndClassification) {
    // The stack lines are joined by line breaks with none after the last. With an empty stack the
    // text ends right after the break that follows "Stack".
    EXPECT_EQ(
        App::UnhandledExceptionText(QStringLiteral("IOException"), 5, QStringLiteral("gone"),
                                    {QStringLiteral("Sub A( )"), QStringLiteral("Sub B( )")}),
        QStringLiteral("App.UnhandledException\nIOException\nError = 5\nMessage = gone\n\nStack\nSub A( )\nSub B( )"));
    EXPECT_EQ(App::UnhandledExceptionText({}, 0, {}, {}),
              QStringLiteral("App.UnhandledException\n\nError = 0\nMessage = \n\nStack\n"));

    struct Case {
        const char* what;
        // An exception_ptr keeps the full type of the exception, so one table can hold unrelated
        // classes and the rethrow below yields each as it was made.
        std::exception_ptr error;
        int64_t number;
        const char* name;
        bool result;
    };
    // Exceptions of the framework are told apart by name, standard ones by type: std::out_of_range
    // gets the same 7 as OutOfBoundsException. The keychain row comes back with a capital C in the
    // middle. What has no entry, IOException included, ends as 21, UnknownException. The result is
    // true just for the end of the program.
    const Case cases[] = {
        {"nil object", std::make_exception_ptr(framework::NilObjectException()), 5, "NilObjectException", false},
        {"illegal cast", std::make_exception_ptr(framework::IllegalCastException()), 1, "IllegalCastException", false},
        {"out of bounds", std::make_exception_ptr(framework::OutOfBoundsException()), 7, "OutOfBoundsException", false},
        {"keychain spelling",
         std::make_exception_ptr(framework::RuntimeException({}, 0, QStringLiteral("KeychainException"))), 4,
         "KeyChainException", false},
        {"end of program", std::make_exception_ptr(framework::RuntimeException({}, 0, QStringLiteral("EndException"))),
         20, "EndException", true},
        {"our own io error", std::make_exception_ptr(framework::IOException()), 21, "UnknownException", false},
        {"standard range error", std::make_exception_ptr(std::out_of_range("x")), 7, "OutOfBoundsException", false},
        {"standard memory error", std::make_exception_ptr(std::bad_alloc()), 8, "OutOfMemoryException", false},
        {"plain runtime error", std::make_exception_ptr(std::runtime_error("x")), 21, "UnknownException", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& e) {
            // Starting values that no row expects, so an output left unwritten fails the
            // comparison.
            int64_t number = -1;
            QString name;
            EXPECT_EQ(App::GetExceptionData(&e, number, name), c.result);
            EXPECT_EQ(number, c.number);
            EXPECT_EQ(name, QLatin1String(c.name));
        }
    }
    int64_t number = -1;
    QString name;
    // A null pointer is accepted and counts as an unknown exception, number 21.
    EXPECT_FALSE(App::GetExceptionData(nullptr, number, name));
    EXPECT_EQ(number, 21);
}

} // namespace
