/*
 * Detects AVX2 and keeps the chosen build in an atomic flag, which starts on the wide build where
 * the processor has it.
 */
#include "analysis/VectorWidth.h"

#include <stdexcept>

bool HasWideVectors()
{
#if QEL_HAS_WIDE_BUILD
    // Also asked before other static objects are made.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

std::atomic<bool> vector_width_detail::g_bWide{HasWideVectors()};

VectorWidth GetVectorWidth()
{
    return UseWideVectors() ? VectorWidth::kWide : VectorWidth::kBaseline;
}

void SetVectorWidth(VectorWidth width)
{
    // Asking for kWide without AVX2 throws and leaves the flag unchanged.
    if (width == VectorWidth::kWide && !HasWideVectors())
        throw std::invalid_argument("This processor has no wide vectors");
    vector_width_detail::g_bWide = width == VectorWidth::kWide;
}
