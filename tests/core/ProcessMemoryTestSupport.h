#pragma once
// What the kernel says of this process's memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A line of /proc/self/status ("VmRSS:", "VmHWM:"), in bytes.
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
