#include "bench/LibraryModel.h"

#include "analysis/CriticalValueResults.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/VectorWidth.h"
#include "model/Bridge.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"

#include <benchmark/benchmark.h>

// The cost of a load position of "LM1" across three spans of 50 m main span,
// stepped at 0.1 m, in the baseline build (arg 0) and in the wide one (1),
// on one thread: as Moving Load keeps it, and reduced to critical values.
static void BM_PerPositionLM1ThreeSpanByBuild(benchmark::State& state)
{
    const bool wide = state.range(1) != 0;
    if (wide && !HasWideVectors())
    {
        state.SkipWithError("this processor has no wide vectors");
        return;
    }
    const VectorWidth before = GetVectorWidth();
    SetVectorWidth(wide ? VectorWidth::kWide : VectorWidth::kBaseline);
    const CLMEFactory library;
    const auto model = LibraryModel(library.GetEurocodeEnsemble(), "LM1");
    const CBridge bridge(1, CString("50 m"), kThreeSpan, 50.0);
    unsigned steps = 0;
    double step = 0.1;
    CMovingLoadAnalysis analysis(bridge.GetBeam(), model);
    analysis.Prepare(true, &steps, &step);
    const double positions = static_cast<double>(analysis.CountPositions(~0ull >> 1));
    CMovingLoadWork work;
    CCriticalValueResults values;
    for (auto _ : state)
    {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(CMovingLoadAnalysis(bridge.GetBeam(), model).Run(true, &steps, &step));
        else
            CMovingLoadAnalysis::AnalyzeCriticalValues(bridge.GetBeam(), *analysis.GetFinalisedModel(), step, work,
                                                       values);
    }
    SetVectorWidth(before);
    // CPU seconds per position.
    state.counters["per_position"] =
        benchmark::Counter(positions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PerPositionLM1ThreeSpanByBuild)
    ->ArgNames({"critical", "wide"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
