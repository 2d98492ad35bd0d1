// Opening the result windows of a long moving load as the user does: "Eurocode
// LM1" over the "29 m 2-span" bridge of a new document at a step of 0.0001 m,
// then View > Moving Load Results, each of the four windows brought to the
// front and drawn. Run under Xvfb.
//
// Every case runs in a fresh process started from here, so that its peak
// memory is its own and no case reuses memory freed by another; the figures
// come from that process's resource usage (all its threads). Counters:
//   positions     load positions of the analysis
//   analysis_s    wall time of the analysis
//   windows_s     wall time from the View command until all four windows are drawn
//   show_s        of that, the View command itself (the windows made and filled)
//   cpu_s         CPU time of the whole process, every thread
//   peak_MB       the process's peak resident memory
//   peak_virtual_MB  the most address space it took (what a cap on it counts)
//   kept_MB       what results keep by the program's own count (limit 1024)
//   step_m        the step of the largest moving load accepted
// "Analysis" runs the program and the analysis only; "Windows" adds the
// windows; "WindowsTwice" opens them a second time. The "Limit" cases run the
// largest commands accepted with their windows.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "analysis/CritValReferenceSet.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/KeptBytes.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/ReferenceCollection.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "app/QELDoc.h"
#include "bench/gui/WindowBenchSupport.h"

