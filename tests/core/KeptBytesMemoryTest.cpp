// The bytes a command counts before it runs are the memory it then takes:
// the resident memory of the process at the command's peak, and the heap
// that its results hold afterwards, which count as held while they live.

#include "analysis/CritValReferenceSet.h"
#include "analysis/KeptBytes.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/ReferenceCollection.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "tests/core/BeamTestSupport.h"

#include "tests/core/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A command that keeps its results alive until the next one replaces them.
using Command = std::function<void()>;

// What the command counts: the figure of its refusal while results held
// leave no room.
double CountedBytes(const Command& command)
{
    CKeptBytesHold held;
    held.Set(kMaxKeptBytes);
    try
    {
        command();
    }
    catch (const CKeptBytesRefusal& refusal)
    {
        return static_cast<double>(refusal.GetBytes());
    }
    return 0.0;
}

// Runs the command, accepted, and says how its memory differs from its count.
std::string Misfit(const Command& command)
{
    const double rssBefore = StatusBytes("VmRSS:");
    const double codeBefore = StatusBytes("RssFile:");
    const double heapBefore = HeapInUse();
    const double heldBefore = static_cast<double>(GetHeldKeptBytes());
    command();
    // The program's own code, paged in as the command first runs it, is
    // not memory the command takes.
    const double peak = StatusBytes("VmHWM:") - rssBefore - (StatusBytes("RssFile:") - codeBefore);
    const double kept = HeapInUse() - heapBefore;
    const double held = static_cast<double>(GetHeldKeptBytes()) - heldBefore;
    // Counted afterwards, so that nothing the count takes is reused by the run.
    const double counted = CountedBytes(command);
    if (!(counted > 0.0))
        return "no count";
    std::string misfit;
    if (std::abs(peak - counted) > 0.05 * counted)
        misfit += "peak resident " + std::to_string(peak) + " against the count " + std::to_string(counted) + "; ";
    if (std::abs(kept - held) > 0.02 * held)
        misfit += "heap kept " + std::to_string(kept) + " against the held " + std::to_string(held) + "; ";
    return misfit;
}

struct MemoryCase
{
    const char* name;
    std::function<Command(const CLMEFactory&)> command;
};

class KeptBytesMemory : public ::testing::TestWithParam<MemoryCase>
{
};

std::shared_ptr<CBridgeSet> Bridges(unsigned n, BridgeConfig config)
{
    return std::make_shared<CBridgeSet>(1, CString("10-100m"), 10.0, 100.0, n, config);
}
} // namespace

// Positions kept whole; critical values alone, with beams shared by the
// models and the merged values; reference sets made one after another.
INSTANTIATE_TEST_SUITE_P(
    KeptBytes, KeptBytesMemory,
    ::testing::Values(
        MemoryCase{"moving_load",
                   [](const CLMEFactory& library) -> Command {
                       auto result = std::make_shared<std::shared_ptr<CEnvelopeResults>>();
                       const auto model = library.GetEurocodeEnsemble()->GetLoadModel(0);
                       return [result, model] {
                           unsigned steps = 20;
                           double step = 0.001;
                           *result = CMovingLoadAnalysis(BridgeBeam({37.5, 50.0, 37.5}), model)
                                         .Run(true, &steps, &step);
                       };
                   }},
        MemoryCase{"make_reference",
                   [](const CLMEFactory& library) -> Command {
                       auto refSet = std::make_shared<CCritValReferenceSet>(1, CString("RefSet"),
                                                                            Bridges(1500, kTwoSpan),
                                                                            library.GetNAASRA1970Ensemble());
                       return [refSet] {
                           unsigned steps = 20;
                           double step = 1.0;
                           refSet->Analyze(false, &steps, &step);
                       };
                   }},
        MemoryCase{"ref_collection",
                   [](const CLMEFactory& library) -> Command {
                       auto collection =
                           std::make_shared<CReferenceCollection>(1, CString("Ref Collection"), false, 1.0, 20);
                       collection->AddBridgeSet(Bridges(400, kThreeSpan));
                       collection->AddBridgeSet(Bridges(300, kOneSpan));
                       collection->AddLoadModelEnsemble(library.GetNAASRA1970Ensemble());
                       collection->AddLoadModelEnsemble(library.GetA36Ensemble());
                       return [collection] { collection->Analyze(); };
                   }}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

// Measured in a process of its own, so that no earlier test's memory is reused.
TEST_P(KeptBytesMemory, CountIsThePeakResidentMemoryAndTheHeldBytesTheHeapKept)
{
    if (!kMemoryIsMeasured)
        GTEST_SKIP() << "memory is measured without the address or thread sanitizer";
    ExpectNoMisfitInOwnProcess([this] {
        const CLMEFactory library;
        return Misfit(GetParam().command(library));
    });
}
