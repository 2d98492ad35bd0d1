#include "analysis/CriticalValueResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/Bridge.h"
#include "model/LoadModel.h"

#include <benchmark/benchmark.h>

#include <memory>

// What a load position costs as a model's loads grow: the figure the limit
// on a command's work is set from.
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
