/*
 * Checks QEL_TRACE once, on the first call, and keeps the answer; Trace writes to stderr, adding
 * no newline.
 */
#include "analysis/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

bool IsTraceOn()
{
    static const bool on = std::getenv("QEL_TRACE") != nullptr;
    return on;
}

void Trace(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}
