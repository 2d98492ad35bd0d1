#include "analysis/EnvelopeFold.h"

#include "analysis/Beam.h"
#include "analysis/BeamAnalysis.h"
#include "analysis/KeptBytes.h"

#include "analysis/VectorWidth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#if defined(__SSE2__) || QEL_HAS_WIDE_BUILD
#include <immintrin.h>
#endif

namespace
{
constexpr int kMomentType = 0;
constexpr int kReactionType = 4;

// A bound of round-off that clears nothing: the values came cleared.
constexpr double kNoClearing = -1.0;

// Reaction values within this of zero count as both non-negative and non-positive.
constexpr double kReactionTolerance = 0.001;

void RequireSameLength(std::size_t a, std::size_t b)
{
    assert(a == b);
    if (a != b)
        throw std::logic_error("Envelope arrays differ in length");
}

// What an envelope side keeps of an effect: max(effect, 0) above, min(effect, 0) below.
double Upper(double val)
{
    return val < 0.0 ? 0.0 : val;
}

double Lower(double val)
{
    return 0.0 < val ? 0.0 : val;
}

// The first greatest (bMax) or least entry, as std::max_element and std::min_element pick it.
std::size_t Extreme(const double* values, std::size_t n, bool bMax)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < n; ++i)
    {
        const bool better = bMax ? values[best] < values[i] : values[i] < values[best];
        if (better)
            best = i;
    }
    return best;
}
} // namespace

double CEnvelopeFold::ReactionEntry(double r, bool bMax)
{
    return bMax ? (r > -kReactionTolerance ? r : 0.0) : (r < kReactionTolerance ? r : 0.0);
}

void CEnvelopeFold::Start(std::size_t nReactions, bool bCriticalOnly)
{
    m_nPositions = 0;
    m_nPoints = 0;
    m_bCriticalOnly = bCriticalOnly;
    m_bNotANumber = false;
    // Whole envelopes take the room of the critical entries' working values.
    if (!bCriticalOnly)
        std::vector<double>().swap(m_vClipped);
    m_vReactions.resize(nReactions);
}

void CEnvelopeFold::Add(const std::vector<double>& M, const std::vector<double>& V,
                        const std::vector<double>& reactions)
{
    Add(M, V, reactions, RoundOffBounds{kNoClearing, kNoClearing});
}

void CEnvelopeFold::Add(const std::vector<double>& M, const std::vector<double>& V,
                        const std::vector<double>& reactions, const RoundOffBounds& bounds)
{
    RequireSameLength(reactions.size(), m_vReactions.size());
    RequireSameLength(M.size(), V.size());
    const std::size_t n = M.size();
    const bool wide = UseWideVectors();
    if (m_bCriticalOnly)
    {
        if (m_nPositions == 0)
            m_nPoints = n;
        RequireSameLength(n, m_nPoints);
        FoldCritical(kMomentMax, kMomentMin, M, bounds.moment, wide);
        FoldCritical(kShearMax, kShearMin, V, bounds.force, wide);
    }
    else if (m_nPositions == 0)
    {
        // The first position's effects as they stand, then folded like every other.
        m_nPoints = n;
        m_vPeak.assign(kSides * n, 0);
        m_vValue.resize(kSides * n);
        double* value = m_vValue.data();
        for (std::size_t i = 0; i < n; ++i)
        {
            const double moment = ClearRoundOff(M[i], bounds.moment);
            const double shear = ClearRoundOff(V[i], bounds.force);
            value[kMomentMax * n + i] = moment;
            value[kMomentMin * n + i] = moment;
            value[kShearMax * n + i] = shear;
            value[kShearMin * n + i] = shear;
        }
    }
    if (!m_bCriticalOnly)
    {
        RequireSameLength(n, m_nPoints);
        Fold(kMomentMax, kMomentMin, M, bounds.moment, wide);
        Fold(kShearMax, kShearMin, V, bounds.force, wide);
    }

    // Each series entry against the first greatest and least so far.
    for (std::size_t j = 0; j < reactions.size(); ++j)
    {
        const double up = ReactionEntry(reactions[j], true);
        const double down = ReactionEntry(reactions[j], false);
        ReactionExtremes& extremes = m_vReactions[j];
        if (m_nPositions == 0 || extremes.max.val < up)
            extremes.max = {up, j, m_nPositions};
        if (m_nPositions == 0 || down < extremes.min.val)
            extremes.min = {down, j, m_nPositions};
    }
    ++m_nPositions;
}

