/*
 * Builds ratio results by dividing a proposed ensemble's critical values by a reference's, bridge
 * by bridge, and reads them back as chart series. The bridge set comes from the reference side at
 * construction; Build fills the results, and DescribeMisfit checks both inputs and the ratios
 * against that bridge set.
 */
#include "analysis/CriticalRatioEnsemble.h"

#include "analysis/BridgeSetFit.h"
#include "analysis/CritValReferenceSet.h"

#include <stdexcept>

namespace
{
// One maximum and one minimum per bridge, taken from each result by pick.
template <class Pick>
void FillSeries(const CBatchArray<CCriticalRatioResults>& results, std::vector<double>& max,
                std::vector<double>& min, Pick pick)
{
    // Cleared first, so a reused array holds only this ensemble's entries; with no results both
    // come back empty.
    max.clear();
    min.clear();
    for (const CCriticalRatioResults& r : results)
    {
        const auto pair = pick(r);
        max.push_back(pair.Max);
        min.push_back(pair.Min);
    }
}
} // namespace

CCriticalRatioEnsemble::CCriticalRatioEnsemble(std::shared_ptr<CCriticalValueEnsemble> proposed,
                                               std::shared_ptr<CCritValReferenceSet> reference)
    : m_pProposedCVE(std::move(proposed))
{
    // A missing reference set, or one without values, leaves both the reference and the bridge set
    // empty, so HasSameBridgeSet is false and Build throws.
    if (reference)
        m_pReferenceCVE = reference->GetCritVals();
    if (m_pReferenceCVE)
        m_pBridgeSet = m_pReferenceCVE->GetBridgeSet();
}

CCriticalRatioEnsemble::~CCriticalRatioEnsemble() = default;

bool CCriticalRatioEnsemble::HasSameBridgeSet() const
{
    if (!m_pProposedCVE || !m_pReferenceCVE)
        return false;
    const auto proposed = m_pProposedCVE->GetBridgeSet();
    const auto reference = m_pReferenceCVE->GetBridgeSet();
    // Both sets must exist; two empty pointers do not count as the same set.
    return proposed && reference && !(*proposed != *reference);
}

void CCriticalRatioEnsemble::Build()
{
    if (!m_pProposedCVE || !m_pReferenceCVE)
        throw std::logic_error("CCriticalRatioEnsemble: nothing to compare");
    const int n = m_pReferenceCVE->GetNoResults();
    if (m_pProposedCVE->GetNoResults() != n)
        throw std::logic_error("CCriticalRatioEnsemble: result counts differ");
    // Built from scratch so the count always matches the results held.
    m_vCritResults.clear();
    m_vCritResults.reserve(n);
    for (int i = 0; i < n; ++i)
        m_vCritResults.emplace_back(m_pProposedCVE->GetResults(i), m_pReferenceCVE->GetResults(i));
    m_nCritResults = n;
}

std::string CCriticalRatioEnsemble::DescribeMisfit() const
{
    // Without a bridge set only an empty ensemble fits; otherwise the proposed ensemble, then the
    // reference, then the ratios are checked, and the first misfit found is returned.
    if (!m_pBridgeSet)
        return m_nCritResults == 0 ? std::string() : "made without a bridge set";
    for (const auto& pValues : {m_pProposedCVE, m_pReferenceCVE})
    {
        const std::string misfit = pValues ? ::DescribeMisfit(*pValues, *m_pBridgeSet) : std::string();
        if (!misfit.empty())
            return misfit;
    }
    return ::DescribeMisfit(*this, *m_pBridgeSet);
}

void CCriticalRatioEnsemble::GetBMSeries(std::vector<double>& max, std::vector<double>& min) const
{
    FillSeries(m_vCritResults, max, min, [](const CCriticalRatioResults& r) { return r.GetBM(); });
}

void CCriticalRatioEnsemble::GetSFSeries(std::vector<double>& max, std::vector<double>& min) const
{
    FillSeries(m_vCritResults, max, min, [](const CCriticalRatioResults& r) { return r.GetSF(); });
}

void CCriticalRatioEnsemble::GetReactionSeries(int i, std::vector<double>& max, std::vector<double>& min) const
{
    const auto index = static_cast<unsigned>(i);
    FillSeries(m_vCritResults, max, min, [index](const CCriticalRatioResults& r) { return r.GetR(index); });
}
