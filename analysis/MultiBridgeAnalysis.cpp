#include "analysis/MultiBridgeAnalysis.h"

#include "analysis/CriticalValueEnsemble.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/MovingLoadBatch.h"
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
    CMovingLoadBatch batch;
    for (std::uint32_t i = 0; i < m_nNoBridges; ++i)
        batch.Add(m_pBridgeSet->GetBeam(i), m_pLoadModel);
    std::vector<CCriticalValueResults> values;
    const std::exception_ptr error = batch.RunCriticalValues(bUseStepDistance, pnNoSteps, pdStepDistance, values);
    if (error)
        std::rethrow_exception(error);

    auto ensemble = std::make_shared<CCriticalValueEnsemble>();
    ensemble->SetBridgeSet(m_pBridgeSet);
    for (auto& value : values)
        ensemble->Add(std::move(value));
    return ensemble;
}