// vMax keeps max(effect, 0) and vMin min(effect, 0); ties keep what the
// envelope holds. Only the position an entry comes from is kept for good.
void CEnvelopeFold::Fold(Side upper, Side lower, const std::vector<double>& values, double bound, bool wide)
{
    const std::size_t n = values.size();
    const std::uint32_t position = m_nPositions;
    const double* in = values.data();
    double* high = m_vValue.data() + upper * n;
    double* low = m_vValue.data() + lower * n;
    std::uint32_t* highAt = m_vPeak.data() + upper * n;
    std::uint32_t* lowAt = m_vPeak.data() + lower * n;
    if (position == 0)
    {
        for (std::size_t i = 0; i < n; ++i)
        {
            const double val = ClearRoundOff(in[i], bound);
            const double up = Upper(val);
            const double down = Lower(val);
            if (high[i] < up)
                high[i] = up;
            if (down < low[i])
                low[i] = down;
        }
        return;
    }
    if (wide)
        FoldWide(in, n, bound, position, high, low, highAt, lowAt);
    else
        FoldEntries(in, n, bound, position, high, low, highAt, lowAt);
}

// From the second position on, high[i] is not below zero and low[i] not
// above it (or either is not a number), so comparing the effect itself
// decides as comparing max(effect, 0) and min(effect, 0) would, and keeps the
// same value. Every entry is written, chosen without a branch, so that the
// loop runs in vectors.
void CEnvelopeFold::FoldEntries(const double* in, std::size_t n, double bound, std::uint32_t position, double* high,
                                double* low, std::uint32_t* highAt, std::uint32_t* lowAt)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const double val = ClearRoundOff(in[i], bound);
        const double h = high[i];
        const double l = low[i];
        const bool up = h < val;
        const bool down = val < l;
        high[i] = up ? val : h;
        highAt[i] = up ? position : highAt[i];
        low[i] = down ? val : l;
        lowAt[i] = down ? position : lowAt[i];
    }
}

// FoldEntries four entries a turn: the same clearing and comparisons (false
// where either side is not a number) choosing the same bits.
void CEnvelopeFold::FoldWide(const double* in, std::size_t n, double bound, std::uint32_t position, double* high,
                             double* low, std::uint32_t* highAt, std::uint32_t* lowAt)
{
    std::size_t i = 0;
#if QEL_HAS_WIDE_BUILD
    const __m128i at = _mm_set1_epi32(static_cast<int>(position));
    const __m256d limit = _mm256_set1_pd(bound);
    const __m256d sign = _mm256_set1_pd(-0.0);
    for (; i + 4 <= n; i += 4)
    {
        // As ClearRoundOff: +0 (all bits clear) where |value| <= bound.
        const __m256d raw = _mm256_loadu_pd(in + i);
        const __m256d small = _mm256_cmp_pd(_mm256_andnot_pd(sign, raw), limit, _CMP_LE_OQ);
        const __m256d val = _mm256_andnot_pd(small, raw);
        const __m256d h = _mm256_loadu_pd(high + i);
        const __m256d l = _mm256_loadu_pd(low + i);
        const __m256d up = _mm256_cmp_pd(h, val, _CMP_LT_OQ);
        const __m256d down = _mm256_cmp_pd(val, l, _CMP_LT_OQ);
        _mm256_storeu_pd(high + i, _mm256_blendv_pd(h, val, up));
        _mm256_storeu_pd(low + i, _mm256_blendv_pd(l, val, down));
        auto* highPeaks = reinterpret_cast<__m128i*>(highAt + i);
        auto* lowPeaks = reinterpret_cast<__m128i*>(lowAt + i);
        // The low halves of the 64-bit choices, one per 32-bit position.
        const __m128i upAt = _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(_mm256_castpd256_pd128(up)),
                                                             _mm_castpd_ps(_mm256_extractf128_pd(up, 1)),
                                                             _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i downAt = _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(_mm256_castpd256_pd128(down)),
                                                               _mm_castpd_ps(_mm256_extractf128_pd(down, 1)),
                                                               _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_si128(highPeaks, _mm_blendv_epi8(_mm_loadu_si128(highPeaks), at, upAt));
        _mm_storeu_si128(lowPeaks, _mm_blendv_epi8(_mm_loadu_si128(lowPeaks), at, downAt));
    }
#endif
    FoldEntries(in + i, n - i, bound, position, high + i, low + i, highAt + i, lowAt + i);
}

