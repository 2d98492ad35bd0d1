#pragma once
// What the kernel and the allocator say of this process's memory, read
// alike by the memory tests and the benchmarks.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A line of /proc/self/status ("VmRSS:", "VmHWM:", "VmPeak:"), in bytes.
inline double StatusBytes(const char* key)
{
    double kB = 0.0;
    if (FILE* f = std::fopen("/proc/self/status", "r"))
    {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, std::strlen(key)) == 0)
                kB = std::atof(line + std::strlen(key));
        std::fclose(f);
    }
    return kB * 1024.0;
}

// The bytes the heap has handed out and not had back, its mmap'd blocks included.
inline double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Makes the peak resident memory ("VmHWM:") the resident memory of now, so
// that a test measures its own peak whatever ran before it.
inline void ResetPeakResident()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w"))
    {
        std::fputs("5", f);
        std::fclose(f);
    }
}
