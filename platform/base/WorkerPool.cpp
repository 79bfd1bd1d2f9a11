/*
 * Splits a job's indices between the calling thread and a set of workers that live as long as the
 * pool. Run publishes a job that sits on its own stack, workers enter it under mutex_, and
 * everyone draws indices from one atomic counter. Run may return only after busy_ falls to zero,
 * as workers hold a plain pointer to the job.
 */
#include "WorkerPool.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
thread_local bool tOnWorker = false;
}

struct WorkerPool::Job {
    std::size_t count;
    const std::function<void(std::size_t)>* task;
    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::exception_ptr error;
    std::size_t errorIndex = 0;
};

WorkerPool::WorkerPool(std::size_t threads) : threads_(threads), ownerPid_(static_cast<long>(::getpid())) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

WorkerPool& WorkerPool::Shared() {
    // hardware_concurrency may return 0 when unknown; the clamp makes that 1, so the pool has no
    // workers and the caller does everything.
    static WorkerPool pool(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8) - 1);
    return pool;
}

void WorkerPool::Start() {
    if (!workers_.empty() || threads_ == 0) return;
    try {
        for (std::size_t i = 0; i < threads_; ++i) workers_.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked: the caller does the rest.
    }
}

void WorkerPool::Work(Job& job) {
    // The atomic add gives each index to one thread only. Relaxed order is enough because the job
    // itself was published under mutex_.
    for (std::size_t i; (i = job.next.fetch_add(1, std::memory_order_relaxed)) < job.count;) {
        try {
            (*job.task)(i);
        } catch (...) {
            std::lock_guard lock(job.errorMutex);
            // Tasks can fail in any order: if 5 throws before 2, the error of 2 replaces it.
            if (!job.error || i < job.errorIndex) {
                job.error = std::current_exception();
                job.errorIndex = i;
            }
        }
    }
}

void WorkerPool::WorkerLoop() {
    tOnWorker = true;
    std::size_t seen = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        // The serial keeps a worker that has run out of indices from entering the same job again
        // while job_ is still set.
        wake_.wait(lock, [&] { return stopping_ || (job_ && jobSerial_ != seen); });
        if (stopping_) return;
        seen = jobSerial_;
        Job* job = job_;
        // Counted before the lock is released, so Run cannot see zero between a worker taking the
        // pointer and using it.
        ++busy_;
        lock.unlock();
        Work(*job);
        lock.lock();
        if (--busy_ == 0) done_.notify_all();
    }
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    Job job;
    job.count = count;
    job.task = &task;
    // Locked only as the last test below, so a forked child never touches it. A second thread that
    // finds it taken runs its job alone instead of waiting.
    std::unique_lock run(runMutex_, std::defer_lock);
    // A forked child has none of the workers (and maybe a lock held by a thread it does not have).
    const bool shared = count > 1 && threads_ > 0 && !tOnWorker && static_cast<long>(::getpid()) == ownerPid_ &&
                        run.try_lock();
    if (shared) {
        std::lock_guard lock(mutex_);
        Start();
        job_ = &job;
        ++jobSerial_;
    }
    if (shared) wake_.notify_all();
    Work(job);
    if (shared) {
        std::unique_lock lock(mutex_);
        job_ = nullptr;  // a worker that wakes late finds no job
        done_.wait(lock, [&] { return busy_ == 0; });
    }
    if (job.error) std::rethrow_exception(job.error);
}

}  // namespace engine