// The critical entry of a whole envelope side is, of all the entries the
// positions bring in (max(effect, 0) or min(effect, 0) at the first, the
// effect itself after it), the greatest (least), the one at the first output
// point among equal ones, and there the one of the first position; its
// value's bits are those of that entry. Each position is searched for the
// first point of its own extreme only when that can change the entry.
void CEnvelopeFold::FoldCritical(Side upper, Side lower, const std::vector<double>& values, double bound, bool wide)
{
    const std::size_t n = values.size();
    const double* in = values.data();
    if (n == 0 || m_bNotANumber)
        return;
    if (m_nPositions == 0)
    {
        FoldCriticalFirst(upper, lower, in, n, bound, wide);
        return;
    }
    double greatest = 0.0;
    double least = 0.0;
    const bool numbers = wide ? ExtremesWide(in, n, greatest, least) : Extremes(in, n, greatest, least);
    if (!numbers)
    {
        m_bNotANumber = true;
        return;
    }
    // Clearing keeps the order of the values (it takes those within the
    // bound to zero, between the others), so the extremes of the cleared
    // values are the cleared extremes.
    greatest = ClearRoundOff(greatest, bound);
    least = ClearRoundOff(least, bound);
    Entry& high = m_critical[upper];
    if (!(greatest < high.val))
    {
        const std::size_t at = FirstCleared(in, n, greatest, bound, wide);
        if (high.val < greatest || at < high.at)
            high = {ClearRoundOff(in[at], bound), at, m_nPositions};
    }
    Entry& low = m_critical[lower];
    if (!(low.val < least))
    {
        const std::size_t at = FirstCleared(in, n, least, bound, wide);
        if (least < low.val || at < low.at)
            low = {ClearRoundOff(in[at], bound), at, m_nPositions};
    }
}

// The first position's entries are max(effect, 0) and min(effect, 0): its
// critical entries are the first greatest and least of those.
void CEnvelopeFold::FoldCriticalFirst(Side upper, Side lower, const double* in, std::size_t n, double bound,
                                      bool wide)
{
    m_vClipped.resize(2 * n);
    double* ups = m_vClipped.data();
    double* downs = ups + n;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double val = ClearRoundOff(in[i], bound);
        ups[i] = Upper(val);
        downs[i] = Lower(val);
    }
    double greatest = 0.0;
    double least = 0.0;
    double unused = 0.0;
    if (!(wide ? ExtremesWide(ups, n, greatest, unused) : Extremes(ups, n, greatest, unused)) ||
        !(wide ? ExtremesWide(downs, n, unused, least) : Extremes(downs, n, unused, least)))
    {
        m_bNotANumber = true;
        return;
    }
    const std::size_t high = FirstEqual(ups, n, greatest, wide);
    const std::size_t low = FirstEqual(downs, n, least, wide);
    m_critical[upper] = {ups[high], high, 0};
    m_critical[lower] = {downs[low], low, 0};
}

// A cleared value other than zero is a value that clearing left as it was;
// zero is what every value within the bound became (or, with nothing
// cleared, a zero of either sign).
std::size_t CEnvelopeFold::FirstCleared(const double* in, std::size_t n, double value, double bound, bool wide)
{
    return value == 0.0 && bound >= 0.0 ? FirstWithin(in, n, bound) : FirstEqual(in, n, value, wide);
}

