/*
 * Builds small real results by running the analyses on short bridges, for the chart and table
 * tests. Vehicle supplies the two-axle load that MovingLoad and BridgeRange run. ReferenceOf wraps
 * one bridge-range ensemble as a reference set. Ratios compares a run with heavier axles against
 * that reference on the same kind of bridge set.
 */
#pragma once
// Small real results for the chart and table tests: a moving load over short
// bridges, bridge-range results, a reference set and critical ratios.
#include <memory>
#include <vector>

#include "analysis/Beam.h"
#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"
#include "tests/core/BeamTestSupport.h"

namespace samples
{
// Two axles of 100 kN, 2 m apart.
inline std::shared_ptr<CLoadModel> Vehicle()
{
    auto model = std::make_shared<CLoadModel>(1, CString(L"vehicle"));
    model->AddPointLoad(100.0, 0.0);
    model->AddPointLoad(100.0, 2.0);
    return model;
}

inline std::shared_ptr<CEnvelopeResults> MovingLoad(const std::vector<double>& spans, unsigned nSteps = 20)
{
    CMovingLoadAnalysis mla(BridgeBeam(spans), Vehicle());
    double dStep = 0.0;
    return mla.Run(false, &nSteps, &dStep);
}

inline std::shared_ptr<CBridgeSet> Set(unsigned nBridges, BridgeConfig config)
{
    return std::make_shared<CBridgeSet>(1, CString(L"Set"), 10.0, 20.0, nBridges, config);
}

inline std::shared_ptr<CCriticalValueEnsemble> BridgeRange(unsigned nBridges, BridgeConfig config,
                                                           double dScale = 1.0)
{
    auto model = Vehicle();
    // A scale of 1.0 keeps the plain vehicle; any other value builds a second model with id 2 and
    // scaled axles, e.g. 1.5 gives two 150 kN axles still 2 m apart.
    if (dScale != 1.0)
    {
        model = std::make_shared<CLoadModel>(2, CString(L"heavier"));
        model->AddPointLoad(100.0 * dScale, 0.0);
        model->AddPointLoad(100.0 * dScale, 2.0);
    }
    CMultiBridgeAnalysis mba(Set(nBridges, config), model);
    unsigned nSteps = 10;
    double dStep = 0.0;
    return mba.Run(false, &nSteps, &dStep);
}

inline std::shared_ptr<CCritValReferenceSet> ReferenceOf(const std::shared_ptr<CCriticalValueEnsemble>& cve)
{
    // The reference is built over the ensemble's own bridge set, then holds that single ensemble.
    auto rs = std::make_shared<CCritValReferenceSet>(1, CString(L"R"), cve->GetBridgeSet(), nullptr);
    rs->AddCVE(cve);
    return rs;
}

inline std::shared_ptr<CCriticalRatioEnsemble> Ratios(unsigned nBridges, BridgeConfig config)
{
    auto reference = ReferenceOf(BridgeRange(nBridges, config));
    // The 1.5-scaled run on a fresh set with the same count and configuration is measured against
    // the unscaled reference; Build is called here so callers get the ratios already made.
    auto ratios = std::make_shared<CCriticalRatioEnsemble>(BridgeRange(nBridges, config, 1.5), reference);
    ratios->Build();
    return ratios;
}
} // namespace samples