namespace
{
using namespace windowbench;

constexpr double kStep = 0.0001;

enum class Scenario
{
    kAnalysis,
    kWindows,
    kWindowsTwice,
    kLimitMovingLoad,
    kLimitReference,
    kLimitCollection,
};

struct ChildFigures
{
    double dAnalysis = 0.0;
    double dWindows = 0.0;
    double dShow = 0.0;
    double dStep = 0.0;
    double dKeptMB = 0.0;
    double dPeakVirtualMB = 0.0;
    int nPositions = 0;
    int nWindows = 0;
    bool bDrawn = false;
};

// Opens the four windows of the document's moving-load result and draws them.
bool OpenAndDraw(CQELDoc& doc, int& nWindows, double& dShow)
{
    std::set<wxView*> before;
    for (wxView* pView : doc.GetViewsVector())
        before.insert(pView);
    const auto start = std::chrono::steady_clock::now();
    doc.ShowMLAEnvelopes(doc.m_pMovingLoadResults);
    dShow += Seconds(start);
    bool bDrawn = true;
    nWindows = 0;
    for (wxView* pView : doc.GetViewsVector())
        if (!before.count(pView))
        {
            ++nWindows;
            bDrawn = DrawWindow(pView) && bDrawn;
        }
    return bDrawn && nWindows == 4;
}

// The smallest step by distance that a moving load of the model over the
// beam is accepted at, to a part in a thousand: the positions it would keep
// then fill the byte limit.
double SmallestAcceptedStep(const std::shared_ptr<CBeam>& pBeam, const std::shared_ptr<CLoadModel>& pModel)
{
    const auto bytesAt = [&](double dStep) {
        auto copy = std::make_shared<CLoadModel>(*pModel);
        CMovingLoadAnalysis analysis(pBeam, copy);
        unsigned n = 0;
        double d = dStep;
        try
        {
            analysis.Prepare(true, &n, &d);
        }
        catch (const std::exception&)
        {
            return UINT64_MAX;
        }
        return analysis.CountKeptBytes(analysis.CountPositions(2 * kMaxKeptBytes));
    };
    double lo = 1e-9, hi = 1.0; // refused at lo, accepted at hi
    while (hi / lo > 1.001)
    {
        const double mid = std::sqrt(lo * hi);
        (bytesAt(mid) <= kMaxKeptBytes ? hi : lo) = mid;
    }
    return hi;
}

// The bridge set of n three-span bridges the largest cases use.
std::shared_ptr<CBridgeSet> ThreeSpanSet(unsigned n)
{
    return std::make_shared<CBridgeSet>(1, CString("3-span set"), 10.0, 100.0, n, kThreeSpan);
}

// Whether analyses of every model of the ensembles over n bridges at 1 step
// are accepted: the count the commands make before they run.
bool Accepted(unsigned n, const std::vector<std::shared_ptr<CLoadModelEnsemble>>& ensembles)
{
    const auto set = ThreeSpanSet(n);
    CMovingLoadBatch batch;
    for (const auto& ensemble : ensembles)
        for (unsigned i = 0; i < set->GetNoBridges(); ++i)
            for (unsigned j = 0; j < ensemble->GetNoLoadModels(); ++j)
                batch.Add(set->GetBeam(i), ensemble->GetLoadModel(j));
    unsigned steps = 1;
    double step = 1.0;
    try
    {
        batch.CountKeptPositions(false, &steps, &step);
        return true;
    }
    catch (const std::length_error&)
    {
        return false;
    }
}

// The most three-span bridges (up to the editor's 10,000) the command is
// accepted for, found by counting; the command then runs on a set of that
// many, or of a few less should it refuse.
template <class Command>
unsigned LargestAcceptedBridgeSet(CQELDoc& doc, const std::vector<std::shared_ptr<CLoadModelEnsemble>>& ensembles,
                                  Command command)
{
    unsigned lo = 1, hi = 10001;
    while (hi - lo > 1)
    {
        const unsigned mid = (lo + hi) / 2;
        (Accepted(mid, ensembles) ? lo : hi) = mid;
    }
    // What the counting freed goes back to the system, as though it had never run.
    malloc_trim(0);
    for (unsigned n = lo; n >= 1; n = n * 199 / 200)
    {
        doc.m_vBridgeSet.assign(1, ThreeSpanSet(n));
        try
        {
            if (command())
                return n;
        }
        catch (const std::length_error&)
        {
        }
    }
    return 0;
}

// A reference set of "NAASRA 1970", or a reference collection of the four
// library ensembles, at 1 step over the most three-span bridges accepted,
// then the windows of the set made last.
ChildFigures& RunLimitReference(CQELDoc& doc, Scenario scenario, ChildFigures& figures)
{
    doc.m_bUseStepDistance = false;
    doc.m_nNoSteps = 1;
    const auto start = std::chrono::steady_clock::now();
    unsigned nBridges = 0;
    if (scenario == Scenario::kLimitReference)
        nBridges = LargestAcceptedBridgeSet(doc, {doc.m_vLoadModelEnsemble[3]}, [&] {
            return doc.RunMakeReference(CString("RefSet"), 0, 3) && !doc.m_vRefSet.empty();
        });
    else
        nBridges = LargestAcceptedBridgeSet(doc, {doc.m_vLoadModelEnsemble.begin() + 1, doc.m_vLoadModelEnsemble.end()}, [&] {
            auto collection = std::make_shared<CReferenceCollection>(1, CString("All"), false, 1.0, 1);
            collection->AddBridgeSet(doc.m_vBridgeSet[0]);
            for (std::size_t i = 1; i < doc.m_vLoadModelEnsemble.size(); ++i)
                collection->AddLoadModelEnsemble(doc.m_vLoadModelEnsemble[i]);
            doc.m_vRefCollection.assign(1, collection);
            return doc.RunRefCollection(0) && !collection->GetRefSets().empty();
        });
    figures.dAnalysis = Seconds(start);
    figures.nPositions = static_cast<int>(nBridges);
    figures.dKeptMB = GetHeldKeptBytes() / (1024.0 * 1024.0);
    Pump();
    std::set<wxView*> before;
    for (wxView* pView : doc.GetViewsVector())
        before.insert(pView);
    const auto shown = std::chrono::steady_clock::now();
    if (scenario == Scenario::kLimitReference)
        doc.OnViewReferenceSetValues();
    else if (!doc.m_vRefCollection[0]->GetRefSets().empty())
        doc.ShowReferenceValues(doc.m_vRefCollection[0]->GetRefSets().back());
    figures.bDrawn = nBridges > 0;
    for (wxView* pView : doc.GetViewsVector())
        if (!before.count(pView))
        {
            ++figures.nWindows;
            figures.bDrawn = DrawWindow(pView) && figures.bDrawn;
        }
    figures.dWindows = Seconds(shown);
    return figures;
}

// The program as the user starts it, one scenario, then the figures.
ChildFigures RunScenario(Scenario scenario)
{
    ChildFigures figures;
    if (!StartProgram())
        return figures;
    CQELDoc* pDoc = CQELDoc::GetDoc();
    if (!pDoc)
        return figures;
    pDoc->m_bUseStepDistance = true;
    pDoc->m_dStepDistance = kStep;
    if (scenario == Scenario::kLimitReference || scenario == Scenario::kLimitCollection)
        return RunLimitReference(*pDoc, scenario, figures);
    if (scenario == Scenario::kLimitMovingLoad)
    {
        // "LM1" over 37.5 / 50 / 37.5 m at the smallest step accepted.
        pDoc->m_vBridge.push_back(std::make_shared<CBridge>(99, CString("50 m 3-span"), kThreeSpan, 50.0));
        pDoc->m_dStepDistance = SmallestAcceptedStep(pDoc->m_vBridge.back()->GetBeam(), pDoc->m_vLoadModel[0]);
        figures.dStep = pDoc->m_dStepDistance;
    }
    const std::size_t nBridge = scenario == Scenario::kLimitMovingLoad ? pDoc->m_vBridge.size() - 1 : 0;
    auto start = std::chrono::steady_clock::now();
    if (!pDoc->RunMovingLoad(nBridge, 0) || !pDoc->m_pMovingLoadResults)
        return figures;
    figures.dAnalysis = Seconds(start);
    figures.nPositions = pDoc->m_pMovingLoadResults->GetNoLoadPositions();
    figures.dKeptMB = GetHeldKeptBytes() / (1024.0 * 1024.0);
    Pump();
    figures.bDrawn = true;
    if (scenario != Scenario::kAnalysis)
    {
        start = std::chrono::steady_clock::now();
        figures.bDrawn = OpenAndDraw(*pDoc, figures.nWindows, figures.dShow);
        if (scenario == Scenario::kWindowsTwice || scenario == Scenario::kLimitMovingLoad)
            figures.bDrawn = OpenAndDraw(*pDoc, figures.nWindows, figures.dShow) && figures.bDrawn;
        figures.dWindows = Seconds(start);
    }
    return figures;
}

// The most address space the process has taken (what a cap on it counts).
double PeakVirtualMB()
{
    double kB = 0.0;
    if (FILE* f = std::fopen("/proc/self/status", "r"))
    {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmPeak: %lf", &kB) == 1)
                break;
        std::fclose(f);
    }
    return kB / 1024.0;
}

void RunCase(benchmark::State& state, Scenario scenario)
{
    for (auto _ : state)
    {
        ChildFigures figures;
        rusage usage{};
        const bool bRun = RunInFreshProcess<ChildFigures>(
            [scenario] {
                ChildFigures f = RunScenario(scenario);
                f.dPeakVirtualMB = PeakVirtualMB();
                return f;
            },
            figures, usage);
        if (!bRun || !figures.bDrawn)
        {
            state.SkipWithError("the scenario did not finish (is there a display?)");
            return;
        }
        state.SetIterationTime(figures.dAnalysis + figures.dWindows);
        state.counters["positions"] = figures.nPositions;
        state.counters["analysis_s"] = figures.dAnalysis;
        state.counters["windows_s"] = figures.dWindows;
        state.counters["show_s"] = figures.dShow;
        state.counters["cpu_s"] = CpuSeconds(usage);
        state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
        state.counters["kept_MB"] = figures.dKeptMB;
        state.counters["peak_virtual_MB"] = figures.dPeakVirtualMB;
        if (figures.dStep > 0.0)
            state.counters["step_m"] = figures.dStep;
    }
}
} // namespace

