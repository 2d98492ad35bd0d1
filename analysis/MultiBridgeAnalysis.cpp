/*
 * Runs one load model over every bridge of a bridge set as a batch of critical-value analyses and
 * gathers the results into an ensemble. Run adds each bridge's beam, declares the bytes kept
 * beside the analyses, accepts the batch, and only then makes the per-bridge slots and runs them.
 */
#include "analysis/MultiBridgeAnalysis.h"

#include "analysis/CriticalValueEnsemble.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/KeptPositions.h"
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
    CMovingLoadBatch batch(KeptForm::kCriticalValues);
    batch.Reserve(m_nNoBridges);
    std::vector<std::shared_ptr<CBeam>> beams;
    std::uint64_t nBeamBytes = 0;
    for (std::uint32_t i = 0; i < m_nNoBridges; ++i)
    {
        beams.push_back(m_pBridgeSet->GetBeam(i));
        batch.Add(beams.back(), m_pLoadModel);
        nBeamBytes += CKeptPositions::BeamBytes(*beams.back());
    }
    // The ensemble and the bridges' beams, which its results keep.
    batch.AddKeptBytes(CCriticalValueEnsemble::CountKeptBytes(m_nNoBridges, nBeamBytes));
    // Accepting before the values are made means a command that costs too much throws
    // CKeptBytesRefusal with nothing allocated and the settings unchanged.
    batch.Accept(bUseStepDistance, pnNoSteps, pdStepDistance);

    // One slot per bridge, indexed like the tasks, so each worker writes only its own.
    CBatchArray<CCriticalValueResults> values = MakeBatchArray<CCriticalValueResults>(m_nNoBridges);
    values.resize(m_nNoBridges);
    const std::exception_ptr error =
        batch.RunCriticalValues([&values](std::size_t i) -> CCriticalValueResults& { return values[i]; });
    // Any failure discards every bridge's values, including those finished before it.
    if (error)
        std::rethrow_exception(error);

    auto ensemble = std::make_shared<CCriticalValueEnsemble>();
    ensemble->SetBridgeSet(m_pBridgeSet);
    ensemble->Add(std::move(values));
    ensemble->HoldKeptBytes(true);
    return ensemble;
}
