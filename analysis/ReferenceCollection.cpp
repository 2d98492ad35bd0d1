#include "analysis/ReferenceCollection.h"

#include "analysis/MovingLoadBatch.h"

#include <algorithm>

namespace
{
// Equality in value, as the editor's check lists see it: not the same object.
template <class List, class T>
auto FindEqual(List& v, const std::shared_ptr<T>& x)
{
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
    CountKeptPositions();
    for (const auto& bs : m_vBS)
        for (const auto& e : m_vLME)
        {
            const CString description = bs->GetDescription() + CString(L" - ") + e->GetDescription();
            ++m_nRefSet;
            auto refSet = std::make_shared<CCritValReferenceSet>(m_nRefSet, description, bs, e);
            refSet->Analyze(m_bUseStepDistance, &m_nNoSteps, &m_dStepDistance);
            m_vRefSet.push_back(refSet);
        }
    return true;
}

void CReferenceCollection::CountKeptPositions() const
{
    // Every analysis of every set, in the order they will run, counted
    // together; each set runs on its own after the one before.
    CMovingLoadBatch all(KeptForm::kCriticalValues);
    for (const auto& bs : m_vBS)
        for (const auto& e : m_vLME)
        {
            all.StartRun();
            std::vector<std::shared_ptr<CBeam>> beams;
            for (unsigned j = 0; j < bs->GetNoBridges(); ++j)
                beams.push_back(bs->GetBeam(j));
            for (unsigned i = 0; i < e->GetNoLoadModels(); ++i)
                for (const auto& beam : beams)
                    all.Add(beam, e->GetLoadModel(i));
            all.AddKeptBytes(CCritValReferenceSet::CountKeptBytes(beams, e->GetNoLoadModels()));
            all.AddBytesAfterRun(CCritValReferenceSet::CountMergedBytes(beams, e->GetNoLoadModels()));
        }
    try
    {
        all.CountKeptPositions(m_bUseStepDistance, &m_nNoSteps, &m_dStepDistance);
    }
    catch (const CKeptBytesRefusal& refusal)
    {
        // Its steps are set in its own editor, not in the analysis dialogs.
        throw refusal.WithAdvice(KeptAdvice::kCollection);
    }
}
