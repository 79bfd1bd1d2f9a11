#pragma once
// A few threads for work that splits across cores (the save encoder). The calling thread takes part, so a
// job finishes even when no worker is free: a job started on a worker, while another job runs, or in a
// child process made by fork runs on the caller alone.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // `threads` workers besides the caller; they start with the first job.
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // One less than the cores, at most seven.
    static WorkerPool& Shared();

    // Runs task(i) for every i in [0, count) and returns when all have ended. When tasks throw, the
    // exception of the lowest index is rethrown after every task has ended.
    void Run(std::size_t count, const std::function<void(std::size_t)>& task);
    // Workers plus the caller.
    std::size_t Parallelism() const { return threads_ + 1; }

private:
    struct Job;
    void Start();
    void WorkerLoop();
    static void Work(Job& job);

    const std::size_t threads_;
    const long ownerPid_;
    std::mutex runMutex_;  // one job at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> workers_;
    Job* job_ = nullptr;
    std::size_t jobSerial_ = 0;
    std::size_t busy_ = 0;  // workers inside the current job
    bool stopping_ = false;
};

}  // namespace engine
