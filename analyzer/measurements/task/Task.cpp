#include "analyzer/measurements/task/Task.h"

#include <QMetaObject>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <chrono>

namespace {

#if defined(__SANITIZE_THREAD__)
#define TAMSIN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TAMSIN_THREAD_SANITIZER 1
#endif
#endif

#if defined(TAMSIN_THREAD_SANITIZER)
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

// Posts the dispatch pass to the task's (main) thread. Qt guards each thread's posted-event list with a QMutex of
// its own inside QtCore, which is not built with ThreadSanitizer, so the sanitizer sees no order between a
// worker's post here and the main thread's own posts (deleteLater, update, timers) and reports the list's
// insertion inside QtCore (an unsymbolised frame) as a race. Only the memory accesses of this one call are hidden
// from it; the task's own queue and lock around it stay in view.
void PostDispatch(Task* task, void (Task::*dispatch)()) {
#if defined(TAMSIN_THREAD_SANITIZER)
    __tsan_ignore_thread_begin();
#endif
    QMetaObject::invokeMethod(task, dispatch, Qt::QueuedConnection);
#if defined(TAMSIN_THREAD_SANITIZER)
    __tsan_ignore_thread_end();
#endif
}

// A message's value sharing none of its heap data with the sender's copies. Qt counts the sharing of strings, lists
// and maps in QtCore's own code, where ThreadSanitizer sees no order: a worker dropping its copy after the main
// thread has read the shared data would be reported as a race. A message that shares nothing passes from the
// worker to the main thread through the queue's lock alone.
QVariant Unshared(const QVariant& value);

QString UnsharedString(const QString& text) { return QString(text.constData(), text.size()); }

QVariantMap UnsharedMap(const QVariantMap& map) {
    QVariantMap copy;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        copy.insert(UnsharedString(it.key()), Unshared(it.value()));
    return copy;
}

QVariant Unshared(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return UnsharedString(value.toString());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QByteArray(bytes.constData(), bytes.size());
    }
    case QMetaType::QStringList: {
        QStringList copy;
        for (const QString& text : value.toStringList())
            copy.append(UnsharedString(text));
        return copy;
    }
    case QMetaType::QVariantList: {
        QVariantList copy;
        for (const QVariant& item : value.toList())
            copy.append(Unshared(item));
        return copy;
    }
    case QMetaType::QVariantMap:
        return UnsharedMap(value.toMap());
    default:
        return value; // numbers, colours and the like live inside the variant itself
    }
}

// Resumes kept for a worker that has not waited yet. Only one message is outstanding at a time, so a few are
// plenty; older ones are stale and go first.
constexpr size_t kMaxKeptAnswers = 8;

std::mutex gHandlerMutex;
Task::ErrorHandler gErrorHandler;

} // namespace

void RunToken::Cancel() {
    {
        std::lock_guard lock(mMutex);
        mCancelled = true;
    }
    mWake.notify_all();
}

bool RunToken::Cancelled() const {
    std::lock_guard lock(mMutex);
    return mCancelled;
}

Task::Task(std::shared_ptr<RunToken> token, QObject* parent)
    : QObject(parent), mToken(token ? std::move(token) : std::make_shared<RunToken>()) {}

Task::~Task() { EndWorker(); }

Task::ErrorHandler Task::SetUnhandledErrorHandler(ErrorHandler handler) {
    std::lock_guard lock(gHandlerMutex);
    std::swap(gErrorHandler, handler);
    return handler;
}

bool Task::Run() {
    {
        std::lock_guard lock(mLock);
        if (mBodyRunning)
            return false;
    }
    if (mToken->Cancelled())
        return false;
    // The previous body has ended; its thread is at most finishing its last push.
    if (mWorker.joinable())
        mWorker.join();
    {
        std::lock_guard lock(mToken->mMutex);
        mAnswers.clear();
        mWaitingFor.reset();
        mEnding = false;
    }
    {
        std::lock_guard lock(mLock);
        mBodyRunning = true;
    }
    mWorker = std::thread(&Task::WorkerMain, this);
    return true;
}

bool Task::IsRunning() const {
    std::lock_guard lock(mLock);
    return mBodyRunning;
}

void Task::Join() {
    if (mWorker.joinable() && mWorker.get_id() != std::this_thread::get_id())
        mWorker.join();
}

void Task::EndWorker() {
    if (!mWorker.joinable() || mWorker.get_id() == std::this_thread::get_id())
        return;
    {
        std::lock_guard lock(mToken->mMutex);
        mEnding = true;
    }
    mToken->mWake.notify_all();
    mWorker.join();
}

