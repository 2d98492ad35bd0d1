#include "analysis/CritValReferenceSet.h"

#include "analysis/BridgeSetFit.h"
#include "analysis/MovingLoadBatch.h"

#include <cmath>
#include <stdexcept>

namespace
{
// Two ensembles are comparable when they belong to equal bridge sets; an
// ensemble without a bridge set only matches another without one.
bool SameBridgeSet(const std::shared_ptr<CBridgeSet>& a, const std::shared_ptr<CBridgeSet>& b)
{
    if (!a || !b)
        return !a && !b;
    return !(*a != *b);
}
} // namespace

CCritValReferenceSet::CCritValReferenceSet()
    : CElement(kReferenceSet, CString(L"ReferenceSet"), 0)
{
    Reset();
}

CCritValReferenceSet::CCritValReferenceSet(unsigned id, const CString& description,
                                           std::shared_ptr<CBridgeSet> bridgeSet,
                                           std::shared_ptr<CLoadModelEnsemble> ensemble)
    : CElement(kReferenceSet, description, id)
{
    Reset();
    m_BridgeSet = std::move(bridgeSet);
    m_LoadModelEnsemble = std::move(ensemble);
}

CCritValReferenceSet::~CCritValReferenceSet() = default;

std::runtime_error CCritValReferenceSet::BadComparison()
{
    return std::runtime_error("CCritValReferenceSet: Bad comparison");
}

void CCritValReferenceSet::CheckStepSettings(bool bUseStepDistance, const unsigned* pnNoSteps,
                                             const double* pdStepDistance)
{
    if (!pnNoSteps || !pdStepDistance)
        throw std::invalid_argument("Reference set analysis needs both step settings");
    if (bUseStepDistance && !(std::isfinite(*pdStepDistance) && *pdStepDistance > 0.0))
        throw std::invalid_argument("The step distance must be greater than 0");
    if (!bUseStepDistance && *pnNoSteps == 0)
        throw std::invalid_argument("The number of steps must be at least 1");
}

void CCritValReferenceSet::Analyze(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance)
{
    // Refuse unusable settings while the previous results are still intact.
    CheckStepSettings(bUseStepDistance, pnNoSteps, pdStepDistance);
    CMovingLoadBatch batch = MakeBatch();
    batch.CountKeptPositions(bUseStepDistance, pnNoSteps, pdStepDistance);
    Reset();
    if (!m_LoadModelEnsemble || !m_BridgeSet)
        return;

    std::vector<CCriticalValueResults> values;
    const std::exception_ptr error = batch.RunCriticalValues(bUseStepDistance, pnNoSteps, pdStepDistance, values);

    // Model by model, as far as the analyses got.
    const std::size_t nBridges = m_BridgeSet->GetNoBridges();
    const unsigned nModels = m_LoadModelEnsemble->GetNoLoadModels();
    for (unsigned i = 0; i < nModels && (i + 1) * nBridges <= batch.GetNoDone(); ++i)
    {
        auto cve = std::make_shared<CCriticalValueEnsemble>();
        cve->SetBridgeSet(m_BridgeSet);
        for (std::size_t j = 0; j < nBridges; ++j)
            cve->Add(std::move(values[i * nBridges + j]));
        AddCVE(cve);
    }
    if (error)
        std::rethrow_exception(error);
}

CMovingLoadBatch CCritValReferenceSet::MakeBatch() const
{
    CMovingLoadBatch batch;
    if (!m_LoadModelEnsemble || !m_BridgeSet)
        return batch;
    for (unsigned i = 0; i < m_LoadModelEnsemble->GetNoLoadModels(); ++i)
        for (unsigned j = 0; j < m_BridgeSet->GetNoBridges(); ++j)
            batch.Add(m_BridgeSet->GetBeam(j), m_LoadModelEnsemble->GetLoadModel(i));
    return batch;
}

void CCritValReferenceSet::Reset()
{
    m_nCVEs = 0;
    m_vCVE.clear();
    m_pCritVals = std::make_shared<CCriticalValueEnsemble>();
}

void CCritValReferenceSet::AddCVE(std::shared_ptr<CCriticalValueEnsemble> cve)
{
    // Checked first so that a refused ensemble leaves the set as it was.
    if (m_nCVEs > 0)
        CheckComparable(*cve);
    ++m_nCVEs;
    m_vCVE.push_back(cve);
    Merge(cve);
}

void CCritValReferenceSet::CheckComparable(const CCriticalValueEnsemble& cve) const
{
    if (!SameBridgeSet(cve.GetBridgeSet(), m_pCritVals->GetBridgeSet()))
        throw BadComparison();
    // Equal bridge sets give equal shapes; anything else would read past the ends.
    const int n = m_pCritVals->GetNoResults();
    if (cve.GetNoResults() != n)
        throw BadComparison();
    for (int i = 0; i < n; ++i)
        if (cve.GetResults(i).GetvR().size() != m_pCritVals->GetResults(i).GetvR().size())
            throw BadComparison();
}

void CCritValReferenceSet::Merge(const std::shared_ptr<CCriticalValueEnsemble>& cve)
{
    if (m_nCVEs == 1)
    {
        *m_pCritVals = *cve;
        return;
    }
    CheckComparable(*cve);
    const int n = m_pCritVals->GetNoResults();
    for (int i = 0; i < n; ++i)
    {
        CCriticalValueResults e = m_pCritVals->GetResults(i);
        const CCriticalValueResults g = cve->GetResults(i);
        e.SetBM(CombinePairs(e.GetBM(), g.GetBM()));
        e.SetSF(CombinePairs(e.GetSF(), g.GetSF()));
        const std::vector<Pair> ev = e.GetvR();
        const std::vector<Pair> gv = g.GetvR();
        for (std::size_t j = 0; j < ev.size(); ++j)
            e.SetR(static_cast<unsigned>(j), CombinePairs(ev[j], gv[j]));
        m_pCritVals->SetResults(static_cast<unsigned>(i), e);
    }
}

std::string CCritValReferenceSet::DescribeMisfit() const
{
    if (m_nCVEs == 0)
        return {};
    if (!m_BridgeSet || !m_pCritVals || !m_pCritVals->GetBridgeSet())
        return "made without a bridge set";
    if (!SameBridgeSet(m_pCritVals->GetBridgeSet(), m_BridgeSet))
        return "made for another bridge set";
    return ::DescribeMisfit(*m_pCritVals, *m_BridgeSet);
}

CCritValReferenceSet::Pair CCritValReferenceSet::CombinePairs(const Pair& e, const Pair& g)
{
    Pair r = e;
    if (g.Max.val > e.Max.val)
        r.Max = g.Max;
    if (g.Min.val < e.Min.val)
        r.Min = g.Min;
    return r;
}
