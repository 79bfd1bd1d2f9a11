/*
 * Runs jobs on a worker pool and checks that no task is lost or repeated with several callers, a
 * failing task, nested jobs and a forked process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/base/WorkerPool.h"

namespace {

// Runs a job of `count` tasks and checks each ran exactly once.
bool RunsEachOnce(engine::WorkerPool& pool, std::size_t count) {
    // A lost task leaves 0 and a repeated one 2. Run must not return before its tasks end, since
    // they write into this local vector.
    std::vector<std::atomic<int>> runs(count);
    pool.Run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
    for (auto& r : runs)
        if (r.load() != 1) return false;
    return true;
}

}  // namespace

TEST(WorkerPoolThreads, EveryTaskRunsOnceJobAfterJobAndFromSeveralCallers) {
    engine::WorkerPool pool(3);
    EXPECT_EQ(pool.Parallelism(), 4u);
    for (std::size_t count : {0u, 1u, 2u, 7u, 1000u}) EXPECT_TRUE(RunsEachOnce(pool, count)) << count;
    // Callers at once: one gets the workers, the others run their jobs themselves.
    std::vector<std::thread> callers;
    std::atomic<int> good{0};
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int k = 0; k < 20; ++k)
                if (RunsEachOnce(pool, 200)) good.fetch_add(1);
        });
    for (auto& t : callers) t.join();
    // Four callers with 20 jobs each make 80.
    EXPECT_EQ(good.load(), 80);
}

TEST(WorkerPoolThreads, TheFirstFailingTaskIsRethrownAfterAllHaveRun) {
    engine::WorkerPool pool(3);
    std::atomic<int> ran{0};
    try {
        pool.Run(100, [&](std::size_t i) {
            ran.fetch_add(1);
            // Two tasks throw, and the lower index must be reported even if task 70 fails earlier
            // in time. The other tasks still run, so the count reaches 100.
            if (i == 70 || i == 30) throw std::runtime_error("task " + std::to_string(i));
        });
        FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task 30");
    }
    EXPECT_EQ(ran.load(), 100);
    EXPECT_TRUE(RunsEachOnce(pool, 50)) << "the pool works after a failed job";
}

TEST(WorkerPoolThreads, AJobInsideATaskRunsInPlace) {
    engine::WorkerPool pool(2);
    std::atomic<int> inner{0};
    // The inner job must not wait for workers that are busy with the outer one, or both could
    // hang. 8 outer tasks of 5 give 40.
    pool.Run(8, [&](std::size_t) { pool.Run(5, [&](std::size_t) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 40);
}

TEST(WorkerPoolThreads, AForkedChildRunsJobsWithoutTheParentsWorkers) {
    engine::WorkerPool pool(3);
    ASSERT_TRUE(RunsEachOnce(pool, 100));  // the workers are running
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // fork copies only the calling thread, so the child has the pool object but none of its
    // workers. The result travels in the exit code, and _exit keeps the child out of the parent's
    // exit handlers and the remaining tests.
    if (child == 0) ::_exit(RunsEachOnce(pool, 100) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit; a child killed by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
