#pragma once
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

// Runs a piece of work in a fresh child process, so that nothing freed by an
// earlier run is reused, and measures it the way the user feels it: wall time,
// CPU time of all its threads, and the peak resident memory of the process
// (the heap with its mmap'd blocks, and everything else), against the
// resident memory it started from.
struct FreshRun
{
    double wallMs = 0.0;
    double cpuMs = 0.0;   // all threads of the child
    double peakMB = 0.0;  // peak resident set of the child
    double startMB = 0.0; // resident set when the work began
    double values[8] = {}; // what the work reports (counts, times)
};

namespace fresh
{
inline double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double ResidentMB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A child started on its work, not yet waited for.
struct Child
{
    pid_t pid = -1;
    int channel = -1;
};

// Starts work in a child; work fills values, which are handed back to the parent.
inline Child Start(const std::function<void(double* values)>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("no pipe");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("no fork");
    if (pid == 0)
    {
        close(channel[0]);
        FreshRun r;
        r.startMB = ResidentMB();
        const double wall = Seconds(CLOCK_MONOTONIC);
        work(r.values);
        r.wallMs = (Seconds(CLOCK_MONOTONIC) - wall) * 1000.0;
        const bool ok = write(channel[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        _exit(ok ? 0 : 1);
    }
    close(channel[1]);
    return Child{pid, channel[0]};
}

// Waits for the child and measures it.
inline FreshRun Finish(const Child& child)
{
    FreshRun r;
    const bool got = read(child.channel, &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(child.channel);
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measured run failed");
    r.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0);
    r.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return r;
}

inline FreshRun Run(const std::function<void(double* values)>& work)
{
    return Finish(Start(work));
}

inline void Report(benchmark::State& state, const FreshRun& r)
{
    state.SetIterationTime(r.wallMs / 1000.0);
    state.counters["wall_ms"] = r.wallMs;
    state.counters["cpu_ms_all_threads"] = r.cpuMs;
    state.counters["peak_rss_MB"] = r.peakMB;
    state.counters["work_MB"] = r.peakMB - r.startMB;
}
} // namespace fresh
