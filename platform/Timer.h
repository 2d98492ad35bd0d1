#pragma once
#include <cstdint>

// Milliseconds of a steady clock as a 32-bit value that wraps, for elapsed times.
std::uint32_t timeGetTime();
