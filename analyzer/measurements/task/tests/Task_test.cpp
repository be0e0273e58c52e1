#include "analyzer/measurements/task/Task.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kTimeoutMs = 10000;

// A task whose body and message handler are given by the test; it logs every event it sees on the main thread.
class ScriptedTask : public Task {
public:
    using Body = std::function<void(ScriptedTask&)>;
    using Handler = std::function<void(ScriptedTask&, const QVariantMap&)>;

    ScriptedTask(std::shared_ptr<RunToken> token, Body body, Handler handler = {})
        : Task(std::move(token)), mBody(std::move(body)), mHandler(std::move(handler)) {}
    ~ScriptedTask() override { EndWorker(); }
    using Task::EndWorker;

    // The events as the main thread raised them: Begin, U:<where> (U:{} for an empty message), Finished, Killed.
    QStringList log;
    bool offMainThread = false;
    int depth = 0, maxDepth = 0;

    bool Ended() const {
        return !log.isEmpty() && (log.last() == "Finished" || log.last() == "Killed" || log.last().startsWith("Error"));
    }

protected:
    void Event_Run() override {
        if (mBody)
            mBody(*this);
    }
    void Event_UpdateUI(const QVariantMap& message) override {
        Note(message.isEmpty() ? QStringLiteral("U:{}") : "U:" + message.value("where").toString());
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (mHandler)
            mHandler(*this, message);
        --depth;
    }
    void Event_Begin() override { Note("Begin"); }
    void Event_Finished() override { Note("Finished"); }
    void Event_Killed() override { Note("Killed"); }

private:
    void Note(const QString& what) {
        offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        log << what;
    }
    Body mBody;
    Handler mHandler;
};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPrevious = Task::SetUnhandledErrorHandler([this](std::exception_ptr error) {
            if (!mCurrent)
                return;
            mCurrent->log << "Error:" + Describe(error);
            mCurrent->offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        });
    }
    void TearDown() override { Task::SetUnhandledErrorHandler(mPrevious); }

    static QString Describe(std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("?");
        }
    }

    // Runs the task to its last event on this thread's event loop, then joins its worker and delivers everything
    // still queued, so that anything delivered after that event shows too.
    // A task whose worker waits at a gate of the test's names the gate's release in unblock: should the task never
    // end, its worker is let past the gate and woken out of its wait, so that the join does not wait without end.
    void RunToEnd(ScriptedTask& task, const std::function<void()>& unblock = {}) {
        mCurrent = &task;
        ASSERT_TRUE(task.Run());
        const bool ended = QTest::qWaitFor([&] { return task.Ended(); }, kTimeoutMs);
        EXPECT_TRUE(ended) << task.log.join(' ').toStdString();
        if (!ended) {
            if (unblock)
                unblock();
            task.EndWorker();
        }
        task.Join();
        QCoreApplication::sendPostedEvents();
    }

    ScriptedTask* mCurrent = nullptr;
    Task::ErrorHandler mPrevious;
};

void Send(Task& task, int where) { task.UpdateUI({{"where", where}}); }

struct SequenceCase {
    const char* name;
    ScriptedTask::Body body;
    ScriptedTask::Handler handler;
    QStringList expected;
};

