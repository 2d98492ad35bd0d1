// Building bridge sets, as opening a file builds every set it reads: 100 sets
// of the most bridges a set may hold, a million bridges in all.
#include "model/BridgeSet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

static void BM_BuildMillionBridgesInFullSets(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<std::shared_ptr<CBridgeSet>> sets;
        for (unsigned i = 0; i < 100; ++i)
            sets.push_back(std::make_shared<CBridgeSet>(i, CString("Full"), 1.0 + i, 50.0 + i,
                                                        CBridgeSet::kMaxBridges, BridgeConfig(1 + i % 3)));
        benchmark::DoNotOptimize(sets.data());
    }
}
BENCHMARK(BM_BuildMillionBridgesInFullSets)->Unit(benchmark::kMillisecond);
