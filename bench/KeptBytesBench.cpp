#include "analysis/CritValReferenceSet.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/Bridge.h"
#include "model/LMEFactory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <memory>

// What a result costs to keep, per load position it holds: the heap in use
// while the result lives, less the heap in use before it was made. Peak
// resident memory is that of the whole process: run one case at a time.
namespace
{
double HeapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Report(benchmark::State& state, double bytes, double positions)
{
    state.counters["positions_kept"] = positions;
    state.counters["bytes_per_position"] = positions > 0 ? bytes / positions : 0.0;
    state.counters["peak_rss_MB"] = PeakResidentMB();
}
} // namespace

// The reference set of RefSetBench at 0.5 m: every model's moving-load
// results stay with the set.
static void BM_KeptBytesRefSetNAASRA1970_Step0_5m(benchmark::State& state)
{
    const CLMEFactory library;
    auto bridges = std::make_shared<CBridgeSet>(1, CString("1-50m 2-span Bridges"), 1.0, 50.0, 1.0, kTwoSpan);
    double bytes = 0;
    double positions = 0;
    for (auto _ : state)
    {
        const double before = HeapInUse();
        CCritValReferenceSet refSet(1, CString("RefSet"), bridges, library.GetNAASRA1970Ensemble());
        unsigned n = 20;
        double d = 0.5;
        refSet.Analyze(true, &n, &d);
        bytes = HeapInUse() - before;
        positions = 0;
        for (const auto& cve : refSet.GetCVEs())
            for (int i = 0; i < cve->GetNoResults(); ++i)
                positions += cve->GetResults(i).GetEnvelopeResults()->GetNoLoadPositions();
        benchmark::DoNotOptimize(refSet.GetCritVals());
    }
    Report(state, bytes, positions);
}
BENCHMARK(BM_KeptBytesRefSetNAASRA1970_Step0_5m)->Unit(benchmark::kMillisecond)->Iterations(1);

// One moving-load result of "LM1" on three spans (four reactions), at 0.5 m.
static void BM_KeptBytesMovingLoadLM1ThreeSpan50m(benchmark::State& state)
{
    const CLMEFactory library;
    const auto model = library.GetEurocodeEnsemble()->GetLoadModel(0);
    const CBridge bridge(1, CString("50 m 3-span"), kThreeSpan, 50.0);
    double bytes = 0;
    double positions = 0;
    for (auto _ : state)
    {
        const double before = HeapInUse();
        unsigned steps = 0;
        double step = 0.5;
        const auto env = CMovingLoadAnalysis(bridge.GetBeam(), model).Run(true, &steps, &step);
        bytes = HeapInUse() - before;
        positions = env->GetNoLoadPositions();
        benchmark::DoNotOptimize(env);
    }
    Report(state, bytes, positions);
}
BENCHMARK(BM_KeptBytesMovingLoadLM1ThreeSpan50m)->Unit(benchmark::kMillisecond);
