#include "analysis/CriticalValueResults.h"
#include "analysis/KeptBytes.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/StepSettingsCheck.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

// What a load position costs as a model's loads grow, the figure the limit
// on a command's work is set from; how long a command takes to be accepted
// or refused; and how long the largest accepted one runs. They use only what
// every version of the analysis offers, so that one source measures old and
// new code side by side (the largest accepted command is for the new code:
// the old one accepted commands of hours).
namespace
{
std::shared_ptr<CLoadModel> Axles(long n, double spacing)
{
    auto model = std::make_shared<CLoadModel>(1, CString("axles"));
    for (long i = 0; i < n; ++i)
        model->AddPointLoad(100.0, -spacing * static_cast<double>(i));
    return model;
}

std::shared_ptr<CLoadModel> Partials(long n, double spacing)
{
    auto model = std::make_shared<CLoadModel>(1, CString("partial loads"));
    for (long i = 0; i < n; ++i)
        model->AddPartialUDL(10.0, -spacing * static_cast<double>(i), spacing / 2.0);
    return model;
}

BridgeConfig Spans(long n)
{
    return n == 1 ? kOneSpan : n == 2 ? kTwoSpan : kThreeSpan;
}

void PerPosition(benchmark::State& state, const std::shared_ptr<CLoadModel>& model, bool bWhole)
{
    const CBridge bridge(1, CString("30 m"), Spans(state.range(1)), 30.0);
    unsigned steps = 0;
    double step = 0.1;
    CMovingLoadAnalysis analysis(bridge.GetBeam(), model);
    analysis.Prepare(true, &steps, &step);
    const double positions = static_cast<double>(analysis.CountPositions(~0ull >> 1));
    CMovingLoadWork work;
    CCriticalValueResults values;
    for (auto _ : state)
    {
        if (bWhole)
        {
            unsigned n = 0;
            double d = step;
            benchmark::DoNotOptimize(CMovingLoadAnalysis(bridge.GetBeam(), model).Run(true, &n, &d));
        }
        else
            CMovingLoadAnalysis::AnalyzeCriticalValues(bridge.GetBeam(), *analysis.GetFinalisedModel(), step, work,
                                                       values);
    }
    state.counters["per_position"] =
        benchmark::Counter(positions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

static void BM_PerPositionAxles(benchmark::State& state)
{
    PerPosition(state, Axles(state.range(0), 1.3), false);
}
BENCHMARK(BM_PerPositionAxles)
    ->ArgNames({"axles", "spans"})
    ->ArgsProduct({{1, 10, 100, 1000, 10000}, {1, 3}})
    ->Unit(benchmark::kMillisecond);

static void BM_PerPositionAxlesWhole(benchmark::State& state)
{
    PerPosition(state, Axles(state.range(0), 1.3), true);
}
BENCHMARK(BM_PerPositionAxlesWhole)
    ->ArgNames({"axles", "spans"})
    ->ArgsProduct({{1, 100, 1000, 10000}, {3}})
    ->Unit(benchmark::kMillisecond);

static void BM_PerPositionPartials(benchmark::State& state)
{
    PerPosition(state, Partials(state.range(0), 1.3), false);
}
BENCHMARK(BM_PerPositionPartials)
    ->ArgNames({"partials", "spans"})
    ->ArgsProduct({{1, 100, 1000, 10000}, {1, 3}})
    ->Unit(benchmark::kMillisecond);

static void BM_PerPositionClose(benchmark::State& state)
{
    // Every axle on the beam at once.
    PerPosition(state, Axles(state.range(0), 0.01), false);
}
BENCHMARK(BM_PerPositionClose)
    ->ArgNames({"axles", "spans"})
    ->ArgsProduct({{100, 1000, 10000}, {1, 3}})
    ->Unit(benchmark::kMillisecond);

namespace
{
std::shared_ptr<CBeam> ThreeSpans(double mainSpan)
{
    return CBridge(1, CString("bridge"), kThreeSpan, mainSpan).GetBeam();
}

// Accepted, or refused, as Bridge Range and Make Reference decide before anything runs.
bool Accepts(const std::vector<std::shared_ptr<CBeam>>& beams, const std::shared_ptr<CLoadModel>& model, double step,
             CMovingLoadBatch& batch)
{
    batch = CMovingLoadBatch(KeptForm::kCriticalValues);
    for (const auto& beam : beams)
        batch.Add(beam, model);
    unsigned n = 0;
    double d = step;
    try
    {
        batch.Accept(true, &n, &d);
        return true;
    }
    catch (const CKeptBytesRefusal&)
    {
        return false;
    }
}

// The step at which the bound of the positions first exceeds the limit of
// positions, the least count still under it: the old code walked every
// position there before it answered.
double StepAtTheLimit(const CBeam& beam, const std::shared_ptr<CLoadModel>& model)
{
    CLoadModel finalised(*model);
    finalised.Finalize();
    const FinalisedModel taken(finalised);
    double lo = 1e-9, hi = 10.0; // bound over the limit at lo, not at hi
    for (int i = 0; i < 200; ++i)
    {
        const double mid = std::sqrt(lo * hi);
        (CMovingLoadAnalysis::BoundPositions(beam, taken, mid) > kMaxSolvedPositions ? lo : hi) = mid;
    }
    return lo;
}

void Decide(benchmark::State& state, long nBridges, long nAxles, double step)
{
    std::vector<std::shared_ptr<CBeam>> beams;
    const CBridgeSet set(1, CString("set"), 20.0, 40.0, static_cast<unsigned>(nBridges), kThreeSpan);
    for (long i = 0; i < nBridges; ++i)
        beams.push_back(nBridges == 1 ? ThreeSpans(30.0) : set.GetBeam(static_cast<std::uint32_t>(i)));
    const auto model = Axles(nAxles, 1.3);
    if (step == 0.0)
        step = StepAtTheLimit(*beams.front(), model);
    bool accepted = false;
    for (auto _ : state)
    {
        CMovingLoadBatch batch;
        accepted = Accepts(beams, model, step, batch);
    }
    state.counters["accepted"] = accepted ? 1 : 0;
    state.counters["step"] = step;
}
} // namespace

// 1000 axles at 1.5e-5 m: refused for memory after 246 s of walking, once.
static void BM_DecideManyAxles(benchmark::State& state)
{
    const double steps[] = {1.5e-5, 1.3074e-4, 0.0};
    Decide(state, 1, state.range(0), steps[state.range(1)]);
}
BENCHMARK(BM_DecideManyAxles)
    ->ArgNames({"axles", "step"})
    ->Args({1000, 0})
    ->Args({10000, 1})
    ->Args({1, 2})
    ->Args({100, 2})
    ->Args({1000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A set of 10,000 bridges, 1000 axles at 0.28 m: undecided after 15 min, once.
static void BM_DecideManyBridges(benchmark::State& state)
{
    Decide(state, state.range(0), state.range(1), 0.28);
}
BENCHMARK(BM_DecideManyBridges)
    ->ArgNames({"bridges", "axles"})
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The step dialog's check of a Moving Load near the limit of the bytes it keeps.
static void BM_DecideStepCheck(benchmark::State& state)
{
    const auto model = Axles(state.range(0), 1.3);
    const auto beam = ThreeSpans(30.0);
    const double step = (beam->GetLength() + 1.3 * static_cast<double>(state.range(0))) / 1.4e7;
    bool accepted = true;
    for (auto _ : state)
    {
        CStepSettingsCheck check(KeptForm::kWholeResults);
        check.Add(beam, model);
        try
        {
            check.Check(true, 0, step);
        }
        catch (const std::length_error&)
        {
            accepted = false;
        }
    }
    state.counters["accepted"] = accepted ? 1 : 0;
}
BENCHMARK(BM_DecideStepCheck)->ArgName("axles")->Arg(1)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest command accepted for a model of so many axles, found step by
// step, run on every core: its CPU time is the process's.
static void BM_LargestAccepted(benchmark::State& state)
{
    const std::vector<std::shared_ptr<CBeam>> beams{ThreeSpans(30.0)};
    const auto model = Axles(state.range(0), 1.3);
    double lo = 1e-9, hi = 10.0; // refused at lo, accepted at hi
    CMovingLoadBatch batch;
    for (int i = 0; i < 60; ++i)
    {
        const double mid = std::sqrt(lo * hi);
        (Accepts(beams, model, mid, batch) ? hi : lo) = mid;
    }
    std::vector<CCriticalValueResults> values(1);
    for (auto _ : state)
    {
        state.PauseTiming();
        Accepts(beams, model, hi, batch);
        state.ResumeTiming();
        batch.RunCriticalValues([&values](std::size_t i) -> CCriticalValueResults& { return values[i]; });
    }
    CMovingLoadAnalysis analysis(beams.front(), model);
    unsigned n = 0;
    double d = hi;
    analysis.Prepare(true, &n, &d);
    state.counters["positions"] = static_cast<double>(analysis.CountPositions(~0ull >> 1));
    state.counters["step"] = hi;
}
BENCHMARK(BM_LargestAccepted)
    ->ArgName("axles")
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
