// Runs of tasks share threads kept from one run to the next: every run still
// runs each of its tasks once, numbers its threads below its own count, and
// finishes when another run holds the threads, when it is made from inside a
// run, and in a child process that has none of its parent's threads.

#include "analysis/ParallelTasks.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Each task once, and every thread number below the count asked for.
bool RunsEachTaskOnce(std::size_t n, unsigned nThreads)
{
    std::vector<std::atomic<int>> runs(n);
    std::atomic<unsigned> highest{0};
    const unsigned threads = CountThreads(n, nThreads);
    const TaskFailure failure = RunTasksOnThreads(n, nThreads, [&](std::size_t i, unsigned thread) {
        runs[i].fetch_add(1);
        unsigned seen = highest.load();
        while (thread > seen && !highest.compare_exchange_weak(seen, thread))
        {
        }
    });
    const bool once = std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& r) { return r.load() == 1; });
    return failure.nFailed == n && !failure.error && once && highest.load() < threads;
}
} // namespace

TEST(KeptThreads, EveryRunRunsEachTaskOnceOnThreadsNumberedBelowItsCount)
{
    // A large run first, so that later, smaller ones find more threads kept than they ask for.
    for (const auto& [n, nThreads] : std::vector<std::pair<std::size_t, unsigned>>{
             {5000, 0}, {5000, 2}, {3, 0}, {1, 0}, {0, 0}, {20000, 3}, {64, 0}})
        EXPECT_TRUE(RunsEachTaskOnce(n, nThreads)) << n << " tasks on " << nThreads;
}

TEST(KeptThreads, ARunMadeFromInsideARunFinishes)
{
    std::atomic<int> inner{0};
    const TaskFailure outer = RunTasksOnThreads(16, 0, [&](std::size_t, unsigned) {
        RunTasksOnThreads(100, 0, [&](std::size_t, unsigned) { inner.fetch_add(1); });
    });
    EXPECT_EQ(outer.nFailed, 16u);
    EXPECT_EQ(inner.load(), 1600);
}

TEST(KeptThreads, RunsOfTwoCallersAtOnceBothFinish)
{
    std::atomic<bool> okA{false}, okB{false};
    std::thread a([&] {
        bool ok = true;
        for (int k = 0; k < 50; ++k)
            ok = RunsEachTaskOnce(2000, 0) && ok;
        okA = ok;
    });
    std::thread b([&] {
        bool ok = true;
        for (int k = 0; k < 50; ++k)
            ok = RunsEachTaskOnce(2000, 0) && ok;
        okB = ok;
    });
    a.join();
    b.join();
    EXPECT_TRUE(okA.load());
    EXPECT_TRUE(okB.load());
}

TEST(KeptThreads, AChildProcessRunsTasksWithoutItsParentsThreads)
{
    ASSERT_TRUE(RunsEachTaskOnce(5000, 0)); // the parent's threads are kept
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        alarm(60); // a run that waits for threads the child has not ends it
        _exit(RunsEachTaskOnce(5000, 0) && RunsEachTaskOnce(5000, 0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
