#include "analysis/MultiBridgeAnalysis.h"

#include "analysis/CriticalValueEnsemble.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/BridgeSet.h"

CMultiBridgeAnalysis::CMultiBridgeAnalysis(std::shared_ptr<CBridgeSet> bridgeSet,
                                           std::shared_ptr<CLoadModel> loadModel)
    : m_pBridgeSet(std::move(bridgeSet)), m_pLoadModel(std::move(loadModel)),
      m_nNoBridges(m_pBridgeSet->GetNoBridges())
{
}

std::shared_ptr<CCriticalValueEnsemble> CMultiBridgeAnalysis::Run(bool bUseStepDistance, unsigned* pnNoSteps,
                                                                  double* pdStepDistance)
{
    auto ensemble = std::make_shared<CCriticalValueEnsemble>();
    ensemble->SetBridgeSet(m_pBridgeSet);
    for (std::uint32_t i = 0; i < m_nNoBridges; ++i)
    {
        CMovingLoadAnalysis analysis(m_pBridgeSet->GetBeam(i), m_pLoadModel);
        ensemble->Add(CCriticalValueResults(analysis.Run(bUseStepDistance, pnNoSteps, pdStepDistance)));
    }
    return ensemble;
}
