#pragma once
#include <functional>

// Threads kept from one parallel run to the next: starting a thread costs
// about as much as a short run of tasks, and a command makes several runs.
// The threads of a run are numbered 1 and up; the caller itself is 0.
namespace WorkerPool
{
// Runs work(t) for threads t = 1..nHelpers as they join, starting those the
// pool lacks, while the caller runs work(0); returns true once every one
// that joined is done. A thread that joins late may find nothing left: the
// work must be shared out as the threads come, so that it is done whichever
// join. work must not throw. False, with nothing run, while the pool is in
// another run (another caller's, or one that this caller takes part in).
bool Run(unsigned nHelpers, const std::function<void(unsigned thread)>& work);

} // namespace WorkerPool
