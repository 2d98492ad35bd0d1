// A command whose later step fails, such as drawing a result that cannot be
// drawn: the document stays whole. What the command stored is recorded
// (modified flag, tree), and no held result is left that every later View
// command would fail on again.
#include "tests/app/DocCommandFixture.h"

#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "ui/AnalyzeRefCollectionDlg.h"
#include "ui/BridgeRangeDlg.h"
#include "ui/MakeCriticalRatiosDlg.h"
#include "ui/MakeReferenceSetDlg.h"

namespace
{
// A set of no bridges, as only memory can hold it now: every analysis over
// it runs, and drawing its results fails.
class AnalysisDrawingFailure : public DocCommandTest
{
protected:
    void SetUp() override
    {
        DocCommandTest::SetUp();
        m_nEmptySet = Doc().m_vBridgeSet.size();
        Doc().m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(9, CString("none"), 10.0, 20.0, 0u, kTwoSpan));
        m_nEnsemble = Doc().m_vLoadModelEnsemble.size();
        auto pEnsemble = std::make_shared<CLoadModelEnsemble>(9, CString("one"));
        pEnsemble->AddLoadModel(Doc().m_vLoadModel[0]);
        Doc().m_vLoadModelEnsemble.push_back(pEnsemble);
    }

    std::size_t m_nEmptySet = 0;
    std::size_t m_nEnsemble = 0;
};
} // namespace

TEST_F(AnalysisDrawingFailure, MadeReferenceSetStaysAndIsRecorded)
{
    Answer<CMakeReferenceSetDlg>([this](CMakeReferenceSetDlg& dlg) {
        dlg.m_nSelBridgeSet = static_cast<std::int32_t>(m_nEmptySet);
        dlg.m_nSelEnsemble = static_cast<std::int32_t>(m_nEnsemble);
        return wxID_OK;
    });
    EXPECT_NO_THROW(Doc().OnAnalysisMakeReference());
    EXPECT_EQ(m_vBoxes.size(), 1u) << "the failure is told in a box";
    ASSERT_EQ(Doc().m_vRefSet.size(), 1u);
    EXPECT_EQ(Doc().m_nRefSets, 1u);
    EXPECT_TRUE(Doc().IsModified()) << "the new set is saved with the file";
}

TEST_F(AnalysisDrawingFailure, BridgeRangeResultThatCannotBeDrawnIsNotHeld)
{
    Answer<CBridgeRangeDlg>([this](CBridgeRangeDlg& dlg) {
        dlg.m_nSelBridgeSet = static_cast<std::int32_t>(m_nEmptySet);
        return wxID_OK;
    });
    EXPECT_NO_THROW(Doc().OnAnalysisBridgeRange());
    EXPECT_EQ(m_vBoxes.size(), 1u) << "the failure is told in a box";
    EXPECT_FALSE(Doc().m_pBridgeRangeResults);
    EXPECT_TRUE(Doc().IsModified());
    m_vBoxes.clear();
    EXPECT_NO_THROW(Doc().OnViewBridgeRangeResults());
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], "There are no results from a bridge range to display.");
}

TEST_F(AnalysisDrawingFailure, HeldRatiosThatCannotBeDrawnAreDroppedAndOfferedAgain)
{
    ASSERT_TRUE(Doc().RunMakeReference(CString("RefSet"), m_nEmptySet, m_nEnsemble));
    ASSERT_TRUE(Doc().RunBridgeRange(m_nEmptySet, 0));
    ASSERT_TRUE(Doc().MakeCriticalRatios(0));
    EXPECT_NO_THROW(Doc().OnViewCriticalRatios());
    EXPECT_EQ(m_vBoxes.size(), 1u) << "the failure is told in a box";
    EXPECT_FALSE(Doc().m_pCriticalRatios);

    Answer<CMakeCriticalRatiosDlg>([](CMakeCriticalRatiosDlg&) { return wxID_CANCEL; });
    EXPECT_NO_THROW(Doc().OnViewCriticalRatios());
    EXPECT_EQ(m_nDialogs, 1) << "the ratios are offered to be made again";
}

// A collection whose second pair fails keeps the set made from the first:
// the document records the change.
TEST_F(AnalysisDrawingFailure, RefCollectionFailingPartWayIsRecorded)
{
    auto pCollection = std::make_shared<CReferenceCollection>(1, CString("c"), true, 0.5, 20);
    pCollection->AddBridgeSet(std::make_shared<CBridgeSet>(1, CString("short"), 10.0, 12.0, 2u, kOneSpan));
    // Too long to cross in 0.5 m steps: refused by the analysis.
    pCollection->AddBridgeSet(std::make_shared<CBridgeSet>(2, CString("endless"), 1e10, 1e10, 1u, kOneSpan));
    pCollection->AddLoadModelEnsemble(Doc().m_vLoadModelEnsemble[m_nEnsemble]);
    Doc().m_vRefCollection.push_back(pCollection);
    Answer<CAnalyzeRefCollectionDlg>([](CAnalyzeRefCollectionDlg& dlg) {
        dlg.m_nSelCollection = 0;
        return wxID_OK;
    });
    EXPECT_NO_THROW(Doc().OnAnalysisRefCollection());
    EXPECT_EQ(m_vBoxes.size(), 1u) << "the failure is told in a box";
    EXPECT_EQ(pCollection->GetRefSets().size(), 1u);
    EXPECT_TRUE(Doc().IsModified());
}
