#include "analysis/EnvelopeFold.h"

#include "analysis/Beam.h"
#include "analysis/BeamAnalysis.h"
#include "analysis/KeptBytes.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace
{
constexpr int kMomentType = 0;
constexpr int kReactionType = 4;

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

void CEnvelopeFold::Start(std::size_t nReactions)
{
    m_nPositions = 0;
    m_nPoints = 0;
    m_vReactions.resize(nReactions);
}

void CEnvelopeFold::Add(const std::vector<double>& M, const std::vector<double>& V,
                        const std::vector<double>& reactions)
{
    RequireSameLength(reactions.size(), m_vReactions.size());
    RequireSameLength(M.size(), V.size());
    const std::size_t n = M.size();
    if (m_nPositions == 0)
    {
        // The first position's effects as they stand, then folded like every other.
        m_nPoints = n;
        m_vPeak.assign(kSides * n, 0);
        m_vValue.resize(kSides * n);
        std::copy(M.begin(), M.end(), m_vValue.begin() + kMomentMax * n);
        std::copy(M.begin(), M.end(), m_vValue.begin() + kMomentMin * n);
        std::copy(V.begin(), V.end(), m_vValue.begin() + kShearMax * n);
        std::copy(V.begin(), V.end(), m_vValue.begin() + kShearMin * n);
    }
    RequireSameLength(n, m_nPoints);
    Fold(kMomentMax, kMomentMin, M);
    Fold(kShearMax, kShearMin, V);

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
void CEnvelopeFold::Fold(Side upper, Side lower, const std::vector<double>& values)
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
            const double up = Upper(in[i]);
            const double down = Lower(in[i]);
            if (high[i] < up)
                high[i] = up;
            if (down < low[i])
                low[i] = down;
        }
        return;
    }
    // From here on high[i] is not below zero and low[i] not above it (or
    // either is not a number), so comparing the effect itself decides as
    // comparing max(effect, 0) and min(effect, 0) would, and keeps the same value.
    for (std::size_t i = 0; i < n; ++i)
    {
        const double val = in[i];
        if (high[i] < val)
        {
            high[i] = val;
            highAt[i] = position;
        }
        if (val < low[i])
        {
            low[i] = val;
            lowAt[i] = position;
        }
    }
}

void CEnvelopeFold::Release()
{
    std::vector<std::uint32_t>().swap(m_vPeak);
    std::vector<double>().swap(m_vValue);
    std::vector<ReactionExtremes>().swap(m_vReactions);
    m_nPoints = 0;
}

std::uint64_t CEnvelopeFold::GetHeapBytes() const
{
    return HeapBlockBytes(m_vPeak.capacity() * sizeof(std::uint32_t)) +
           HeapBlockBytes(m_vValue.capacity() * sizeof(double)) +
           HeapBlockBytes(m_vReactions.capacity() * sizeof(ReactionExtremes));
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
