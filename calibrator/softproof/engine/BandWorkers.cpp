/*
 * Shares the rows of a call among threads by letting them draw band after band from an atomic
 * counter, so a faster thread simply takes more bands. RunBands keeps a Job on its own stack,
 * queues a pointer to it in the process-wide Pool, works on it alongside the helpers and waits for
 * those still busy. One mutex guards the queue, the thread list and the job's two helper counts.
 */
#include "calibrator/softproof/engine/BandWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace softproof {

namespace {

struct Job {
    const std::function<void(int64_t, int64_t)>* work = nullptr;
    int64_t total = 0, band = 1;
    std::atomic<int64_t> next{0};
    int tickets = 0; // helpers that may still join (under the pool's lock)
    int active = 0;  // helpers working on it (under the pool's lock)

    void Run() {
        // With total 10 and band 4 the calls are (0, 4), (4, 4) and (8, 2); the next draw gives 12
        // and ends the loop.
        for (int64_t first = next.fetch_add(band); first < total; first = next.fetch_add(band))
            (*work)(first, std::min(band, total - first));
    }
};

class Pool {
public:
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    void Run(Job& job, int helpers) {
        {
            std::lock_guard lock(mutex_);
            const size_t wanted = std::min<size_t>(static_cast<size_t>(helpers), MaxHelpers());
            while (threads_.size() < wanted)
                threads_.emplace_back([this] { Serve(); });
            job.tickets = static_cast<int>(wanted);
            if (job.tickets > 0)
                jobs_.push_back(&job);
        }
        wake_.notify_all();
        job.Run();
        std::unique_lock lock(mutex_);
        // Helpers that have not joined yet find no work left: they are spared the job.
        jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), &job), jobs_.end());
        // The job lives on the caller's stack, so returning while a helper is active would leave
        // that helper a dangling pointer.
        done_.wait(lock, [&] { return job.active == 0; });
    }

private:
    static size_t MaxHelpers() { return std::max(1u, std::thread::hardware_concurrency()) - 1; }

    void Serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_)
                return;
            Job* job = jobs_.front();
            // Joining costs a ticket and the last one takes the job off the queue, which caps the
            // helpers although notify_all wakes all the threads.
            if (--job->tickets == 0)
                jobs_.pop_front();
            ++job->active;
            lock.unlock();
            job->Run();
            lock.lock();
            if (--job->active == 0)
                done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job*> jobs_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

void RunBands(int64_t total, int64_t band, int threads, const std::function<void(int64_t, int64_t)>& work) {
    if (total <= 0)
        return;
    Job job;
    job.work = &work;
    job.total = total;
    job.band = std::max<int64_t>(1, band);
    const int64_t bands = (total + job.band - 1) / job.band;
    // The caller is one of the threads: 8 threads and 3 bands give 2 helpers.
    const int helpers = static_cast<int>(std::min<int64_t>(threads, bands)) - 1;
    if (helpers <= 0) {
        job.Run();
        return;
    }
    ThePool().Run(job, helpers);
}

} // namespace softproof
