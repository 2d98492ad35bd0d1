#include "bench/FreshProcess.h"

#include "analysis/CritValReferenceSet.h"
#include "analysis/KeptBytes.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "analysis/ReferenceCollection.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"
#include "tests/core/ProcessMemoryTestSupport.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Batches of moving-load analyses (Make Reference, Bridge Range, Ref
// Collection) over the largest bridge sets, each in a fresh process: peak
// memory against what the program counts, and the speed-up on all CPUs
// against a compute-bound control run alongside. Like FreshProcessBench, they
// use only what every version of the analysis offers.
namespace
{
constexpr double kMB = 1024.0 * 1024.0;

BridgeConfig Spans(long n)
{
    return n == 1 ? kOneSpan : n == 2 ? kTwoSpan : kThreeSpan;
}

std::shared_ptr<CBridgeSet> Bridges(long nBridges, long nSpans)
{
    return std::make_shared<CBridgeSet>(1, CString("10-100m"), 10.0, 100.0, static_cast<unsigned>(nBridges),
                                        Spans(nSpans));
}

// The CPUs this process may use, narrowed to n of them from the first-th
// on, round (n 0: all).
void UseCpus(long n, long first = 0)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    if (n <= 0)
        return;
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (long k = 0; k < n && k < static_cast<long>(cpus.size()); ++k)
        CPU_SET(cpus[static_cast<std::size_t>((first + k) % static_cast<long>(cpus.size()))], &chosen);
    sched_setaffinity(0, sizeof chosen, &chosen);
}

long AllowedCpus()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    return CPU_COUNT(&allowed);
}

enum Command
{
    kMakeReference,
    kBridgeRange,
    kRefCollection
};

// What a command did, measured from where it started, with its results alive.
enum Value
{
    kAnalyses,    // moving-load analyses
    kRefused,     // 1 when refused
    kCountedMB,   // the bytes counted: a refusal's figure
    kHeapKeptMB,  // heap in use afterwards
    kHeldMB,      // bytes the results count as held
    kStartMB,     // resident memory when it started
    kAddressMB,   // peak address space of the process
};

// One command as the document runs it, at the default 20 steps: "NAASRA 1970"
// for Make Reference, its first model for Bridge Range, every library
// ensemble for Ref Collection.
void RunCommand(Command command, const std::shared_ptr<CBridgeSet>& bridges, double* values)
{
    const CLMEFactory library;
    const auto naasra = library.GetNAASRA1970Ensemble();
    unsigned steps = 20;
    double step = 1.0;
    values[kStartMB] = fresh::ResidentMB();
    const double heapBefore = HeapInUse();
    const double heldBefore = static_cast<double>(GetHeldKeptBytes());
    const auto measure = [&] {
        values[kHeapKeptMB] = (HeapInUse() - heapBefore) / kMB;
        values[kHeldMB] = (static_cast<double>(GetHeldKeptBytes()) - heldBefore) / kMB;
        values[kAddressMB] = StatusBytes("VmPeak:") / kMB;
    };
    try
    {
        switch (command)
        {
        case kMakeReference:
        {
            auto refSet = std::make_shared<CCritValReferenceSet>(1, CString("RefSet"), bridges, naasra);
            refSet->Analyze(false, &steps, &step);
            values[kAnalyses] = static_cast<double>(naasra->GetNoLoadModels()) * bridges->GetNoBridges();
            measure();
            break;
        }
        case kBridgeRange:
        {
            auto range = CMultiBridgeAnalysis(bridges, naasra->GetLoadModel(0)).Run(false, &steps, &step);
            values[kAnalyses] = bridges->GetNoBridges();
            measure();
            benchmark::DoNotOptimize(range);
            break;
        }
        case kRefCollection:
        {
            CReferenceCollection collection(1, CString("Ref Collection"), false, 1.0, 20);
            collection.AddBridgeSet(bridges);
            for (const auto& ensemble : {library.GetA26Ensemble(), library.GetA36Ensemble(), naasra,
                                         library.GetEurocodeEnsemble()})
            {
                collection.AddLoadModelEnsemble(ensemble);
                values[kAnalyses] += static_cast<double>(ensemble->GetNoLoadModels()) * bridges->GetNoBridges();
            }
            collection.Analyze();
            measure();
            break;
        }
        }
    }
    catch (const CKeptBytesRefusal& refusal)
    {
        values[kRefused] = 1.0;
        values[kCountedMB] = static_cast<double>(refusal.GetBytes()) / kMB;
    }
}

