#pragma once
#include <cstdint>
#include <functional>

// Milliseconds of a steady clock as a 32-bit value that wraps, for elapsed times.
std::uint32_t timeGetTime();

// Tests feed timeGetTime their own readings (a count about to wrap); an
// empty source goes back to the steady clock.
using TimeSource = std::function<std::uint32_t()>;
void SetTimeSource(TimeSource source);
