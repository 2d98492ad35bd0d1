#pragma once
#include <atomic>

// The loops run at every load position are built twice: for the baseline
// x86-64 (two doubles a vector) and for processors with AVX2 (four), and the
// wider build is chosen at start-up where the processor has it. Both do the
// same IEEE operations on every entry in the same order, without fused
// multiply-add, so they give the same bits.
enum class VectorWidth
{
    kBaseline,
    kWide
};

// Whether this processor runs the wide build.
bool HasWideVectors();
// The build in use; tests choose one (kWide only where HasWideVectors),
// with no analysis running.
VectorWidth GetVectorWidth();
void SetVectorWidth(VectorWidth width);

namespace vector_width_detail
{
extern std::atomic<bool> g_bWide;
}

inline bool UseWideVectors()
{
    return vector_width_detail::g_bWide.load(std::memory_order_relaxed);
}

// Marks the wide build of a loop; its callees are built into it too.
#if defined(__GNUC__) && defined(__x86_64__)
#define QEL_HAS_WIDE_BUILD 1
#define QEL_WIDE_VECTORS __attribute__((target("avx2"), flatten))
#else
#define QEL_HAS_WIDE_BUILD 0
#define QEL_WIDE_VECTORS
#endif