// The bytes the command counts: the figure of its refusal while as many bytes
// as results may keep are held.
double CountedMB(Command command, const std::shared_ptr<CBridgeSet>& bridges)
{
    CKeptBytesHold held;
    held.Set(kMaxKeptBytes);
    double values[8] = {};
    RunCommand(command, bridges, values);
    return values[kCountedMB];
}

void ReportCommand(benchmark::State& state, const FreshRun& r)
{
    fresh::Report(state, r);
    state.counters["analyses"] = r.values[kAnalyses];
    state.counters["refused"] = r.values[kRefused];
    if (r.values[kRefused] != 0.0)
        state.counters["refusal_MB"] = r.values[kCountedMB];
    else
        state.counters["peak_address_space_MB"] = r.values[kAddressMB];
}
} // namespace

// The largest bridge set the editor allows, with the largest library
// ensemble: 10,000 two-span bridges of 10 to 100 m, 280,000 analyses.
static void BM_FreshMakeReferenceNAASRA1970_10000TwoSpan(benchmark::State& state)
{
    const auto bridges = Bridges(10000, 2);
    for (auto _ : state)
        ReportCommand(state, fresh::Run([&](double* values) { RunCommand(kMakeReference, bridges, values); }));
}
BENCHMARK(BM_FreshMakeReferenceNAASRA1970_10000TwoSpan)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Every command over 10,000 bridges of one, two and three spans.
static void BM_FreshCommand10000Bridges(benchmark::State& state)
{
    const Command command = static_cast<Command>(state.range(0));
    const auto bridges = Bridges(10000, state.range(1));
    for (auto _ : state)
        ReportCommand(state, fresh::Run([&](double* values) { RunCommand(command, bridges, values); }));
}
BENCHMARK(BM_FreshCommand10000Bridges)
    ->ArgNames({"command", "spans"})
    ->ArgsProduct({{kMakeReference, kBridgeRange, kRefCollection}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// What the program counts for a command against what it then takes: the peak
// resident memory of the process from where the command started, and the
// heap its results hold afterwards against the bytes they count as held.
// Counted after the run, so that the run reuses nothing the count took.
static void BM_FreshByteCountAgainstMemory(benchmark::State& state)
{
    const Command command = static_cast<Command>(state.range(0));
    const auto bridges = Bridges(state.range(1), state.range(2));
    for (auto _ : state)
    {
        const FreshRun r = fresh::Run([&](double* values) {
            RunCommand(command, bridges, values);
            values[kCountedMB] = CountedMB(command, bridges);
        });
        fresh::Report(state, r);
        const double counted = r.values[kCountedMB];
        const double peak = r.peakMB - r.values[kStartMB];
        state.counters["analyses"] = r.values[kAnalyses];
        state.counters["refused"] = r.values[kRefused];
        state.counters["count_MB"] = counted;
        state.counters["peak_rss_growth_MB"] = peak;
        state.counters["peak_rss_growth_vs_count"] = peak / counted;
        state.counters["heap_kept_MB"] = r.values[kHeapKeptMB];
        state.counters["held_MB"] = r.values[kHeldMB];
        state.counters["heap_kept_vs_held"] = r.values[kHeapKeptMB] / r.values[kHeldMB];
        state.counters["heap_kept_bytes_per_analysis"] = r.values[kHeapKeptMB] * kMB / r.values[kAnalyses];
    }
}
BENCHMARK(BM_FreshByteCountAgainstMemory)
    ->ArgNames({"command", "bridges", "spans"})
    ->Args({kMakeReference, 6200, 2})
    ->Args({kMakeReference, 10000, 3})
    ->Args({kRefCollection, 10000, 3})
    ->Args({kBridgeRange, 10000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

namespace
{
// Work of the same grain as an analysis (some 50 us) that touches no memory:
// what the machine gives a compute-bound program.
double ComputeControl(std::size_t nTasks)
{
    std::vector<double> sums(nTasks);
    RunTasksInParallel(nTasks, 0, [&sums](std::size_t i) {
        double x = 1.0 + static_cast<double>(i) * 1e-9;
        for (int k = 0; k < 3000; ++k)
            x = std::sqrt(x * 1.0000001 + 0.5);
        sums[i] = x;
    });
    double total = 0.0;
    for (double s : sums)
        total += s;
    return total;
}

FreshRun OnCpus(long nCpus, long first, const std::function<void(double*)>& work)
{
    return fresh::Run([&](double* values) {
        UseCpus(nCpus, first);
        work(values);
    });
}

// The same work in n processes of its own at once, each on one CPU: the mean
// of their wall times. Work alike on every CPU and sharing nothing, it shows
// what the machine itself gives n copies of this kind of work.
double ConcurrentCopiesMs(long n, const std::function<void(double*)>& work)
{
    std::vector<fresh::Child> children;
    for (long k = 0; k < n; ++k)
        children.push_back(fresh::Start([&work, k](double* values) {
            UseCpus(1, k);
            work(values);
        }));
    double total = 0.0;
    for (const fresh::Child& child : children)
        total += fresh::Finish(child).wallMs;
    return total / static_cast<double>(n);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}
} // namespace

// "NAASRA 1970" over 3,000 two-span bridges at 20 steps on one CPU and on all,
// each beside the compute-bound control on as many, in turn, five times (the
// one CPU another each time, as CPUs shared with other work differ): the
// median speed-ups of both, and the median of their ratio in each round (1
// when the batch scales as well as the control). Each round also runs the
// one-CPU batch on every CPU at once, in processes of their own: work of
// this kind may gain less from more CPUs than the control does, and that
// speed-up is the most the batch could reach.
static void BM_FreshParallelScaling(benchmark::State& state)
{
    const auto bridges = Bridges(3000, 2);
    const long all = AllowedCpus();
    const auto batch = [&](double* values) { RunCommand(kMakeReference, bridges, values); };
    const auto control = [](double* values) { values[kAnalyses] = ComputeControl(84000); };
    for (auto _ : state)
    {
        std::vector<double> batch1, batchN, control1, controlN, cpu1, cpuN, batchSpeedup, controlSpeedup, ratio;
        std::vector<double> copiesSpeedup, copiesRatio;
        for (long round = 0; round < 5; ++round)
        {
            const long cpu = (round * 3 + all - 1) % all;
            control1.push_back(OnCpus(1, cpu, control).wallMs);
            const FreshRun one = OnCpus(1, cpu, batch);
            controlN.push_back(OnCpus(all, 0, control).wallMs);
            const FreshRun many = OnCpus(all, 0, batch);
            batch1.push_back(one.wallMs);
            batchN.push_back(many.wallMs);
            cpu1.push_back(one.cpuMs);
            cpuN.push_back(many.cpuMs);
            batchSpeedup.push_back(batch1.back() / batchN.back());
            controlSpeedup.push_back(control1.back() / controlN.back());
            ratio.push_back(batchSpeedup.back() / controlSpeedup.back());
            copiesSpeedup.push_back(static_cast<double>(all) * batch1.back() / ConcurrentCopiesMs(all, batch));
            copiesRatio.push_back(batchSpeedup.back() / copiesSpeedup.back());
        }
        state.SetIterationTime(Median(batchN) / 1000.0);
        state.counters["cpus"] = static_cast<double>(all);
        state.counters["batch_1cpu_ms"] = Median(batch1);
        state.counters["batch_all_ms"] = Median(batchN);
        state.counters["batch_cpu_ms_1cpu"] = Median(cpu1);
        state.counters["batch_cpu_ms_all"] = Median(cpuN);
        state.counters["control_1cpu_ms"] = Median(control1);
        state.counters["control_all_ms"] = Median(controlN);
        state.counters["batch_speedup"] = Median(batchSpeedup);
        state.counters["control_speedup"] = Median(controlSpeedup);
        state.counters["batch_vs_control"] = Median(ratio);
        state.counters["batch_vs_control_min"] = *std::min_element(ratio.begin(), ratio.end());
        state.counters["batch_vs_control_max"] = *std::max_element(ratio.begin(), ratio.end());
        // One copy of the one-CPU batch on every CPU at once: the speed-up the
        // machine gives this work without any sharing between threads.
        state.counters["copies_speedup"] = Median(copiesSpeedup);
        state.counters["batch_vs_copies"] = Median(copiesRatio);
    }
}
BENCHMARK(BM_FreshParallelScaling)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
