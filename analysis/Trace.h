#pragma once

// Developer trace: lines go to stderr only when the environment variable
// QEL_TRACE is set (to anything) at program start. Users never see them.
bool IsTraceOn();

// printf-style; call only after IsTraceOn() so that a quiet run pays nothing
// for formatting.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
