#include "analysis/ParallelTasks.h"

#include "analysis/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{
// The threads this process may run on, which may be fewer than the machine has.
unsigned UsableCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(std::thread::hardware_concurrency(), 1u);
}
} // namespace

unsigned CountThreads(std::size_t n, unsigned nThreads)
{
    const unsigned threads = nThreads != 0 ? nThreads : UsableCpus();
    return static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), std::max<std::size_t>(n, 1)));
}

std::vector<std::exception_ptr> RunTasksInParallel(std::size_t n, unsigned nThreads,
                                                   const std::function<void(std::size_t)>& task)
{
    std::vector<std::exception_ptr> errors(n);
    const TaskFailure failure = RunTasksOnThreads(n, nThreads, [&task](std::size_t i, unsigned) { task(i); });
    if (failure.nFailed < n)
        errors[failure.nFailed] = failure.error;
    return errors;
}

TaskFailure RunTasksOnThreads(std::size_t n, unsigned nThreads,
                              const std::function<void(std::size_t i, unsigned thread)>& task)
{
    std::mutex mutex;
    TaskFailure first{n, nullptr};
    // Apart, so that taking the next tasks, which every thread writes, does
    // not take from the others the line they read for a failure.
    struct alignas(64) Counter
    {
        std::atomic<std::size_t> value;
    };
    Counter next{{0}};
    Counter firstFailed{{n}};
    const unsigned threads = CountThreads(n, nThreads);
    // A few tasks at a time, in order, so that the threads seldom meet at the
    // counter; still small against what each thread does.
    const std::size_t nEach = std::clamp<std::size_t>(n / (std::size_t(threads) * 64), 1, 16);
    const auto work = [&](unsigned thread) {
        for (std::size_t start = next.value.fetch_add(nEach); start < n && start < firstFailed.value.load();
             start = next.value.fetch_add(nEach))
            for (std::size_t i = start; i < std::min(n, start + nEach) && i < firstFailed.value.load(); ++i)
            {
                try
                {
                    task(i, thread);
                }
                catch (...)
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    if (i < first.nFailed)
                        first = {i, std::current_exception()};
                    firstFailed.value = first.nFailed;
                }
            }
    };

    if (threads > 1 && WorkerPool::Run(threads - 1, work))
        return first;
    // The kept threads are in another run: threads of this run's own.
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
    {
        try
        {
            pool.emplace_back(work, t);
        }
        catch (const std::system_error&)
        {
            break; // fewer threads: the calling thread still does the rest
        }
    }
    work(0); // the calling thread works too, and so waits for the result
    for (std::thread& thread : pool)
        thread.join();
    return first;
}