void Task::WorkerMain() {
    InternalPushEvent(TaskEvent(TaskEvent::Types::Begin));
    std::exception_ptr error;
    try {
        Event_Run();
    } catch (...) {
        error = std::current_exception();
    }
    bool stopped;
    {
        std::lock_guard lock(mToken->mMutex);
        stopped = Woken();
    }
    // The last entry is queued before the body counts as ended, so a restart always follows it.
    Push({TaskEvent(stopped ? TaskEvent::Types::Killed : TaskEvent::Types::Finished), error}, true);
}

void Task::UpdateUI(const QVariantMap& arguments) {
    TaskEvent event(TaskEvent::Types::UpdateUI);
    event.Arguments = UnsharedMap(arguments);
    InternalPushEvent(std::move(event));
}

void Task::UpdateUI(std::initializer_list<std::pair<QString, QVariant>> pairs) {
    QVariantMap arguments;
    for (const auto& [key, value] : pairs)
        arguments.insert(key, value);
    UpdateUI(arguments);
}

void Task::InternalPushEvent(TaskEvent event) { Push({std::move(event), nullptr}); }

void Task::Push(Entry entry, bool bodyEnded) {
    std::lock_guard lock(mLock);
    mEvents.push_back(std::move(entry));
    if (bodyEnded)
        mBodyRunning = false;
    // Armed inside the lock: a running pass either sees this entry or has not yet found the queue empty.
    if (!mDispatchArmed) {
        mDispatchArmed = true;
        PostDispatch(this, &Task::InternalDispatchEvents);
    }
}

void Task::InternalDispatchEvents() {
    // A handler may release the task (an owner's Cancel during its own prompt): nothing of it is touched then.
    const QPointer<Task> alive(this);
    for (;;) {
        Entry entry{TaskEvent(TaskEvent::Types::Begin), nullptr};
        {
            std::lock_guard lock(mLock);
            if (mEvents.empty()) {
                mDispatchArmed = false;
                return;
            }
            entry = std::move(mEvents.front());
            mEvents.pop_front();
        }
        try {
            Raise(entry);
        } catch (...) {
            if (!alive)
                throw;
            // The error ends this pass; what is still queued is delivered by the next one.
            std::lock_guard lock(mLock);
            if (mEvents.empty())
                mDispatchArmed = false;
            else
                QMetaObject::invokeMethod(this, &Task::InternalDispatchEvents, Qt::QueuedConnection);
            throw;
        }
        if (!alive)
            return;
    }
}

void Task::Raise(const Entry& entry) {
    if (entry.error) {
        ErrorHandler handler;
        {
            std::lock_guard lock(gHandlerMutex);
            handler = gErrorHandler;
        }
        if (!handler)
            std::rethrow_exception(entry.error);
        handler(entry.error);
        return;
    }
    const QPointer<Task> alive(this);
    switch (entry.event.Type) {
    case TaskEvent::Types::Begin:
        Event_Begin();
        if (alive)
            emit begun();
        break;
    case TaskEvent::Types::Finished:
        Event_Finished();
        if (alive)
            emit finished();
        break;
    case TaskEvent::Types::Killed:
        Event_Killed();
        if (alive)
            emit killed();
        break;
    case TaskEvent::Types::UpdateUI:
        if (!mToken->Cancelled())
            Event_UpdateUI(entry.event.Arguments);
        break;
    }
}

bool Task::Suspend(int64_t where) {
    std::unique_lock lock(mToken->mMutex);
    if (Woken())
        return false;
    const bool answered = std::find(mAnswers.begin(), mAnswers.end(), where) != mAnswers.end();
    // Only one message is outstanding: whatever else was kept answers a message already past.
    mAnswers.clear();
    if (answered)
        return true;
    mWaitingFor = where;
    mToken->mWake.wait(lock, [this] { return Woken() || !mWaitingFor; });
    mWaitingFor.reset();
    return !Woken();
}

void Task::Resume(int64_t where) {
    {
        std::lock_guard lock(mToken->mMutex);
        if (mToken->mCancelled)
            return;
        if (mWaitingFor) {
            if (*mWaitingFor != where)
                return; // an answer to another message
            mWaitingFor.reset();
        } else {
            if (mAnswers.size() >= kMaxKeptAnswers)
                mAnswers.erase(mAnswers.begin());
            mAnswers.push_back(where);
            return;
        }
    }
    mToken->mWake.notify_all();
}

bool Task::Sleep(int64_t milliseconds) {
    std::unique_lock lock(mToken->mMutex);
    return !mToken->mWake.wait_for(lock, std::chrono::milliseconds(std::max<int64_t>(milliseconds, 0)),
                                   [this] { return Woken(); });
}
