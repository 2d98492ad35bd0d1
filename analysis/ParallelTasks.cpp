#include "analysis/ParallelTasks.h"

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
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstFailed{n};
    const auto work = [&](unsigned thread) {
        for (std::size_t i = next++; i < n && i < firstFailed.load(); i = next++)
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
                firstFailed = first.nFailed;
            }
        }
    };

    const unsigned threads = CountThreads(n, nThreads);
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
