/*
 * Reports a load model's critical values over a bridge set as chart series, one maximum and one
 * minimum per bridge, and counts the bytes such an ensemble keeps, either ahead of building it or
 * for the one it now holds.
 */
#include "analysis/CriticalValueEnsemble.h"

#include "analysis/KeptPositions.h"

#include <stdexcept>

namespace
{
template <class Pick>
void FillSeries(const CBatchArray<CCriticalValueResults>& results, std::vector<double>& max,
                std::vector<double>& min, Pick pick)
{
    max.clear();
    min.clear();
    max.reserve(results.size());
    min.reserve(results.size());
    for (const CCriticalValueResults& r : results)
    {
        const CriticalValuePair pair = pick(r);
        // Only the values are copied; where each effect acted is dropped.
        max.push_back(pair.Max.val);
        min.push_back(pair.Min.val);
    }
}
} // namespace

std::uint64_t CCriticalValueEnsemble::CountKeptBytes(std::size_t nResults, std::uint64_t nBeamBytes)
{
    return SaturatingSum(SharedBlockBytes<CCriticalValueEnsemble>() +
                             HeapBlockBytes(SaturatingProduct(nResults, sizeof(CCriticalValueResults))),
                         nBeamBytes);
}

void CCriticalValueEnsemble::HoldKeptBytes(bool bWithBeams)
{
    std::uint64_t bytes = SharedBlockBytes<CCriticalValueEnsemble>() +
                          HeapBlockBytes(m_vCritResults.capacity() * sizeof(CCriticalValueResults));
    // Results read from a file, or otherwise without a beam, add nothing for beams.
    for (const CCriticalValueResults& r : m_vCritResults)
        if (bWithBeams && r.GetBeam())
            bytes += CKeptPositions::BeamBytes(*r.GetBeam());
    m_hold.Set(bytes);
}

void CCriticalValueEnsemble::GetBMSeries(std::vector<double>& max, std::vector<double>& min) const
{
    FillSeries(m_vCritResults, max, min, [](const CCriticalValueResults& r) { return r.GetBM(); });
}

void CCriticalValueEnsemble::GetSFSeries(std::vector<double>& max, std::vector<double>& min) const
{
    FillSeries(m_vCritResults, max, min, [](const CCriticalValueResults& r) { return r.GetSF(); });
}

void CCriticalValueEnsemble::GetReactionSeries(int i, std::vector<double>& max, std::vector<double>& min) const
{
    // Checked before the cast so that -1 is refused here rather than wrapping to a huge unsigned
    // index; an index past a bridge's reactions is refused by GetR.
    if (i < 0)
        throw std::out_of_range("Reaction index below 0");
    const auto index = static_cast<unsigned>(i);
    FillSeries(m_vCritResults, max, min, [index](const CCriticalValueResults& r) { return r.GetR(index); });
}
