#pragma once
#include <cstdint>
#include <memory>

class CBridgeSet;
class CCriticalValueEnsemble;
class CLoadModel;

// Bridge-range analysis: the moving-load analysis of one load model on every
// bridge of a bridge set, reduced to the critical values of each bridge.
class CMultiBridgeAnalysis
{
public:
    CMultiBridgeAnalysis(std::shared_ptr<CBridgeSet> bridgeSet, std::shared_ptr<CLoadModel> loadModel);
    virtual ~CMultiBridgeAnalysis() = default;

    // The step settings go unchanged to every bridge's moving-load analysis,
    // each of which writes back its derived value: afterwards they hold the
    // value of the last bridge.
    std::shared_ptr<CCriticalValueEnsemble> Run(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance);

private:
    std::shared_ptr<CBridgeSet> m_pBridgeSet;
    std::shared_ptr<CLoadModel> m_pLoadModel;
    std::uint32_t m_nNoBridges = 0;
};
