#include "analysis/Settings.h"

#include <benchmark/benchmark.h>

// Placeholder case so the benchmark program always has one; solver cases live beside it.
static void BM_SettingsLookup(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CSettings::Get()->m_nIntervals);
}
BENCHMARK(BM_SettingsLookup);