std::size_t CEnvelopeFold::FirstWithin(const double* in, std::size_t n, double bound)
{
    std::size_t i = 0;
    while (i < n && !(std::fabs(in[i]) <= bound))
        ++i;
    return i;
}

std::size_t CEnvelopeFold::FirstEqual(const double* in, std::size_t n, double value, bool wide)
{
    return wide ? FirstEqualWide(in, n, value)
                            : static_cast<std::size_t>(std::find(in, in + n, value) - in);
}

std::size_t CEnvelopeFold::FirstEqualWide(const double* in, std::size_t n, double value)
{
    std::size_t i = 0;
#if QEL_HAS_WIDE_BUILD
    const __m256d wanted = _mm256_set1_pd(value);
    // Sixteen entries a turn until one is equal, then four.
    for (; i + 16 <= n; i += 16)
    {
        const __m256d equal =
            _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(_mm256_loadu_pd(in + i), wanted, _CMP_EQ_OQ),
                                      _mm256_cmp_pd(_mm256_loadu_pd(in + i + 4), wanted, _CMP_EQ_OQ)),
                         _mm256_or_pd(_mm256_cmp_pd(_mm256_loadu_pd(in + i + 8), wanted, _CMP_EQ_OQ),
                                      _mm256_cmp_pd(_mm256_loadu_pd(in + i + 12), wanted, _CMP_EQ_OQ)));
        if (_mm256_movemask_pd(equal) != 0)
            break;
    }
    for (; i + 4 <= n; i += 4)
    {
        const int equal = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(in + i), wanted, _CMP_EQ_OQ));
        if (equal != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(equal)));
    }
#endif
    while (i < n && !(in[i] == value))
        ++i;
    return i;
}

bool CEnvelopeFold::Extremes(const double* in, std::size_t n, double& greatest, double& least)
{
#if defined(__SSE2__)
    // In pairs; the order of comparison does not matter between numbers.
    __m128d high = _mm_set1_pd(in[0]);
    __m128d low = high;
    __m128d notANumber = _mm_setzero_pd();
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2)
    {
        const __m128d v = _mm_loadu_pd(in + i);
        high = _mm_max_pd(high, v);
        low = _mm_min_pd(low, v);
        notANumber = _mm_or_pd(notANumber, _mm_cmpunord_pd(v, v));
    }
    double highs[2];
    double lows[2];
    _mm_storeu_pd(highs, high);
    _mm_storeu_pd(lows, low);
    greatest = highs[0] < highs[1] ? highs[1] : highs[0];
    least = lows[1] < lows[0] ? lows[1] : lows[0];
    bool numbers = _mm_movemask_pd(notANumber) == 0;
#else
    greatest = in[0];
    least = in[0];
    bool numbers = true;
    std::size_t i = 0;
#endif
    for (; i < n; ++i)
    {
        numbers = numbers && in[i] == in[i];
        greatest = greatest < in[i] ? in[i] : greatest;
        least = in[i] < least ? in[i] : least;
    }
    return numbers;
}

