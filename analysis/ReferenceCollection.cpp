/*
 * Keeps the bridge sets and load-model ensembles of one collection, matched by equal value rather
 * than by pointer, and turns each pair into a reference set. Analyze checks the step settings and
 * counts what all pairs' analyses would keep before it builds one CCritValReferenceSet per pair,
 * bridge set outer, ensemble inner. CheckAnalysis runs the same check and count but builds
 * nothing.
 */
#include "analysis/ReferenceCollection.h"

#include "analysis/CriticalCost.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/LoadModel.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace
{
// Equality in value, as the editor's check lists see it: not the same object.
template <class List, class T>
auto FindEqual(List& v, const std::shared_ptr<T>& x)
{
    // A null on either side matches nothing.
    return std::find_if(v.begin(), v.end(),
                        [&x](const std::shared_ptr<T>& p) { return p && x && *p == *x; });
}
} // namespace

CReferenceCollection::CReferenceCollection()
    : CElement(kReferenceCollection, CString(L"Ref Collection"), 0)
{
}

CReferenceCollection::CReferenceCollection(unsigned id, const CString& description,
                                           bool bUseStepDistance, double dStepDistance,
                                           unsigned nNoSteps)
    : CElement(kReferenceCollection, description, id)
    , m_bUseStepDistance(bUseStepDistance)
    , m_dStepDistance(dStepDistance)
    , m_nNoSteps(nNoSteps)
{
}

CReferenceCollection::CReferenceCollection(const CReferenceCollection& other) = default;
CReferenceCollection& CReferenceCollection::operator=(const CReferenceCollection& other) = default;
CReferenceCollection::~CReferenceCollection() = default;

void CReferenceCollection::AddBridgeSet(std::shared_ptr<CBridgeSet> set)
{
    // There is no check for duplicates, so an equal set added twice gets its reference sets twice.
    m_vBS.push_back(std::move(set));
}

void CReferenceCollection::AddLoadModelEnsemble(std::shared_ptr<CLoadModelEnsemble> ensemble)
{
    m_vLME.push_back(std::move(ensemble));
}

void CReferenceCollection::RemoveBridgeSet(const std::shared_ptr<CBridgeSet>& set)
{
    const auto it = FindEqual(m_vBS, set);
    if (it != m_vBS.end())
        m_vBS.erase(it);
}

void CReferenceCollection::RemoveLoadModelEnsemble(const std::shared_ptr<CLoadModelEnsemble>& ensemble)
{
    const auto it = FindEqual(m_vLME, ensemble);
    if (it != m_vLME.end())
        m_vLME.erase(it);
}

bool CReferenceCollection::HasBridgeSet(const std::shared_ptr<CBridgeSet>& set) const
{
    return FindEqual(m_vBS, set) != m_vBS.end();
}

bool CReferenceCollection::HasLoadModelEnsemble(const std::shared_ptr<CLoadModelEnsemble>& ensemble) const
{
    return FindEqual(m_vLME, ensemble) != m_vLME.end();
}

bool CReferenceCollection::Analyze()
{
    if (m_vBS.empty() || m_vLME.empty())
        return false;
    CCritValReferenceSet::CheckStepSettings(m_bUseStepDistance, &m_nNoSteps, &m_dStepDistance);
    // Without bRefuseSettings, a setting some analysis cannot take only ends the count, and that
    // analysis raises it when reached. A refused count stops Analyze before any set is made or id
    // used.
    CountKeptPositions(false);
    for (const auto& bs : m_vBS)
        for (const auto& e : m_vLME)
        {
            const CString description = bs->GetDescription() + CString(L" - ") + e->GetDescription();
            // The id is spent before the set is built and the list is never cleared: two bridge
            // sets and three ensembles give ids 1 to 6, and a second Analyze gives 7 to 12.
            ++m_nRefSet;
            auto refSet = std::make_shared<CCritValReferenceSet>(m_nRefSet, description, bs, e);
            // Each set reads the collection's step settings and may leave them changed for the
            // next set.
            refSet->Analyze(m_bUseStepDistance, &m_nNoSteps, &m_dStepDistance);
            // A throwing analysis leaves no set in the list, though its id is already spent.
            m_vRefSet.push_back(refSet);
        }
    return true;
}

void CReferenceCollection::CheckAnalysis() const
{
    if (m_vBS.empty() || m_vLME.empty())
        return;
    CCritValReferenceSet::CheckStepSettings(m_bUseStepDistance, &m_nNoSteps, &m_dStepDistance);
    CountKeptPositions(true);
}

void CReferenceCollection::CountKeptPositions(bool bRefuseSettings) const
{
    // Every analysis of every set, in the order they will run, counted
    // together, each set's after the one before; one set's beams at a time
    // and one copy of each model, settled as the analyses will settle it,
    // so that counting builds next to nothing.
    struct Copy
    {
        std::shared_ptr<CLoadModel> model;
        std::shared_ptr<const FinalisedModel> settled;
    };
    // One tally across every pair, so the limit judges the collection as a whole.
    CCriticalCost cost;
    std::size_t nBeams = 0;
    // Returns false at the first analysis that cannot settle; the result is ignored, and what was
    // counted by then is still judged.
    const auto pass = [&] {
        // Keyed by the ensembles' model object, so a model met again, with another bridge set or
        // in another ensemble, is copied once and settled from its last settled form.
        std::map<const CLoadModel*, Copy> copies;
        // Local step settings, so counting leaves the collection's own untouched.
        unsigned nNoSteps = m_nNoSteps;
        double dStepDistance = m_dStepDistance;
        nBeams = 0;
        for (const auto& bs : m_vBS)
        {
            std::vector<std::shared_ptr<CBeam>> beams;
            for (unsigned j = 0; j < bs->GetNoBridges(); ++j)
                beams.push_back(bs->GetBeam(j));
            for (const auto& e : m_vLME)
            {
                const unsigned nModels = e->GetNoLoadModels();
                // Each pair starts a run of its own, sized from its beams and its model count.
                cost.StartRun(CCritValReferenceSet::CountKeptBytes(beams, nModels),
                              CCritValReferenceSet::CountMergedBytes(beams, nModels));
                // An ensemble with no models adds no beams to the count that Refuse is given.
                nBeams += nModels > 0 ? beams.size() : 0;
                for (unsigned i = 0; i < nModels; ++i)
                {
                    const std::shared_ptr<CLoadModel> model = e->GetLoadModel(i);
                    Copy& copy = copies[model.get()];
                    if (!copy.model)
                        copy.model = std::make_shared<CLoadModel>(*model);
                    for (const auto& beam : beams)
                    {
                        CMovingLoadAnalysis::Settled settled;
                        try
                        {
                            settled = CMovingLoadAnalysis::Settle(*beam, *copy.model, m_bUseStepDistance,
                                                                  &nNoSteps, &dStepDistance, copy.settled);
                        }
                        catch (const std::invalid_argument&)
                        {
                            if (bRefuseSettings)
                                throw;
                            return false; // the analysis raises this itself when it gets there
                        }
                        catch (const std::exception&)
                        {
                            return false;
                        }
                        copy.settled = settled.model;
                        cost.Add(*beam, *settled.model, settled.dStepDistance);
                    }
                }
            }
        }
        return true;
    };
    pass();
    // Its steps are set in its own editor, not in the analysis dialogs.
    if (cost.TooCostly())
        cost.Refuse(KeptAdvice::kCollection, nBeams > 1);
}
