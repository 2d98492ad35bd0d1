// A stepping command whose analysis would keep too many load positions is
// refused before it runs: the document keeps what it had.
#include "tests/app/DocCommandFixture.h"

#include <functional>
#include <stdexcept>

#include "ui/BridgeRangeDlg.h"
#include "ui/MakeReferenceSetDlg.h"
#include "ui/MovingLoadDlg.h"

#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/KeptBytes.h"
#include "analysis/ReferenceCollection.h"

namespace
{
class AnalysisLimitTest : public DocCommandTest
{
protected:
    void SetUp() override
    {
        DocCommandTest::SetUp();
        auto pSet = std::make_shared<CBridgeSet>(Doc().m_nBridgeSets + 1, CString("short"), 10.0, 12.0, 2u, kTwoSpan);
        Doc().m_vBridgeSet.push_back(pSet);
        ++Doc().m_nBridgeSets;
        m_nSet = Doc().m_vBridgeSet.size() - 1;
        ASSERT_FALSE(Doc().m_vLoadModelEnsemble.empty());
    }

    // Every stepping command of the document once with the given step
    // distance, each expected to be refused.
    void RunAll(double dStep)
    {
        Doc().TakeStepSettings(true, dStep, 20);
        EXPECT_THROW(Doc().RunMovingLoad(0, 0), std::length_error);
        EXPECT_THROW(Doc().RunBridgeRange(m_nSet, 0), std::length_error);
        EXPECT_THROW(Doc().RunMakeReference(CString("RefSet"), m_nSet, 0), std::length_error);
    }

    std::size_t m_nSet = 0;
};
} // namespace

TEST_F(AnalysisLimitTest, RefusedCommandsKeepTheEarlierResults)
{
    Doc().TakeStepSettings(true, 2.0, 20);
    ASSERT_TRUE(Doc().RunMovingLoad(0, 0));
    ASSERT_TRUE(Doc().RunBridgeRange(m_nSet, 0));
    const auto moving = Doc().m_pMovingLoadResults;
    const auto range = Doc().m_pBridgeRangeResults;
    const unsigned nSteps = Doc().m_nNoSteps;

    RunAll(0.0000001);
    EXPECT_EQ(Doc().m_pMovingLoadResults, moving);
    EXPECT_EQ(Doc().m_pBridgeRangeResults, range);
    EXPECT_EQ(Doc().m_nNoSteps, nSteps) << "nothing derived is written back";
    EXPECT_TRUE(Doc().m_vRefSet.empty());
    EXPECT_EQ(Doc().m_nRefSets, 0u);
}

TEST_F(AnalysisLimitTest, RefusedCollectionMakesNoReferenceSet)
{
    auto pCollection = std::make_shared<CReferenceCollection>(1, CString("Ref Collection"), true, 0.0000001, 20);
    pCollection->AddBridgeSet(Doc().m_vBridgeSet[m_nSet]);
    pCollection->AddLoadModelEnsemble(Doc().m_vLoadModelEnsemble[0]);
    Doc().m_vRefCollection.push_back(pCollection);
    EXPECT_THROW(Doc().RunRefCollection(Doc().m_vRefCollection.size() - 1), std::length_error);
    EXPECT_EQ(pCollection->GetNoRefSets(), 0u);
    EXPECT_TRUE(pCollection->GetRefSets().empty());
}

// Through the menu commands: the dialog's step settings are taken on OK, but a
// refused analysis hands the earlier ones back with its message.
TEST_F(AnalysisLimitTest, RefusedCommandsKeepTheStepSettings)
{
    Doc().TakeStepSettings(false, 0.5, 20);
    const auto tinyStep = [](auto& dlg) {
        dlg.m_bUseStepDistance = true;
        dlg.m_dStepDistance = 0.0000001;
        return wxID_OK;
    };
    const std::size_t nSet = m_nSet;
    const struct
    {
        const char* name;
        std::function<void()> answer;
        void (CQELDoc::*command)();
    } kCases[] = {
        {"moving load",
         [&] { Answer<CMovingLoadDlg>([&](CMovingLoadDlg& dlg) { return tinyStep(dlg); }); },
         &CQELDoc::OnAnalysisMovingLoad},
        {"bridge range",
         [&] {
             Answer<CBridgeRangeDlg>([&](CBridgeRangeDlg& dlg) {
                 dlg.m_nSelBridgeSet = static_cast<std::int32_t>(nSet);
                 return tinyStep(dlg);
             });
         },
         &CQELDoc::OnAnalysisBridgeRange},
        {"make reference",
         [&] {
             Answer<CMakeReferenceSetDlg>([&](CMakeReferenceSetDlg& dlg) {
                 dlg.m_nSelBridgeSet = static_cast<std::int32_t>(nSet);
                 return tinyStep(dlg);
             });
         },
         &CQELDoc::OnAnalysisMakeReference},
    };
    for (const auto& c : kCases)
    {
        c.answer();
        m_vBoxes.clear();
        EXPECT_NO_THROW((Doc().*c.command)()) << c.name;
        EXPECT_EQ(m_vBoxes.size(), 1u) << c.name << ": the refusal is told in a box";
        EXPECT_FALSE(Doc().m_bUseStepDistance) << c.name;
        EXPECT_EQ(Doc().m_dStepDistance, 0.5) << c.name;
        EXPECT_EQ(Doc().m_nNoSteps, 20u) << c.name;
        EXPECT_FALSE(Doc().IsModified()) << c.name;
    }
}

// A new moving load frees the document's earlier result, when nothing else
// holds it, before keeping its own: it is not refused for the bytes of the
// result it replaces, and the two are never kept at once. A window that
// still shows the earlier result keeps it, and its bytes count.
TEST_F(AnalysisLimitTest, AMovingLoadIsNotRefusedForTheResultItReplaces)
{
    Doc().TakeStepSettings(true, 0.01, 20);
    ASSERT_TRUE(Doc().RunMovingLoad(0, 0));
    const std::uint64_t nResult = Doc().m_pMovingLoadResults->GetKeptBytes();
    const std::uint64_t nOthers = GetHeldKeptBytes() - nResult;
    // Other results leave room for one and a half such results.
    CKeptBytesHold others;
    others.Set(kMaxKeptBytes - nOthers - nResult - nResult / 2);

    EXPECT_NO_THROW(Doc().RunMovingLoad(0, 0)) << "refused for the result it replaces";
    ASSERT_NE(Doc().m_pMovingLoadResults, nullptr);
    EXPECT_EQ(Doc().m_pMovingLoadResults->GetKeptBytes(), nResult);

    // Shown elsewhere, the earlier result stays whatever comes.
    const auto shown = Doc().m_pMovingLoadResults;
    EXPECT_THROW(Doc().RunMovingLoad(0, 0), std::length_error);
    EXPECT_EQ(Doc().m_pMovingLoadResults, shown);
}
