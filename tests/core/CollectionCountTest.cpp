// Counting what a reference collection would cost builds next to nothing of
// it: one bridge set's beams at a time and one copy of each load model,
// whatever the number of its analyses.

#include "analysis/KeptBytes.h"
#include "analysis/KeptPositions.h"
#include "analysis/ReferenceCollection.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"

#include "tests/core/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr double kMB = 1024.0 * 1024.0;

// nSets of the largest bridge sets, of three spans, with every library
// ensemble: 200,000 analyses a set, at steps so fine that the collection is
// refused.
std::shared_ptr<CReferenceCollection> RefusedCollection(const CLMEFactory& library, unsigned nSets)
{
    auto collection = std::make_shared<CReferenceCollection>(1, CString("huge"), false, 1.0, 100000000u);
    for (unsigned i = 0; i < nSets; ++i)
        collection->AddBridgeSet(std::make_shared<CBridgeSet>(i, CString("largest"), 10.0 + i, 100.0 + i,
                                                              CBridgeSet::kMaxBridges, kThreeSpan));
    for (const auto& ensemble : {library.GetA26Ensemble(), library.GetA36Ensemble(),
                                 library.GetNAASRA1970Ensemble(), library.GetEurocodeEnsemble()})
        collection->AddLoadModelEnsemble(ensemble);
    return collection;
}

// Empty when the collection dialog's check and the command both refuse the
// collection for the positions it would solve; else what they did.
std::string Refusal(CReferenceCollection& collection)
{
    for (const bool bCheck : {true, false})
    {
        try
        {
            if (bCheck)
                collection.CheckAnalysis();
            else
                collection.Analyze();
            return "not refused";
        }
        catch (const CKeptBytesRefusal& refusal)
        {
            if (refusal.GetLimit() != KeptFigures::kSolved)
                return refusal.what();
        }
    }
    return {};
}
} // namespace

// A collection of one set and one of two: the second takes no more memory at
// its peak than the first, as long as nothing is kept per analysis (200,000
// more of them) and the first set's beams are gone before the second's are
// made (ten thousand more beams).
TEST(CollectionCount, ARefusedCollectionIsCountedWithoutBuildingItsAnalyses)
{
    if (!kMemoryIsMeasured)
        GTEST_SKIP() << "memory is measured without the address or thread sanitizer";
    ExpectNoMisfitInOwnProcess([] {
        const CLMEFactory library;
        const auto one = RefusedCollection(library, 1);
        const auto two = RefusedCollection(library, 2);
        const double setBeams = static_cast<double>(CBridgeSet::kMaxBridges) *
                                static_cast<double>(CKeptPositions::BeamBytes(*one->GetBridgeSets()[0]->GetBeam(0)));
        const double before = StatusBytes("VmRSS:");
        std::string outcome = Refusal(*one);
        const double grownOne = StatusBytes("VmHWM:") - before;
        if (outcome.empty())
            outcome = Refusal(*two);
        const double grownTwo = StatusBytes("VmHWM:") - before;
        // Ten thousand beams, and what the heap and the threads take: a few megabytes.
        if (outcome.empty() && grownOne > 32.0 * kMB)
            outcome = "counting one set took " + std::to_string(grownOne / kMB) + " MB";
        if (outcome.empty() && grownTwo - grownOne > 0.5 * setBeams)
            outcome = "counting two sets took " + std::to_string((grownTwo - grownOne) / kMB) +
                      " MB more than one, whose beams take " + std::to_string(setBeams / kMB) + " MB";
        return outcome;
    });
}
