#include "analysis/CritValReferenceSet.h"
#include "analysis/EnvelopeResults.h"
#include "model/LMEFactory.h"

#include <benchmark/benchmark.h>

// A reference set of the library's "NAASRA 1970" ensemble (28 models) over the
// 50 two-span bridges of 1 m to 50 m that Add Bridge Set proposes. Every model's
// moving-load results stay in memory with the set, so peak memory matters as
// much as time: run one case at a time under /usr/bin/time -v.
namespace
{
void RunReferenceSet(benchmark::State& state, bool bUseStepDistance, unsigned nNoSteps, double dStepDistance)
{
    const CLMEFactory library;
    auto bridges = std::make_shared<CBridgeSet>(1, CString("1-50m 2-span Bridges"), 1.0, 50.0, 1.0, kTwoSpan);
    double positions = 0;
    for (auto _ : state)
    {
        CCritValReferenceSet refSet(1, CString("RefSet"), bridges, library.GetNAASRA1970Ensemble());
        unsigned n = nNoSteps;
        double d = dStepDistance;
        refSet.Analyze(bUseStepDistance, &n, &d);
        positions = 0;
        for (const auto& cve : refSet.GetCVEs())
            for (int i = 0; i < cve->GetNoResults(); ++i)
                positions += cve->GetResults(i).GetEnvelopeResults()->GetNoLoadPositions();
        benchmark::DoNotOptimize(refSet.GetCritVals());
    }
    // Load positions whose solved beams the reference set keeps.
    state.counters["positions_kept"] = positions;
}
} // namespace

static void BM_RefSetNAASRA1970_20Steps(benchmark::State& state)
{
    RunReferenceSet(state, false, 20, 1.0);
}
BENCHMARK(BM_RefSetNAASRA1970_20Steps)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_RefSetNAASRA1970_Step0_5m(benchmark::State& state)
{
    RunReferenceSet(state, true, 20, 0.5);
}
BENCHMARK(BM_RefSetNAASRA1970_Step0_5m)->Unit(benchmark::kMillisecond)->Iterations(1);
