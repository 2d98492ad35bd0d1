#include "bench/LibraryModel.h"

#include "analysis/CriticalValueResults.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/Bridge.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"

#include <benchmark/benchmark.h>

#include <memory>

// The cost of one load position, on one thread, of "LM1" stepped at 0.1 m
// across a bridge of one, two or three spans of 50 m main span: as Moving
// Load runs it (every position kept) and as the batches run it (critical
// values alone, in working storage reused from one analysis to the next).
// Like FreshProcessBench, they use only what every version of the analysis
// offers, so that one source measures old and new code side by side.
namespace
{
BridgeConfig Spans(long n)
{
    return n == 1 ? kOneSpan : n == 2 ? kTwoSpan : kThreeSpan;
}

void ReportPerPosition(benchmark::State& state, double positions)
{
    state.counters["positions"] = positions;
    // CPU seconds per position.
    state.counters["per_position"] =
        benchmark::Counter(positions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

static void BM_PerPositionMovingLoadLM1(benchmark::State& state)
{
    const CLMEFactory library;
    const auto model = LibraryModel(library.GetEurocodeEnsemble(), "LM1");
    const CBridge bridge(1, CString("50 m"), Spans(state.range(0)), 50.0);
    double positions = 0.0;
    for (auto _ : state)
    {
        unsigned steps = 0;
        double step = 0.1;
        const auto env = CMovingLoadAnalysis(bridge.GetBeam(), model).Run(true, &steps, &step);
        positions = env->GetNoLoadPositions();
        benchmark::DoNotOptimize(env);
    }
    ReportPerPosition(state, positions);
}
BENCHMARK(BM_PerPositionMovingLoadLM1)->ArgName("spans")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

static void BM_PerPositionCriticalValuesLM1(benchmark::State& state)
{
    const CLMEFactory library;
    const auto model = LibraryModel(library.GetEurocodeEnsemble(), "LM1");
    const CBridge bridge(1, CString("50 m"), Spans(state.range(0)), 50.0);
    unsigned steps = 0;
    double step = 0.1;
    CMovingLoadAnalysis analysis(bridge.GetBeam(), model);
    analysis.Prepare(true, &steps, &step);
    const double positions = static_cast<double>(analysis.CountPositions(~0ull >> 1));
    CMovingLoadWork work;
    CCriticalValueResults values;
    for (auto _ : state)
    {
        CMovingLoadAnalysis::AnalyzeCriticalValues(bridge.GetBeam(), *analysis.GetFinalisedModel(), step, work,
                                                   values);
        benchmark::DoNotOptimize(values);
    }
    ReportPerPosition(state, positions);
}
BENCHMARK(BM_PerPositionCriticalValuesLM1)->ArgName("spans")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