TEST_F(TaskTest, EventsReachTheMainThreadInQueueOrder) {
    const SequenceCase cases[] = {
        {"body returning at once", {}, {}, {"Begin", "Finished"}},
        {"three messages",
         [](ScriptedTask& t) {
             for (int where : {1, 2, 3})
                 Send(t, where);
         },
         {},
         {"Begin", "U:1", "U:2", "U:3", "Finished"}},
        {"empty message",
         [](ScriptedTask& t) { t.UpdateUI(std::initializer_list<std::pair<QString, QVariant>>{}); },
         {},
         {"Begin", "U:{}", "Finished"}},
        {"a later pair replaces an earlier one",
         [](ScriptedTask& t) {
             t.UpdateUI({{"where", 1}, {"where", 2}});
         },
         {},
         {"Begin", "U:2", "Finished"}},
        {"handshake",
         [](ScriptedTask& t) {
             Send(t, 1);
             if (t.Suspend(1))
                 Send(t, 2);
         },
         [](ScriptedTask& t, const QVariantMap& m) { t.Resume(m.value("where").toLongLong()); },
         {"Begin", "U:1", "U:2", "Finished"}},
        // The cancelled run's later message is dropped, and the body's end is Killed, not Finished.
        {"cancelled while waiting",
         [](ScriptedTask& t) {
             Send(t, 1);
             if (!t.Suspend(1))
                 Send(t, 2);
         },
         [](ScriptedTask& t, const QVariantMap&) { t.Token()->Cancel(); },
         {"Begin", "U:1", "Killed"}},
        {"error escaping the body",
         [](ScriptedTask& t) {
             Send(t, 1);
             throw std::runtime_error("sensor gone");
         },
         {},
         {"Begin", "U:1", "Error:sensor gone"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTask task(std::make_shared<RunToken>(), c.body, c.handler);
        RunToEnd(task);
        EXPECT_EQ(task.log, c.expected);
        EXPECT_FALSE(task.offMainThread);
        EXPECT_FALSE(task.IsRunning());
    }
}

// A message reaches the main thread whole, its strings, lists and maps sharing no data with the worker's copies
// (their sharing counts live where the thread sanitizer cannot see them).
TEST_F(TaskTest, MessagesShareNoDataWithTheWorkersCopies) {
    const QString text = QStringLiteral("a reading").repeated(3);
    const QVariantList readings{1.5, QStringLiteral("x").repeated(2), QVariantList{2.5, text}};
    const QVariantMap nested{{QStringLiteral("n"), QVariantList{text}}};
    std::vector<QVariantMap> delivered;
    ScriptedTask task(
        nullptr,
        [&](ScriptedTask& t) {
            t.UpdateUI({{"text", text}, {"readings", readings}, {"nested", nested}});
        },
        [&](ScriptedTask&, const QVariantMap& message) { delivered.push_back(message); });
    RunToEnd(task);
    ASSERT_EQ(delivered.size(), 1u);
    const QVariantMap& message = delivered[0];
    EXPECT_EQ(message.value("text"), text);
    EXPECT_EQ(message.value("readings"), readings);
    EXPECT_EQ(message.value("nested"), nested);
    const auto data = [](const QVariant& v) { return static_cast<const void*>(v.toString().constData()); };
    EXPECT_NE(data(message.value("text")), static_cast<const void*>(text.constData()));
    const QVariantList got = message.value("readings").toList();
    EXPECT_NE(static_cast<const void*>(got.constData()), static_cast<const void*>(readings.constData()));
    EXPECT_NE(data(got[1]), data(readings[1]));
    EXPECT_NE(data(got[2].toList()[1]), static_cast<const void*>(text.constData()));
    EXPECT_NE(data(message.value("nested").toMap().value("n").toList()[0]), static_cast<const void*>(text.constData()));
}

// A handler that runs a nested event loop, as a modal prompt does, lets the worker go on pushing; what it pushes is
// raised after the handler returns, in order, never inside it.
TEST_F(TaskTest, ModalHandlerDoesNotBlockPushes) {
    std::atomic<bool> pushed{false};
    bool pushedDuringHandler = false;
    ScriptedTask task(
        std::make_shared<RunToken>(),
        [&](ScriptedTask& t) {
            Send(t, 1);
            if (!t.Suspend(1))
                return;
            Send(t, 2);
            Send(t, 3);
            pushed = true;
        },
        [&](ScriptedTask& t, const QVariantMap& m) {
            if (m.value("where").toInt() != 1)
                return;
            t.Resume(1);
            QEventLoop modal;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (pushed)
                    modal.quit();
            });
            poll.start(2);
            QTimer::singleShot(kTimeoutMs, &modal, &QEventLoop::quit);
            modal.exec();
            pushedDuringHandler = pushed;
        });
    RunToEnd(task);
    EXPECT_TRUE(pushedDuringHandler);
    EXPECT_EQ(task.log, QStringList({"Begin", "U:1", "U:2", "U:3", "Finished"}));
    EXPECT_EQ(task.maxDepth, 1);
}