static void BM_LongMovingLoadAnalysis(benchmark::State& state)
{
    RunCase(state, Scenario::kAnalysis);
}
BENCHMARK(BM_LongMovingLoadAnalysis)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

static void BM_LongMovingLoadWindows(benchmark::State& state)
{
    RunCase(state, Scenario::kWindows);
}
BENCHMARK(BM_LongMovingLoadWindows)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

static void BM_LongMovingLoadWindowsTwice(benchmark::State& state)
{
    RunCase(state, Scenario::kWindowsTwice);
}
BENCHMARK(BM_LongMovingLoadWindowsTwice)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The largest commands accepted, with their windows: peak memory must stay
// within 1.5 GB. The moving load opens its four windows and then one more
// View > Moving Load Results; "positions" counts bridges for the reference cases.
static void BM_LimitMovingLoadThreeSpanWindows(benchmark::State& state)
{
    RunCase(state, Scenario::kLimitMovingLoad);
}
BENCHMARK(BM_LimitMovingLoadThreeSpanWindows)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

static void BM_LimitReferenceSetWindows(benchmark::State& state)
{
    RunCase(state, Scenario::kLimitReference);
}
BENCHMARK(BM_LimitReferenceSetWindows)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

static void BM_LimitReferenceCollectionWindows(benchmark::State& state)
{
    RunCase(state, Scenario::kLimitCollection);
}
BENCHMARK(BM_LimitReferenceCollectionWindows)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