bool CEnvelopeFold::ExtremesWide(const double* in, std::size_t n, double& greatest, double& least)
{
#if QEL_HAS_WIDE_BUILD
    // Four vectors a turn, each into extremes of its own, so that the
    // comparisons of one need not wait for another's.
    __m256d high = _mm256_set1_pd(in[0]);
    __m256d low = high;
    __m256d notANumber = _mm256_setzero_pd();
    std::size_t i = 0;
    if (n >= 16)
    {
        __m256d high1 = high, high2 = high, high3 = high;
        __m256d low1 = high, low2 = high, low3 = high;
        for (; i + 16 <= n; i += 16)
        {
            const __m256d v0 = _mm256_loadu_pd(in + i);
            const __m256d v1 = _mm256_loadu_pd(in + i + 4);
            const __m256d v2 = _mm256_loadu_pd(in + i + 8);
            const __m256d v3 = _mm256_loadu_pd(in + i + 12);
            high = _mm256_max_pd(high, v0);
            high1 = _mm256_max_pd(high1, v1);
            high2 = _mm256_max_pd(high2, v2);
            high3 = _mm256_max_pd(high3, v3);
            low = _mm256_min_pd(low, v0);
            low1 = _mm256_min_pd(low1, v1);
            low2 = _mm256_min_pd(low2, v2);
            low3 = _mm256_min_pd(low3, v3);
            notANumber = _mm256_or_pd(notANumber, _mm256_or_pd(_mm256_cmp_pd(v0, v1, _CMP_UNORD_Q),
                                                               _mm256_cmp_pd(v2, v3, _CMP_UNORD_Q)));
        }
        high = _mm256_max_pd(_mm256_max_pd(high, high1), _mm256_max_pd(high2, high3));
        low = _mm256_min_pd(_mm256_min_pd(low, low1), _mm256_min_pd(low2, low3));
    }
    for (; i + 4 <= n; i += 4)
    {
        const __m256d v = _mm256_loadu_pd(in + i);
        high = _mm256_max_pd(high, v);
        low = _mm256_min_pd(low, v);
        notANumber = _mm256_or_pd(notANumber, _mm256_cmp_pd(v, v, _CMP_UNORD_Q));
    }
    // The two halves, then the two entries of the last pair.
    __m128d high2 = _mm_max_pd(_mm256_castpd256_pd128(high), _mm256_extractf128_pd(high, 1));
    __m128d low2 = _mm_min_pd(_mm256_castpd256_pd128(low), _mm256_extractf128_pd(low, 1));
    high2 = _mm_max_sd(high2, _mm_unpackhi_pd(high2, high2));
    low2 = _mm_min_sd(low2, _mm_unpackhi_pd(low2, low2));
    double most = _mm_cvtsd_f64(high2);
    double fewest = _mm_cvtsd_f64(low2);
    bool numbers = _mm256_movemask_pd(notANumber) == 0;
    for (; i < n; ++i)
    {
        numbers = numbers && in[i] == in[i];
        most = most < in[i] ? in[i] : most;
        fewest = in[i] < fewest ? in[i] : fewest;
    }
    greatest = most;
    least = fewest;
    return numbers;
#else
    return Extremes(in, n, greatest, least);
#endif
}

void CEnvelopeFold::Release()
{
    std::vector<double>().swap(m_vClipped);
    std::vector<std::uint32_t>().swap(m_vPeak);
    std::vector<double>().swap(m_vValue);
    std::vector<ReactionExtremes>().swap(m_vReactions);
    m_nPoints = 0;
}

std::uint64_t CEnvelopeFold::GetHeapBytes() const
{
    return HeapBlockBytes(m_vPeak.capacity() * sizeof(std::uint32_t)) +
           HeapBlockBytes(m_vValue.capacity() * sizeof(double)) +
           HeapBlockBytes(m_vReactions.capacity() * sizeof(ReactionExtremes)) +
           HeapBlockBytes(m_vClipped.capacity() * sizeof(double));
}

CEnvelopeFold::Entry CEnvelopeFold::GetEntry(int type, unsigned i, bool bMax) const
{
    if (m_nPositions == 0)
        throw std::invalid_argument("No load effects to take critical values from");
    if (type == kReactionType)
    {
        if (i >= m_vReactions.size())
            throw std::invalid_argument("No load effects to take critical values from");
        return bMax ? m_vReactions[i].max : m_vReactions[i].min;
    }
    if (m_nPoints == 0)
        throw std::invalid_argument("No load effects to take critical values from");
    if (m_bCriticalOnly)
        return m_critical[type == kMomentType ? (bMax ? kMomentMax : kMomentMin) : (bMax ? kShearMax : kShearMin)];
    const Side side = type == kMomentType ? (bMax ? kMomentMax : kMomentMin) : (bMax ? kShearMax : kShearMin);
    const double* values = m_vValue.data() + side * m_nPoints;
    const std::size_t at = Extreme(values, m_nPoints, bMax);
    return {values[at], at, GetPeaks(side)[at]};
}

double CEnvelopeFold::Where(int type, std::size_t at, const CBeam& beam, const std::vector<double>* points)
{
    if (type == kReactionType)
        return beam.GetRestraintPosition(at);
    return points ? points->at(at) : CBeamAnalysis::GetOutputPoint(beam, at);
}