// The worker's answer to Suspend, and whether it was still waiting at each step.
struct WaitProbe {
    std::atomic<int> answer{-1};
    QSemaphore gate;
};

TEST_F(TaskTest, ResumeBeforeSuspendIsKept) {
    WaitProbe probe;
    ScriptedTask task(
        std::make_shared<RunToken>(),
        [&](ScriptedTask& t) {
            Send(t, 1);
            probe.gate.acquire(); // the main thread has answered before the worker waits
            probe.answer = t.Suspend(1);
        },
        [&](ScriptedTask& t, const QVariantMap&) {
            t.Resume(1);
            probe.gate.release();
        });
    RunToEnd(task, [&probe] { probe.gate.release(); });
    EXPECT_EQ(probe.answer, 1);
    EXPECT_EQ(task.log.last(), "Finished");
}

TEST_F(TaskTest, ResumeNamingAnotherMessageIsDropped) {
    WaitProbe probe;
    ScriptedTask task(
        std::make_shared<RunToken>(),
        [&](ScriptedTask& t) {
            Send(t, 1);
            probe.gate.acquire();
            probe.answer = t.Suspend(1);
        },
        [&](ScriptedTask& t, const QVariantMap&) {
            t.Resume(7); // kept until the worker waits for message 1, then dropped
            probe.gate.release();
        });
    mCurrent = &task;
    ASSERT_TRUE(task.Run());
    // Whatever the expectations do, the worker is let past the gate to its wait, which the task's end wakes: held
    // at the gate, it would keep the test from ever ending.
    const auto letThrough = qScopeGuard([&probe] { probe.gate.release(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return task.log.size() == 2; }, kTimeoutMs));
    QTest::qWait(50);
    EXPECT_TRUE(task.IsRunning());
    task.Resume(7); // the worker waits for message 1 now
    QTest::qWait(30);
    EXPECT_TRUE(task.IsRunning());
    EXPECT_EQ(probe.answer, -1);
    task.Resume(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return task.Ended(); }, kTimeoutMs));
    EXPECT_EQ(probe.answer, 1);
}

// Cancelling the run wakes a task waiting for its answer and a task sleeping, both of the same run; a message
// queued before the cancel but not yet raised is dropped.
TEST_F(TaskTest, CancellationWakesEveryWait) {
    auto token = std::make_shared<RunToken>();
    std::atomic<int> suspended{-1}, slept{-1};
    ScriptedTask waiting(token, [&](ScriptedTask& t) {
        Send(t, 1);
        suspended = t.Suspend(1);
    });
    ScriptedTask sleeping(token, [&](ScriptedTask& t) { slept = t.Sleep(600000); });
    ASSERT_TRUE(waiting.Run());
    ASSERT_TRUE(sleeping.Run());
    QThread::msleep(30); // no events are raised meanwhile
    QElapsedTimer clock;
    clock.start();
    token->Cancel();
    waiting.Join();
    sleeping.Join();
    EXPECT_LT(clock.elapsed(), 600000 / 10) << "the sleep ran its time";
    EXPECT_EQ(suspended, 0);
    EXPECT_EQ(slept, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return waiting.Ended() && sleeping.Ended(); }, kTimeoutMs));
    EXPECT_EQ(waiting.log, QStringList({"Begin", "Killed"}));
    EXPECT_EQ(sleeping.log, QStringList({"Begin", "Killed"}));
    // A cancelled run starts nothing again.
    EXPECT_FALSE(waiting.Run());
}

