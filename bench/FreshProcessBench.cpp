#include "bench/FreshProcess.h"
#include "bench/LibraryModel.h"

#include "analysis/CritValReferenceSet.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"

#include <memory>
#include <stdexcept>
#include <string>

// Cases measured each in a fresh process (bench/FreshProcess.h): time and
// memory as one command of the program costs them. They use only what every
// version of the analysis offers, so that one source measures old and new
// code side by side.
namespace
{
double CpuSeconds()
{
    return fresh::Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

// "LM1" on 37.5 / 50 / 37.5 m: positions, and the CPU time of the first run
// (writing to fresh memory) and of a second one (warm), on one thread.
void MovingLoadLM1(double dStep, double* values)
{
    double& coldSeconds = values[1];
    double& warmSeconds = values[2];
    const CLMEFactory library;
    const auto model = LibraryModel(library.GetEurocodeEnsemble(), "LM1");
    const CBridge bridge(1, CString("50 m 3-span"), kThreeSpan, 50.0);
    unsigned steps = 0;
    double step = dStep;
    double start = CpuSeconds();
    auto env = CMovingLoadAnalysis(bridge.GetBeam(), model).Run(true, &steps, &step);
    coldSeconds = CpuSeconds() - start;
    values[0] = env->GetNoLoadPositions();
    benchmark::DoNotOptimize(env);
    start = CpuSeconds();
    auto again = CMovingLoadAnalysis(bridge.GetBeam(), model).Run(true, &steps, &step);
    warmSeconds = CpuSeconds() - start;
    benchmark::DoNotOptimize(again);
}

// A reference set of "NAASRA 1970" kept alive, as the document keeps it.
double ReferenceSetNAASRA1970(const std::shared_ptr<CBridgeSet>& bridges, bool bUseStepDistance, unsigned nNoSteps,
                              double dStepDistance)
{
    const CLMEFactory library;
    const auto ensemble = library.GetNAASRA1970Ensemble();
    auto refSet = std::make_shared<CCritValReferenceSet>(1, CString("RefSet"), bridges, ensemble);
    unsigned n = nNoSteps;
    double d = dStepDistance;
    refSet->Analyze(bUseStepDistance, &n, &d);
    benchmark::DoNotOptimize(refSet);
    return static_cast<double>(ensemble->GetNoLoadModels()) * bridges->GetNoBridges();
}
} // namespace

// Time per position, single thread, and what a kept position costs: the
// second case keeps ten times the positions of the first.
static void BM_FreshLM1ThreeSpan50mPerPosition(benchmark::State& state)
{
    const double step = state.range(0) / 10000.0;
    for (auto _ : state)
    {
        const FreshRun r = fresh::Run([&](double* values) { MovingLoadLM1(step, values); });
        fresh::Report(state, r);
        const double positions = r.values[0];
        state.counters["positions"] = positions;
        state.counters["us_per_position_cold"] = r.values[1] * 1e6 / positions;
        state.counters["us_per_position_warm"] = r.values[2] * 1e6 / positions;
        // Two results are alive at the peak.
        state.counters["work_bytes_per_position"] = (r.peakMB - r.startMB) * 1024.0 * 1024.0 / (2 * positions);
    }
}
BENCHMARK(BM_FreshLM1ThreeSpan50mPerPosition)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The fixed cost of every analysis: 1 step over 1,000 three-span bridges,
// 28 models, so 28,000 analyses of a few positions each.
static void BM_FreshRefSetNAASRA1970_1Step_1000ThreeSpan(benchmark::State& state)
{
    auto bridges = std::make_shared<CBridgeSet>(1, CString("10-100m 3-span"), 10.0, 100.0, 1000u, kThreeSpan);
    for (auto _ : state)
    {
        const FreshRun r = fresh::Run(
            [&](double* values) { values[0] = ReferenceSetNAASRA1970(bridges, false, 1, 1.0); });
        fresh::Report(state, r);
        state.counters["analyses"] = r.values[0];
        state.counters["work_bytes_per_analysis"] = (r.peakMB - r.startMB) * 1024.0 * 1024.0 / r.values[0];
    }
}
BENCHMARK(BM_FreshRefSetNAASRA1970_1Step_1000ThreeSpan)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The reference set of the design notes: 50 two-span bridges of 1 to 50 m, 0.5 m steps.
static void BM_FreshRefSetNAASRA1970_Step0_5m(benchmark::State& state)
{
    auto bridges = std::make_shared<CBridgeSet>(1, CString("1-50m 2-span Bridges"), 1.0, 50.0, 1.0, kTwoSpan);
    for (auto _ : state)
    {
        const FreshRun r = fresh::Run(
            [&](double* values) { values[0] = ReferenceSetNAASRA1970(bridges, true, 20, 0.5); });
        fresh::Report(state, r);
        state.counters["analyses"] = r.values[0];
    }
}
BENCHMARK(BM_FreshRefSetNAASRA1970_Step0_5m)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

static void BM_FreshRefSetNAASRA1970_20Steps(benchmark::State& state)
{
    auto bridges = std::make_shared<CBridgeSet>(1, CString("1-50m 2-span Bridges"), 1.0, 50.0, 1.0, kTwoSpan);
    for (auto _ : state)
    {
        const FreshRun r = fresh::Run(
            [&](double* values) { values[0] = ReferenceSetNAASRA1970(bridges, false, 20, 1.0); });
        fresh::Report(state, r);
        state.counters["analyses"] = r.values[0];
    }
}
BENCHMARK(BM_FreshRefSetNAASRA1970_20Steps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
