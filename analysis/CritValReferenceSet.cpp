#include "analysis/CritValReferenceSet.h"

#include "analysis/BridgeSetFit.h"
#include "analysis/KeptPositions.h"
#include "analysis/MovingLoadBatch.h"

#include <algorithm>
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
    if (!m_LoadModelEnsemble || !m_BridgeSet)
    {
        Reset();
        return;
    }
    const std::size_t nBridges = m_BridgeSet->GetNoBridges();
    const unsigned nModels = m_LoadModelEnsemble->GetNoLoadModels();
    // One beam per bridge, which the results of every model share.
    std::vector<std::shared_ptr<CBeam>> beams;
    beams.reserve(nBridges);
    for (unsigned j = 0; j < nBridges; ++j)
        beams.push_back(m_BridgeSet->GetBeam(j));
    CMovingLoadBatch batch = MakeBatch(beams);
    batch.Accept(bUseStepDistance, pnNoSteps, pdStepDistance);

    // Model by model, the place of the values of every bridge, in one block,
    // made (on all cores) before the run fills it.
    std::vector<CBatchArray<CCriticalValueResults>> values =
        MakeBatchArrays<CCriticalValueResults>(nModels, nBridges);
    const TaskFailure made =
        RunTasksOnThreads(nModels, 0, [&](std::size_t i, unsigned) { values[i].resize(nBridges); });
    if (made.error)
        std::rethrow_exception(made.error);
    const std::exception_ptr error = batch.RunCriticalValues(
        [&](std::size_t i) -> CCriticalValueResults& { return values[i / nBridges][i % nBridges]; });
    const std::size_t nDone = batch.GetNoDone();
    batch = CMovingLoadBatch();

    // Model by model, as far as the analyses got. After a failure the
    // values made go to the heap, so that the block goes at once, with the
    // room of the models that never ran.
    Reset();
    std::vector<std::shared_ptr<CCriticalValueEnsemble>> cves;
    for (unsigned i = 0; i < nModels && (i + 1) * nBridges <= nDone; ++i)
    {
        if (error)
            values[i] = CBatchArray<CCriticalValueResults>(values[i]);
        auto cve = std::make_shared<CCriticalValueEnsemble>();
        cve->SetBridgeSet(m_BridgeSet);
        cve->Add(std::move(values[i]));
        // The first model's results count the beams that all share.
        cve->HoldKeptBytes(i == 0);
        cves.push_back(std::move(cve));
    }
    AddCVEs(cves);
    m_pCritVals->HoldKeptBytes(false);
    if (error)
        std::rethrow_exception(error);
}

CMovingLoadBatch CCritValReferenceSet::MakeBatch(const std::vector<std::shared_ptr<CBeam>>& beams) const
{
    CMovingLoadBatch batch(KeptForm::kCriticalValues);
    const unsigned nModels = m_LoadModelEnsemble->GetNoLoadModels();
    batch.Reserve(std::size_t(nModels) * beams.size());
    for (unsigned i = 0; i < nModels; ++i)
        for (const auto& beam : beams)
            batch.Add(beam, m_LoadModelEnsemble->GetLoadModel(i));
    batch.AddKeptBytes(CountKeptBytes(beams, nModels));
    batch.AddBytesAfterRun(CountMergedBytes(beams, nModels));
    return batch;
}

std::uint64_t CCritValReferenceSet::CountKeptBytes(const std::vector<std::shared_ptr<CBeam>>& beams,
                                                   unsigned nModels)
{
    // Every model's ensemble with its values, the beams they share and the
    // list of ensembles.
    if (nModels == 0)
        return 0;
    std::uint64_t beamBytes = 0;
    for (const auto& beam : beams)
        beamBytes += CKeptPositions::BeamBytes(*beam);
    return SaturatingProduct(nModels, CCriticalValueEnsemble::CountKeptBytes(beams.size(), 0)) + beamBytes +
           HeapBlockBytes(nModels * sizeof(std::shared_ptr<CCriticalValueEnsemble>)) +
           HeapBlockBytes(nModels * sizeof(CBatchArray<CCriticalValueResults>));
}

std::uint64_t CCritValReferenceSet::CountMergedBytes(const std::vector<std::shared_ptr<CBeam>>& beams,
                                                     unsigned nModels)
{
    // A copy of the first model's values.
    if (nModels == 0)
        return 0;
    return CCriticalValueEnsemble::CountKeptBytes(beams.size(), 0);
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

void CCritValReferenceSet::AddCVEs(const std::vector<std::shared_ptr<CCriticalValueEnsemble>>& cves)
{
    // As AddCVE one after another, but merged bridge by bridge on all cores.
    std::size_t first = 0;
    if (m_nCVEs == 0 && !cves.empty())
    {
        AddCVE(cves.front());
        first = 1;
    }
    for (std::size_t k = first; k < cves.size(); ++k)
        CheckComparable(*cves[k]);
    for (std::size_t k = first; k < cves.size(); ++k)
    {
        ++m_nCVEs;
        m_vCVE.push_back(cves[k]);
    }
    if (first == cves.size())
        return;
    const std::size_t n = static_cast<std::size_t>(m_pCritVals->GetNoResults());
    const std::size_t nChunks = std::min<std::size_t>(n, 256);
    const TaskFailure merged = RunTasksOnThreads(nChunks, 0, [&](std::size_t c, unsigned) {
        for (std::size_t i = c * n / nChunks; i < (c + 1) * n / nChunks; ++i)
            for (std::size_t k = first; k < cves.size(); ++k)
                MergeResults(m_pCritVals->ResultAt(i), cves[k]->ResultAt(i));
    });
    if (merged.error)
        std::rethrow_exception(merged.error);
}

void CCritValReferenceSet::MergeResults(CCriticalValueResults& e, const CCriticalValueResults& g)
{
    e.SetBM(CombinePairs(e.GetBM(), g.GetBM()));
    e.SetSF(CombinePairs(e.GetSF(), g.GetSF()));
    for (std::size_t j = 0; j < e.ViewvR().size(); ++j)
        e.SetR(static_cast<unsigned>(j), CombinePairs(e.ViewvR()[j], g.ViewvR()[j]));
}

void CCritValReferenceSet::CheckComparable(const CCriticalValueEnsemble& cve) const
{
    if (!SameBridgeSet(cve.GetBridgeSet(), m_pCritVals->GetBridgeSet()))
        throw BadComparison();
    // Equal bridge sets give equal shapes; anything else would read past the ends.
    const int n = m_pCritVals->GetNoResults();
    if (cve.GetNoResults() != n)
        throw BadComparison();
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        if (cve.ResultAt(i).ViewvR().size() != m_pCritVals->ResultAt(i).ViewvR().size())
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
    const std::size_t n = static_cast<std::size_t>(m_pCritVals->GetNoResults());
    for (std::size_t i = 0; i < n; ++i)
        MergeResults(m_pCritVals->ResultAt(i), cve->ResultAt(i));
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