TEST_F(TaskTest, SleepRunsItsTimeWhenNotCancelled) {
    std::atomic<int> slept{-1};
    std::atomic<qint64> elapsed{0};
    ScriptedTask task(std::make_shared<RunToken>(), [&](ScriptedTask& t) {
        QElapsedTimer clock;
        clock.start();
        slept = t.Sleep(60);
        elapsed = clock.elapsed();
    });
    RunToEnd(task);
    EXPECT_EQ(slept, 1);
    EXPECT_GE(elapsed, 55);
}

TEST_F(TaskTest, RestartsOnceTheBodyHasEnded) {
    std::atomic<int> runs{0};
    ScriptedTask task(
        std::make_shared<RunToken>(),
        [&](ScriptedTask& t) {
            ++runs;
            Send(t, 1);
            t.Suspend(1);
        },
        [](ScriptedTask& t, const QVariantMap&) {
            EXPECT_FALSE(t.Run()); // the body still waits for this message
            t.Resume(1);
        });
    RunToEnd(task);
    task.log.clear();
    RunToEnd(task);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(task.log, QStringList({"Begin", "U:1", "Finished"}));
}

// Destroying a task whose worker waits wakes that worker (Suspend answers false) and joins it before the
// destructor returns; the run itself stays uncancelled.
TEST_F(TaskTest, DestructorWakesAndJoinsTheWorker) {
    auto token = std::make_shared<RunToken>();
    auto answer = std::make_shared<std::atomic<int>>(-1);
    auto* task = new ScriptedTask(token, [answer](ScriptedTask& t) {
        Send(t, 1);
        *answer = t.Suspend(1);
    });
    ASSERT_TRUE(task->Run());
    QThread::msleep(20);
    delete task;
    EXPECT_EQ(*answer, 0);
    EXPECT_FALSE(token->Cancelled());
    QCoreApplication::sendPostedEvents(); // the dead task's queued dispatch is not raised
}

// An owner may release the task from inside the task's own handler (a Cancel during its prompt): the worker is
// woken and joined, and nothing queued after that message is raised on the released object.
class ReleasedByItsOwner : public Task {
public:
    ReleasedByItsOwner(std::unique_ptr<ReleasedByItsOwner>& owner, QStringList& seen, std::atomic<int>& answer)
        : Task(std::make_shared<RunToken>()), mOwner(owner), mSeen(seen), mAnswer(answer) {}
    ~ReleasedByItsOwner() override { EndWorker(); }

protected:
    void Event_Run() override {
        Send(*this, 1);
        Send(*this, 2);
        mAnswer = Suspend(1);
    }
    void Event_UpdateUI(const QVariantMap& message) override {
        mSeen << message.value("where").toString();
        if (message.value("where").toInt() != 1)
            return;
        QThread::msleep(20); // message 2 is queued by now
        std::unique_ptr<ReleasedByItsOwner>& owner = mOwner;
        owner.reset(); // nothing of this object is touched after this
    }

private:
    std::unique_ptr<ReleasedByItsOwner>& mOwner;
    QStringList& mSeen;
    std::atomic<int>& mAnswer;
};

TEST_F(TaskTest, HandlerMayReleaseItsTask) {
    std::unique_ptr<ReleasedByItsOwner> owner;
    QStringList seen;
    std::atomic<int> answer{-1};
    owner = std::make_unique<ReleasedByItsOwner>(owner, seen, answer);
    bool finishedSeen = false;
    QObject::connect(owner.get(), &Task::finished, [&] { finishedSeen = true; });
    ASSERT_TRUE(owner->Run());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner; }, kTimeoutMs));
    QCoreApplication::sendPostedEvents(); // message 2, queued before the release, is not raised
    EXPECT_EQ(seen, QStringList({"1"}));
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(finishedSeen);
}

} // namespace
