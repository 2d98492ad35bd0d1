#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

// Independent tasks run on the CPUs this process may use.

// The first task, in task order, that failed, and its error: nFailed is the
// number of tasks when none did.
struct TaskFailure
{
    std::size_t nFailed;
    std::exception_ptr error;
};

// Runs task(i) for every i below n on up to nThreads threads (0: one per
// core) and returns the errors by task. Once a task fails, tasks after it
// are skipped: only the first error in task order counts, and is the one given.
std::vector<std::exception_ptr> RunTasksInParallel(std::size_t n, unsigned nThreads,
                                                   const std::function<void(std::size_t)>& task);
// The same, telling each task which of the threads runs it (below nThreads,
// or below the number of cores): one thread's tasks may share its storage.
TaskFailure RunTasksOnThreads(std::size_t n, unsigned nThreads,
                              const std::function<void(std::size_t i, unsigned thread)>& task);
// The threads RunTasksOnThreads uses for n tasks (nThreads 0: one per core).
unsigned CountThreads(std::size_t n, unsigned nThreads);
