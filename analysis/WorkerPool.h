#pragma once
#include <functional>

// Threads kept from one parallel run to the next: starting a thread costs
// about as much as a short run of tasks, and a command makes several runs.
// The threads of a run are numbered 1 and up; the caller itself is 0.
namespace WorkerPool
{
// Runs work(t) for each of threads 1..nHelpers that the pool can give at
// once, while the caller runs work(0), and returns true once every one that
// started is done. A thread still starting is left out: the work must be
// shared out among the threads as they come, so that it is done whichever
// join. work must not throw. False, with nothing run, while the pool is in
// another run (another caller's, or one that this caller takes part in).
bool Run(unsigned nHelpers, const std::function<void(unsigned thread)>& work);

} // namespace WorkerPool
