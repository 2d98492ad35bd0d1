#include "analysis/CriticalValueEnsemble.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"

#include <benchmark/benchmark.h>

#include "bench/LibraryModel.h"

#include <memory>
#include <stdexcept>
#include <string>

// "LM1" stepped at 0.5 m across a three-span bridge of 50 m main span
// (37.5 / 50 / 37.5 m), every position solved and kept.
static void BM_MovingLoadLM1ThreeSpan50m(benchmark::State& state)
{
    const CLMEFactory library;
    const auto model = LibraryModel(library.GetEurocodeEnsemble(), "LM1");
    const CBridge bridge(1, CString("50 m 3-span"), kThreeSpan, 50.0);
    int positions = 0;
    for (auto _ : state)
    {
        unsigned steps = 0;
        double step = 0.5;
        CMovingLoadAnalysis analysis(bridge.GetBeam(), model);
        const auto env = analysis.Run(true, &steps, &step);
        positions = env->GetNoLoadPositions();
        benchmark::DoNotOptimize(env);
    }
    state.counters["positions"] = positions;
}
BENCHMARK(BM_MovingLoadLM1ThreeSpan50m)->Unit(benchmark::kMillisecond);

// A NAASRA 1970 truck over the 50 two-span bridges of 1 m to 50 m main span,
// stepped at 0.5 m; every moving-load result stays alive inside the ensemble.
static void BM_BridgeRangeNAASRATruck50Bridges(benchmark::State& state)
{
    const CLMEFactory library;
    const auto model = LibraryModel(library.GetNAASRA1970Ensemble(), "MS18 HS20 truck: S = 4.250000");
    const auto set = std::make_shared<CBridgeSet>(1, CString("1-50m 2-span Bridges"), 1.0, 50.0, 50u, kTwoSpan);
    for (auto _ : state)
    {
        unsigned steps = 0;
        double step = 0.5;
        CMultiBridgeAnalysis analysis(set, model);
        const auto values = analysis.Run(true, &steps, &step);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_BridgeRangeNAASRATruck50Bridges)->Unit(benchmark::kMillisecond);
