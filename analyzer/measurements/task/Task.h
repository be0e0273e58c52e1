#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// The cancellation of one test run. Begin makes a new token for each run; every task of the run and every window
// that can abandon it share it. Cancelling wakes every wait of the run's tasks, which then end without touching a
// window, the display or the results document; the events a cancelled run's tasks still queue are dropped.
class RunToken {
public:
    void Cancel();
    bool Cancelled() const;

private:
    friend class Task;
    // Guards the flag and the turn-taking answers of every task of the run; the run's waits sleep on mWake.
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    bool mCancelled = false;
};

// One event queued by a task for the main thread.
struct TaskEvent {
    enum class Types : int64_t { Begin = 0, Finished = 1, UpdateUI = 2, Killed = 3 };
    explicit TaskEvent(Types type) : Type(type) {}
    Types Type;
    QVariantMap Arguments; // the message of an UpdateUI event, empty for the other types
};

// A test's worker. Run starts the body (Event_Run) on a worker thread; the body hands everything that touches a
// window, the user or the results document to the main thread as UpdateUI messages, which the main thread raises
// in the order queued, one handler at a time, never holding the queue's lock while a handler runs (a modal prompt
// in a handler does not block the worker's further messages).
//
// Turn-taking is a handshake per message: the worker sends a message and calls Suspend with that message's
// "where"; the main thread's handler calls Resume with the same code when it is done (for a patch: once the patch
// is painted). A Resume that comes before the worker waits is kept for that wait; a Resume naming another message
// is dropped. Every wait is woken by the run's cancellation, and Suspend then answers false: the body must return
// at once.
//
// The task object lives on the main thread and may be restarted (Run again) once its body has ended. Destroying it
// cancels nothing of the run but wakes and joins its own worker: no worker is ever left joinable. It may be
// destroyed from inside one of its own handlers (an owner's Cancel during its prompt): the handler must then touch
// nothing of it, and the events still queued are dropped.
class Task : public QObject {
    Q_OBJECT
public:
    // A task of the run of that token (none: a run of its own).
    explicit Task(std::shared_ptr<RunToken> token, QObject* parent = nullptr);
    ~Task() override;

    // Starts the worker: it queues Begin, runs Event_Run and queues Finished when the body returns, or Killed when
    // the run was cancelled while the body ran. An error escaping the body queues neither and reaches the
    // program's unhandled-error handling on the main thread. False (and nothing started) while a body still runs
    // or when the run is already cancelled. Main thread.
    bool Run();

    // Where an error that escaped a body goes, on the main thread, after the events its task queued before it.
    // Without a handler the error is thrown again from the main thread's event handling, which passes it to the
    // program's application object. Answers the handler it replaces.
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    static ErrorHandler SetUnhandledErrorHandler(ErrorHandler handler);
    // The worker's body is running.
    bool IsRunning() const;
    // Main thread: waits for the worker to end (the run's cancellation or the body's end).
    void Join();

    // Queues one message; any thread. The pair form builds the message, a later equal key replacing an earlier one.
    // The queued message shares no string, list or map data with the caller's copies.
    void UpdateUI(const QVariantMap& arguments);
    void UpdateUI(std::initializer_list<std::pair<QString, QVariant>> pairs);

    // Worker thread: waits for the main thread's Resume of this message. False when the run was cancelled.
    bool Suspend(int64_t where);
    // Main thread: answers the message a worker waits for (or is about to wait for).
    void Resume(int64_t where);

    // Worker thread: sleeps for the time, woken early by cancellation. False when the run was cancelled.
    bool Sleep(int64_t milliseconds);

    const std::shared_ptr<RunToken>& Token() const { return mToken; }
    bool Stopped() const { return mToken->Cancelled(); }

signals:
    // The task's own events as the main thread raises them, after the handlers below.
    void begun();
    void finished();
    void killed();

protected:
    // The body; worker thread.
    virtual void Event_Run() {}
    // One message; main thread. Not raised for a cancelled run (Begin, Finished and Killed still are).
    virtual void Event_UpdateUI(const QVariantMap& message) { (void)message; }
    virtual void Event_Begin() {}
    virtual void Event_Finished() {}
    virtual void Event_Killed() {}

    // Wakes this task's worker out of its wait (Suspend and Sleep answer false) without cancelling the run, and
    // joins it. A derived class whose body uses its own members calls it first in its destructor.
    void EndWorker();

private:
    // One entry of the queue: an event, or an error that escaped the body.
    struct Entry {
        TaskEvent event;
        std::exception_ptr error;
    };

    void InternalPushEvent(TaskEvent event);
    void Push(Entry entry, bool bodyEnded = false);
    void InternalDispatchEvents();
    void Raise(const Entry& entry);
    void WorkerMain();
    // Under the token's lock: the worker is to stop waiting.
    bool Woken() const { return mToken->mCancelled || mEnding; }

    std::shared_ptr<RunToken> mToken;

    mutable std::mutex mLock; // guards the queue and the worker's state, never held while an event is raised
    std::deque<Entry> mEvents;
    bool mDispatchArmed = false; // one dispatch pass is posted or running; it drains everything queued
    bool mBodyRunning = false;

    // Guarded by the token's lock.
    std::optional<int64_t> mWaitingFor; // the message the worker waits for
    std::vector<int64_t> mAnswers;      // Resumes that came before the worker waited
    bool mEnding = false;

    std::thread mWorker; // touched only on the main thread
};
