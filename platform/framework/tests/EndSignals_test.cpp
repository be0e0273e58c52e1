#include "platform/framework/EndSignals.h"

#include "platform/framework/MessageBox.h"
#include "platform/testsupport/ProgramProcess.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

namespace {

// A modal box that keeps itself open through the window system's close, as a page that only its own button ends; one
// that asks first, as a window with unsaved work does, stays open when its question is closed unanswered.
class StubbornDialog : public QDialog {
public:
    explicit StubbornDialog(bool asks) : mAsks(asks) {}
    int mQuestions = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (mAsks) {
            ++mQuestions;
            QDialog question(this);
            new QLabel(QStringLiteral("Save first?"), &question);
            question.setModal(true);
            question.exec();
        }
        event->ignore();
    }

private:
    bool mAsks;
};

// Each end signal, sent while a modal box waits in the main loop: the box is closed unanswered, the program's quit
// runs once, from the main loop's level after the box's loop has returned, and meanwhile a plain box goes to standard
// error instead of waiting; a second signal while the program ends does nothing. A box that keeps itself open through
// its close, or asks a question first, is ended all the same, its question asked once. The plain boxes go where they
// went before once the object is gone.
TEST(EndSignals, EachSignalClosesTheBoxesAndRunsTheQuitOnceFromTheMainLoop) {
    enum class Box { Plain, Stubborn, Asking };
    struct Case {
        int signal;
        Box box;
    };
    const Case cases[] = {{SIGTERM, Box::Plain},
                          {SIGHUP, Box::Plain},
                          {SIGINT, Box::Plain},
                          {SIGTERM, Box::Stubborn},
                          {SIGHUP, Box::Asking}};
    // The box is the only window here: its close must not end the loop by itself.
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const auto restore = qScopeGuard([quitOnLast] { QGuiApplication::setQuitOnLastWindowClosed(quitOnLast); });
    for (const Case& c : cases) {
        SCOPED_TRACE(framework::EndSignalName(c.signal).toStdString() + " box " + std::to_string(int(c.box)));
        QStringList recorded;
        const framework::MessageBoxHook before =
            framework::SetMessageBoxHook([&recorded](const QString& text) { recorded << text; });
        int quits = 0;
        int quitLevel = -1;
        bool boxReturnedFirst = false;
        int questions = 0;
        {
            framework::EndSignals ends(QStringLiteral("EndSignalsTest"), [&] {
                ++quits;
                quitLevel = QThread::currentThread()->loopLevel();
                framework::ShowMessageBox(QStringLiteral("kept nowhere"));
                QCoreApplication::exit(0);
            });
            ends.EnterMainLoop();
            const QObject guard;
            QTimer::singleShot(0, &guard, [&] {
                std::unique_ptr<QDialog> box = c.box == Box::Plain
                                                   ? std::make_unique<QDialog>()
                                                   : std::make_unique<StubbornDialog>(c.box == Box::Asking);
                box->setWindowTitle(QStringLiteral("Question"));
                new QLabel(QStringLiteral("Save the results?"), box.get());
                box->setModal(true);
                QTimer::singleShot(0, box.get(), [sig = c.signal] { ::kill(::getpid(), sig); });
                box->exec();
                boxReturnedFirst = quits == 0;
                if (auto* stubborn = dynamic_cast<StubbornDialog*>(box.get()))
                    questions = stubborn->mQuestions;
            });
            // Ends the loop should the signal never arrive; it goes with this pass.
            QTimer::singleShot(60000, &guard, [] { QCoreApplication::exit(7); });
            EXPECT_EQ(QCoreApplication::exec(), 0);
            EXPECT_EQ(ends.Received(), c.signal);
            EXPECT_EQ(quits, 1);
            EXPECT_TRUE(boxReturnedFirst) << "the quit ran inside the box's loop";
            EXPECT_EQ(quitLevel, 1);
            EXPECT_EQ(questions, c.box == Box::Asking ? 1 : 0);
            EXPECT_TRUE(recorded.isEmpty()) << "a box during the end waited for an answer";

            // A second signal (a logout's SIGHUP after its SIGTERM) while the program ends changes nothing.
            ::raise(SIGHUP);
            QCoreApplication::processEvents();
            EXPECT_EQ(quits, 1);
            EXPECT_EQ(ends.Received(), c.signal);
        }
        framework::ShowMessageBox(QStringLiteral("after"));
        EXPECT_EQ(recorded, QStringList{QStringLiteral("after")});
        framework::SetMessageBoxHook(before);
    }
}

