// Counting what a reference collection would cost builds next to nothing of
// it: one bridge set's beams at a time and one copy of each load model,
// whatever the number of its analyses.

#include "analysis/KeptBytes.h"
#include "analysis/ReferenceCollection.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"

#include "tests/core/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Twenty of the largest bridge sets with every library ensemble: some
// millions of analyses, at steps so fine that the collection is refused.
std::shared_ptr<CReferenceCollection> HugeRefusedCollection(const CLMEFactory& library)
{
    auto collection = std::make_shared<CReferenceCollection>(1, CString("huge"), false, 1.0, 100000000u);
    for (unsigned i = 0; i < 20; ++i)
        collection->AddBridgeSet(std::make_shared<CBridgeSet>(
            i, CString("largest"), 10.0 + i, 100.0 + i, CBridgeSet::kMaxBridges, BridgeConfig(1 + i % 3)));
    for (const auto& ensemble : {library.GetA26Ensemble(), library.GetA36Ensemble(),
                                 library.GetNAASRA1970Ensemble(), library.GetEurocodeEnsemble()})
        collection->AddLoadModelEnsemble(ensemble);
    return collection;
}
} // namespace

// Measured in a process of its own, so that no earlier test's memory is reused.
TEST(CollectionCount, ARefusedCollectionIsCountedWithoutBuildingItsAnalyses)
{
    if (!kMemoryIsMeasured)
        GTEST_SKIP() << "memory is measured without the address or thread sanitizer";
    ExpectNoMisfitInOwnProcess([] {
        const CLMEFactory library;
        const auto collection = HugeRefusedCollection(library);
        const double before = StatusBytes("VmRSS:");
        std::string outcome = "not refused";
        for (const bool bCheck : {true, false})
        {
            try
            {
                if (bCheck)
                    collection->CheckAnalysis();
                else
                    collection->Analyze();
            }
            catch (const CKeptBytesRefusal& refusal)
            {
                outcome = refusal.GetLimit() == KeptFigures::kSolved ? "" : refusal.what();
            }
            if (!outcome.empty())
                break;
        }
        // Ten thousand beams, and what the heap and the threads take: a few megabytes.
        const double grown = StatusBytes("VmHWM:") - before;
        if (outcome.empty() && grown > 32.0 * (1 << 20))
            outcome = "counting took " + std::to_string(grown / (1 << 20)) + " MB";
        return outcome;
    });
}
