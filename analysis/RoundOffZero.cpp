#include "analysis/RoundOffZero.h"

#include "analysis/VectorWidth.h"

#include <cmath>
#include <limits>

#if defined(__SSE2__) || QEL_HAS_WIDE_BUILD
#include <immintrin.h>
#endif

namespace
{
// Units in the last place of the scale (the loads' magnitudes times the
// beam's length for moments, over its shortest span for forces) that one
// position's arithmetic may leave. Over the library's models on beams of one
// to three spans from 0.75 m, spans 20 times each other included, residues
// reach 1,600 of them (an axle that lands a few ulps of the position beside a
// support of a 0.75 m span, its model 15 m long); genuine values start above
// 23,000 (a moment beside its point of contraflexure).
constexpr double kUlps = 2048.0;

// The loops of the wide build write the values four at a time: read them
// so too, or each read waits for two writes to come together.
QEL_WIDE_VECTORS std::size_t ClearWide(double* values, std::size_t n, double bound)
{
    std::size_t i = 0;
#if QEL_HAS_WIDE_BUILD
    const __m256d limit = _mm256_set1_pd(bound);
    const __m256d sign = _mm256_set1_pd(-0.0);
    for (; i + 4 <= n; i += 4)
    {
        const __m256d value = _mm256_loadu_pd(values + i);
        const __m256d small = _mm256_cmp_pd(_mm256_andnot_pd(sign, value), limit, _CMP_LE_OQ);
        _mm256_storeu_pd(values + i, _mm256_andnot_pd(small, value));
    }
#endif
    return i;
}

double Bound(double scale)
{
    const double bound = kUlps * std::numeric_limits<double>::epsilon() * scale;
    return std::isfinite(bound) ? bound : 0.0;
}
} // namespace

RoundOffBounds GetRoundOffBounds(double loadSum, double length, double shortestSpan)
{
    RoundOffBounds bounds;
    bounds.moment = Bound(loadSum * length);
    bounds.force = Bound(loadSum * (length / shortestSpan));
    return bounds;
}

void ClearRoundOff(double* values, std::size_t n, double bound, bool wide)
{
    // Every position's moments and shears pass through here: in vectors and
    // without a branch, the same bits as one by one (the comparison is false
    // for a value that is not a number, and +0 is all bits clear).
    std::size_t i = wide ? ClearWide(values, n, bound) : 0;
#if defined(__SSE2__)
    const __m128d limit = _mm_set1_pd(bound);
    const __m128d sign = _mm_set1_pd(-0.0);
    for (; i + 2 <= n; i += 2)
    {
        const __m128d value = _mm_loadu_pd(values + i);
        const __m128d small = _mm_cmple_pd(_mm_andnot_pd(sign, value), limit);
        _mm_storeu_pd(values + i, _mm_andnot_pd(small, value));
    }
#endif
    for (; i < n; ++i)
        values[i] = ClearRoundOff(values[i], bound);
}
