#include "analysis/BeamAnalysis.h"
#include "analysis/LoadPL.h"
#include "analysis/LoadUDL.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// One solution of the kind a moving-load analysis repeats at every position:
// a three-span bridge beam (37.5 / 50 / 37.5 m) under a uniform load on every
// span and four axles.
static void BM_BeamSolveThreeSpans(benchmark::State& state)
{
    CBeam beam;
    beam.SetvL({37.5, 50.0, 37.5});
    beam.SetEI(1e11);
    beam.SetvR({-1, 0, -1, 0, -1, 0, -1, 0});

    std::vector<std::unique_ptr<CLoad>> owned;
    for (int span = 0; span < 3; ++span)
        owned.push_back(std::make_unique<CLoadUDL>(span, 9.0));
    owned.push_back(std::make_unique<CLoadPL>(0, 150.0, 30.0));
    owned.push_back(std::make_unique<CLoadPL>(0, 150.0, 31.2));
    owned.push_back(std::make_unique<CLoadPL>(1, 100.0, 3.5));
    owned.push_back(std::make_unique<CLoadPL>(1, 100.0, 4.7));
    std::vector<CLoad*> loads;
    for (const auto& load : owned)
        loads.push_back(load.get());

    for (auto _ : state)
    {
        CBeamAnalysis analysis(&beam, loads);
        CBeamResults results = analysis.Analyze();
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_BeamSolveThreeSpans);