// Before the main loop a signal is only noted: the boxes of start-up are closed as they come, the quit waits for the
// program to end its start-up itself. A signal that the program's starter ignored (nohup) stays ignored.
TEST(EndSignals, BeforeTheMainLoopTheSignalIsNotedAndAnIgnoredSignalStaysIgnored) {
    int quits = 0;
    {
        framework::EndSignals ends(QStringLiteral("EndSignalsTest"), [&] { ++quits; });
        ::raise(SIGINT);
        QDialog box;
        box.setModal(true);
        const QObject guard;
        bool forced = false;
        QTimer::singleShot(60000, &guard, [&] {
            forced = true;
            box.reject();
        });
        box.exec();
        EXPECT_FALSE(forced) << "the start-up box was left open";
        EXPECT_EQ(ends.Received(), SIGINT);
        EXPECT_EQ(quits, 0);
    }

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        framework::EndSignals ends(QStringLiteral("EndSignalsTest"), [&] { ++quits; });
        ends.EnterMainLoop();
        ::raise(SIGHUP);
        QCoreApplication::processEvents();
        EXPECT_EQ(ends.Received(), 0);
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGHUP, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "the ignored disposition is put back as it was";
    EXPECT_EQ(quits, 0);
}

} // namespace

namespace {

// The child of the test below: a program's main as the programs hold it, its quit run by the first signal of a storm
// and what it would ask about kept then. Once its object is gone the storm may still be under way: the signals
// raised afterwards stand for its late ones.
TEST(EndSignalsStorm, DISABLED_EndsOnceWhateverFollows) {
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    testsupport::EndReport report;
    int quits = 0;
    int keeps = 0;
    {
        framework::EndSignals ends(QStringLiteral("EndSignalsTest"), [&] {
            ++quits;
            QCoreApplication::exit(0);
        });
        ends.EndsWithTheProcess();
        ends.SetKeep([&] {
            ++keeps;
            return QStringList{QStringLiteral("kept: nothing")};
        });
        ends.EnterMainLoop();
        const QObject guard;
        QTimer::singleShot(0, &guard, [] { testsupport::SayReady(); });
        QTimer::singleShot(60000, &guard, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
    }
    for (const int late : {SIGTERM, SIGHUP, SIGINT})
        ::raise(late);
    report["quits"] = QByteArray::number(quits);
    report["keeps"] = QByteArray::number(keeps);
    testsupport::WriteEndReport(report);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
}

// A storm of end signals (50 of SIGTERM, SIGHUP and SIGINT in 100 ms, as a logout sends them) ends the program once,
// through its own quit, with status 0, what it would ask about kept once: a late signal after the quit is taken as
// the same quit, never as the signal's default end.
TEST(EndSignals, AStormOfSignalsEndsTheProgramOnceWithStatusZero) {
    const testsupport::EndedChild child = testsupport::RunChildTestUntilSignal(
        QStringLiteral("EndSignalsStorm.DISABLED_EndsOnceWhateverFollows"), {}, testsupport::kEndSignalStorm);
    const std::string said = (child.output + child.errors).toStdString();
    ASSERT_TRUE(child.ready) << said;
    ASSERT_TRUE(child.ended) << said;
    EXPECT_EQ(child.status, QProcess::NormalExit) << said;
    EXPECT_EQ(child.code, 0) << said;
    testsupport::EndReport report = child.report;
    EXPECT_EQ(report["quits"], "1") << said;
    EXPECT_EQ(report["keeps"], "1") << said;
    EXPECT_EQ(child.errors.count("EndSignalsTest: kept: nothing\n"), 1) << said;
}

} // namespace

namespace {

// A session manager's request to save before a logout is answered as Quit: where the manager lets the program ask,
// Quit's question is asked and the user's Go Back cancels the logout; where it does not, what Quit would ask about
// is kept, as at a signal, and the logout goes on. No request ends the program by itself.
TEST(EndSignals, ASessionManagersRequestToSaveAsksQuitsQuestionOrKeeps) {
    const struct {
        bool mayAsk;
        bool userGoesOn; // the answer to Quit's question
        bool mayEnd;
        int asked, kept;
    } cases[] = {{true, true, true, 1, 0}, {true, false, false, 1, 0}, {false, false, true, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mayAsk) + std::to_string(c.userGoesOn));
        int asked = 0, kept = 0, quits = 0;
        framework::EndSignals ends(QStringLiteral("EndSignalsTest"), [&] { ++quits; });
        ends.EnterMainLoop();
        ends.SetKeep([&] {
            ++kept;
            return QStringList{};
        });
        ends.AnswerSessionSaveRequests([&] {
            ++asked;
            return c.userGoesOn;
        });
        EXPECT_EQ(ends.AnswerSessionSaveRequest(c.mayAsk), c.mayEnd);
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(quits, 0);
        EXPECT_EQ(ends.Received(), 0);
    }
}

} // namespace
