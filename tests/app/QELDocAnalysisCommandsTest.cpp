// The Analysis and View menus of the document: the analyses on chosen list
// positions, their start lines and elapsed times, the results kept, and the
// messages when there is nothing to show.
#include "tests/app/DocCommandFixture.h"

#include <limits>
#include <numeric>
#include <stdexcept>

#include "analysis/BeamResults.h"
#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/ReferenceCollection.h"
#include "ui/AnalyzeRefCollectionDlg.h"
#include "ui/BridgeRangeDlg.h"
#include "ui/MakeCriticalRatiosDlg.h"
#include "ui/MakeReferenceSetDlg.h"
#include "ui/MovingLoadDlg.h"

namespace
{
// The log is split on newlines and only lines that start with "Elapsed time: " and end with " ms"
// are counted, so each timed analysis adds one.
int ElapsedLines(const CQELDoc& doc)
{
    int n = 0;
    for (const wxString& line : wxSplit(doc.GetLog(), '\n'))
        if (line.StartsWith("Elapsed time: ") && line.EndsWith(" ms"))
            ++n;
    return n;
}

// A short bridge set keeps the bridge-range analyses quick.
std::shared_ptr<CBridgeSet> AddShortBridgeSet(CQELDoc& doc, double from, double to)
{
    // The new set takes the id one past m_nBridgeSets, and the counter is raised along with the
    // list so the two stay in step.
    auto pSet = std::make_shared<CBridgeSet>(doc.m_nBridgeSets + 1, CString("short"), from, to, 3u, kTwoSpan);
    doc.m_vBridgeSet.push_back(pSet);
    ++doc.m_nBridgeSets;
    return pSet;
}

std::shared_ptr<CLoadModelEnsemble> AddEnsembleOfFirstModel(CQELDoc& doc)
{
    // The ensemble holds only the first load model; its id and counter follow the same rule as the
    // bridge sets.
    auto pEnsemble = std::make_shared<CLoadModelEnsemble>(doc.m_nLoadModelEnsembles + 1, CString("one"));
    pEnsemble->AddLoadModel(doc.m_vLoadModel[0]);
    doc.m_vLoadModelEnsemble.push_back(pEnsemble);
    ++doc.m_nLoadModelEnsembles;
    return pEnsemble;
}

class AnalysisTest : public DocCommandTest
{
protected:
    void SetUp() override
    {
        DocCommandTest::SetUp();
        // The list sizes are read before each entry is added, so they are the positions of the new
        // short set and one-model ensemble.
        m_nShortSet = Doc().m_vBridgeSet.size();
        AddShortBridgeSet(Doc(), 10.0, 20.0);
        m_nOneModelEnsemble = Doc().m_vLoadModelEnsemble.size();
        AddEnsembleOfFirstModel(Doc());
    }

    std::size_t m_nShortSet = 0;
    std::size_t m_nOneModelEnsemble = 0;
};

// One analysis to run by name: the call that runs it on the short set and one-model ensemble
// positions, and a check that the document now holds its result.
struct RunCase
{
    const char* name;
    bool (*run)(CQELDoc& doc, std::size_t nShortSet, std::size_t nEnsemble);
    bool (*hasResult)(const CQELDoc& doc);
};

// The cases that take no bridge set or ensemble ignore those positions. MakeReference counts as
// done only when exactly one reference set is listed and the counter is 1.
const RunCase kRunCases[] = {
    {"SinglePosition", [](CQELDoc& d, std::size_t, std::size_t) { return d.RunSinglePosition(0, 0, 10.0); },
     [](const CQELDoc& d) { return d.m_pSinglePosResults != nullptr; }},
    {"MovingLoad", [](CQELDoc& d, std::size_t, std::size_t) { return d.RunMovingLoad(0, 0); },
     [](const CQELDoc& d) { return d.m_pMovingLoadResults != nullptr; }},
    {"BridgeRange", [](CQELDoc& d, std::size_t s, std::size_t) { return d.RunBridgeRange(s, 0); },
     [](const CQELDoc& d) { return d.m_pBridgeRangeResults != nullptr; }},
    {"MakeReference",
     [](CQELDoc& d, std::size_t s, std::size_t e) { return d.RunMakeReference(CString("RefSet"), s, e); },
     [](const CQELDoc& d) { return d.m_vRefSet.size() == 1 && d.m_nRefSets == 1; }},
};

class RunAnalysis : public AnalysisTest, public testing::WithParamInterface<RunCase>
{
};
} // namespace

TEST_P(RunAnalysis, KeepsItsResultAndLogsTheElapsedTime)
{
    const RunCase& c = GetParam();
    EXPECT_FALSE(c.hasResult(Doc()));
    // Each analysis must start without a result, succeed, keep its result, log exactly one elapsed
    // time and show no box.
    ASSERT_TRUE(c.run(Doc(), m_nShortSet, m_nOneModelEnsemble));
    EXPECT_TRUE(c.hasResult(Doc()));
    EXPECT_EQ(ElapsedLines(Doc()), 1) << Doc().GetLog();
    EXPECT_TRUE(m_vBoxes.empty());
}

// Each instance is named by the case's name field, so a failure names the analysis.
INSTANTIATE_TEST_SUITE_P(QELDocCommands, RunAnalysis, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// An empty list hands back position 0: nothing may run on an element that
// does not exist.
TEST_F(AnalysisTest, PositionsOutsideTheListsAreRefusedWithoutRunning)
{
    // With no bridges, position 0 points at nothing. The other calls use positions past their
    // lists: the load model one past the end, bridge set 99, and a reference collection at 0. Each
    // call must refuse with one box, giving five, and nothing is logged.
    Doc().m_vBridge.clear();
    EXPECT_FALSE(Doc().RunMovingLoad(0, 0));
    EXPECT_FALSE(Doc().RunSinglePosition(0, 0, 0.0));
    EXPECT_FALSE(Doc().RunBridgeRange(0, Doc().m_vLoadModel.size()));
    EXPECT_FALSE(Doc().RunMakeReference(CString("RefSet"), 99, 0));
    EXPECT_FALSE(Doc().RunRefCollection(0));
    EXPECT_EQ(m_vBoxes.size(), 5u);
    EXPECT_FALSE(Doc().m_pMovingLoadResults);
    EXPECT_EQ(Doc().m_nRefSets, 0u);
    EXPECT_TRUE(Doc().GetLog().empty());
}

TEST_F(AnalysisTest, MovingLoadByStepsKeepsTheCountAndDerivesTheDistance)
{
    // With the flag false only the count of 20 is taken and 99.0 is ignored. The run then writes a
    // step length of its own back, so it is no longer the default 0.5.
    Doc().TakeStepSettings(false, 99.0, 20);
    ASSERT_TRUE(Doc().RunMovingLoad(0, 0));
    EXPECT_EQ(Doc().m_nNoSteps, 20u);
    EXPECT_NE(Doc().m_dStepDistance, 0.5) << "the derived step length is written back";
    EXPECT_GT(Doc().m_dStepDistance, 0.0);
}

TEST_F(AnalysisTest, StepSettingsTakeOnlyTheValueTheFlagSelects)
{
    // The flag selects one value. True takes the distance 0.25 and keeps the count at its default
    // of 20; false then takes the count 7 and keeps the 0.25.
    Doc().TakeStepSettings(true, 0.25, 7);
    EXPECT_TRUE(Doc().m_bUseStepDistance);
    EXPECT_DOUBLE_EQ(Doc().m_dStepDistance, 0.25);
    EXPECT_EQ(Doc().m_nNoSteps, 20u);
    Doc().TakeStepSettings(false, 3.0, 7);
    EXPECT_FALSE(Doc().m_bUseStepDistance);
    EXPECT_DOUBLE_EQ(Doc().m_dStepDistance, 0.25);
    EXPECT_EQ(Doc().m_nNoSteps, 7u);
}

TEST_F(AnalysisTest, CancelledMovingLoadDialogChangesNothing)
{
    // The dialog's fields are changed and then cancelled; the defaults of false, 0.5 and 20 must
    // stay, with nothing run, logged or marked modified.
    Answer<CMovingLoadDlg>([](CMovingLoadDlg& dlg) {
        dlg.m_bUseStepDistance = true;
        dlg.m_dStepDistance = 2.0;
        dlg.m_nNoSteps = 3;
        return wxID_CANCEL;
    });
    Doc().OnAnalysisMovingLoad();
    EXPECT_FALSE(Doc().m_bUseStepDistance);
    EXPECT_DOUBLE_EQ(Doc().m_dStepDistance, 0.5);
    EXPECT_EQ(Doc().m_nNoSteps, 20u);
    EXPECT_FALSE(Doc().m_pMovingLoadResults);
    EXPECT_TRUE(Doc().GetLog().empty());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(AnalysisTest, MovingLoadCommandRunsTheChosenPairWithTheDialogsSettings)
{
    // The dialog is handed the document's own bridge list and step count. Choosing bridge 1 and 10
    // steps must run on that bridge, which the matching beam lengths show, and keep the new count.
    Answer<CMovingLoadDlg>([this](CMovingLoadDlg& dlg) {
        EXPECT_EQ(dlg.m_vBridge, Doc().m_vBridge);
        EXPECT_EQ(dlg.m_nNoSteps, 20u);
        dlg.m_nSelBridge = 1;
        dlg.m_nNoSteps = 10;
        return wxID_OK;
    });
    Doc().OnAnalysisMovingLoad();
    ASSERT_TRUE(Doc().m_pMovingLoadResults);
    EXPECT_DOUBLE_EQ(Doc().m_pMovingLoadResults->GetBeam()->GetLength(),
                     Doc().m_vBridge[1]->GetBeam()->GetLength());
    EXPECT_EQ(Doc().m_nNoSteps, 10u);
    EXPECT_TRUE(Doc().IsModified());
}

// A failing analysis must leave the counter equal to the number of sets.
TEST_F(AnalysisTest, FailedMakeReferenceLeavesCounterAndListInStep)
{
    // A count of zero steps makes the run throw std::invalid_argument; neither the id counter nor
    // the list may have moved by then.
    Doc().TakeStepSettings(false, 0.5, 0);
    EXPECT_THROW(Doc().RunMakeReference(CString("RefSet"), m_nShortSet, m_nOneModelEnsemble),
                 std::invalid_argument);
    EXPECT_EQ(Doc().m_nRefSets, 0u);
    EXPECT_TRUE(Doc().m_vRefSet.empty());
}

TEST_F(AnalysisTest, MakeReferenceTwiceGivesConsecutiveIds)
{
    ASSERT_TRUE(Doc().RunMakeReference(CString("first"), m_nShortSet, m_nOneModelEnsemble));
    ASSERT_TRUE(Doc().RunMakeReference(CString("second"), m_nShortSet, m_nOneModelEnsemble));
    ASSERT_EQ(Doc().m_vRefSet.size(), 2u);
    EXPECT_EQ(Doc().m_vRefSet[0]->GetID(), 1u);
    EXPECT_EQ(Doc().m_vRefSet[1]->GetID(), 2u);
    EXPECT_EQ(Doc().m_vRefSet[1]->GetDescription(), CString("second"));
    EXPECT_EQ(Doc().m_vRefSet[1]->GetBridgeSet(), Doc().m_vBridgeSet[m_nShortSet]);
    EXPECT_EQ(Doc().m_nRefSets, 2u);
}

// Past the largest id, Make Reference shows and gives its set an id no
// reference set has, not 0.
TEST_F(AnalysisTest, MakeReferencePastTheLargestIdTakesAFreeId)
{
    // The counter is set to the largest uint32 value, where adding 1 would wrap to 0. The dialog
    // must show id 1 instead, the set must get id 1, and the counter stays at the largest value.
    constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();
    const auto pSet = Doc().m_vBridgeSet[m_nShortSet];
    const auto pEnsemble = Doc().m_vLoadModelEnsemble[m_nOneModelEnsemble];
    Doc().m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(kLargest, CString("last"), pSet, pEnsemble));
    Doc().m_nRefSets = kLargest;
    unsigned nShown = 0;
    const auto nSet = static_cast<std::int32_t>(m_nShortSet);
    const auto nEnsemble = static_cast<std::int32_t>(m_nOneModelEnsemble);
    // Only the make-reference dialog is answered with OK, after recording the id it shows and
    // choosing the short set and one-model ensemble; any other dialog is cancelled.
    m_fnAnswer = [&](wxDialog& dialog) {
        if (auto* pDlg = dynamic_cast<CMakeReferenceSetDlg*>(&dialog))
        {
            nShown = pDlg->m_nID;
            pDlg->m_nSelBridgeSet = nSet;
            pDlg->m_nSelEnsemble = nEnsemble;
            return wxID_OK;
        }
        return wxID_CANCEL;
    };
    Doc().OnAnalysisMakeReference();
    ASSERT_EQ(Doc().m_vRefSet.size(), 2u);
    EXPECT_EQ(nShown, 1u);
    EXPECT_EQ(Doc().m_vRefSet.back()->GetID(), 1u);
    EXPECT_EQ(Doc().m_nRefSets, kLargest);
}

// The message is shown, yet the time is logged and the document marked modified.
TEST_F(AnalysisTest, RefCollectionWithoutEnsembleSaysSoAndStillLogs)
{
    // The collection has a bridge set but no ensemble, which makes the run show the box below.
    auto pCollection = std::make_shared<CReferenceCollection>(1, CString("c"), false, 0.5, 20);
    pCollection->AddBridgeSet(Doc().m_vBridgeSet[m_nShortSet]);
    Doc().m_vRefCollection.push_back(pCollection);
    Answer<CAnalyzeRefCollectionDlg>([](CAnalyzeRefCollectionDlg&) { return wxID_OK; });
    Doc().OnAnalysisRefCollection();
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], "There are either zero bridge sets or load model ensembles.\n"
                           "in the selected Reference Collection. Please check.");
    EXPECT_EQ(ElapsedLines(Doc()), 1);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Doc().m_vRefSet.empty());
}

TEST_F(AnalysisTest, RefCollectionKeepsItsSetsAwayFromTheDocumentsList)
{
    // With an ensemble as well, the run keeps its one reference set inside the collection; the
    // document's list and counter stay at zero.
    auto pCollection = std::make_shared<CReferenceCollection>(1, CString("c"), false, 0.5, 20);
    pCollection->AddBridgeSet(Doc().m_vBridgeSet[m_nShortSet]);
    pCollection->AddLoadModelEnsemble(Doc().m_vLoadModelEnsemble[m_nOneModelEnsemble]);
    Doc().m_vRefCollection.push_back(pCollection);
    ASSERT_TRUE(Doc().RunRefCollection(0));
    EXPECT_EQ(pCollection->GetNoRefSets(), 1u);
    EXPECT_TRUE(Doc().m_vRefSet.empty());
    EXPECT_EQ(Doc().m_nRefSets, 0u);
    EXPECT_TRUE(m_vBoxes.empty());
}

namespace
{
// A View command, called through a member-function pointer, and the exact box text it must show
// when the document holds nothing to view.
struct ViewCase
{
    const char* name;
    void (CQELDoc::*command)();
    const char* message;
};

const ViewCase kViewCases[] = {
    {"SinglePosition", &CQELDoc::OnViewSinglePositionResults,
     "There are no results from a single position analysis to display."},
    {"MovingLoad", &CQELDoc::OnViewMovingLoadResults,
     "There are no results from a moving load analysis to display."},
    {"BridgeRange", &CQELDoc::OnViewBridgeRangeResults, "There are no results from a bridge range to display."},
    {"ReferenceSet", &CQELDoc::OnViewReferenceSetValues, "There are no results from a reference set to display."},
    {"CriticalRatios", &CQELDoc::OnViewCriticalRatios,
     "There are no results from a proposed loadmodel\nto compare with the reference set values."},
};

class ViewWithoutResult : public DocCommandTest, public testing::WithParamInterface<ViewCase>
{
};
} // namespace

TEST_P(ViewWithoutResult, SaysThereIsNothingAndChangesNothing)
{
    // A fresh document holds no results, so each command must show its one box, open no dialog and
    // leave the document unmodified.
    const ViewCase& c = GetParam();
    (Doc().*c.command)();
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], c.message);
    EXPECT_EQ(m_nDialogs, 0);
    EXPECT_FALSE(Doc().IsModified());
}

INSTANTIATE_TEST_SUITE_P(QELDocCommands, ViewWithoutResult, testing::ValuesIn(kViewCases),
                         [](const testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

class CriticalRatiosTest : public AnalysisTest
{
protected:
    // The ASSERT here returns only from this helper on failure, so the calling test carries on
    // unless it checks for a fatal failure itself.
    void MakeReferenceOver(std::size_t nBridgeSet)
    {
        ASSERT_TRUE(Doc().RunMakeReference(CString("RefSet"), nBridgeSet, m_nOneModelEnsemble));
    }
    // The next critical-ratios dialog is answered OK with reference set position nSel.
    void ChooseReferenceSet(std::int32_t nSel)
    {
        Answer<CMakeCriticalRatiosDlg>([nSel](CMakeCriticalRatiosDlg& dlg) {
            dlg.m_nSelRefSet = nSel;
            return wxID_OK;
        });
    }
};

TEST_F(CriticalRatiosTest, MadeFromTheChosenReferenceSetThenShownWithoutAsking)
{
    // The reference set and the bridge range both use the short set and load model 0. The first
    // View asks through the dialog, the second shows the held ratios, and each ratio of a model to
    // a reference of itself alone is 1.
    MakeReferenceOver(m_nShortSet);
    ASSERT_TRUE(Doc().RunBridgeRange(m_nShortSet, 0));
    ChooseReferenceSet(0);
    Doc().OnViewCriticalRatios();
    ASSERT_TRUE(Doc().m_pCriticalRatios);
    EXPECT_EQ(m_nDialogs, 1);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(m_vBoxes.empty());

    const auto pRatios = Doc().m_pCriticalRatios;
    Doc().OnViewCriticalRatios();
    EXPECT_EQ(m_nDialogs, 1) << "held ratios are shown again without the dialog";
    EXPECT_EQ(Doc().m_pCriticalRatios, pRatios);
    // A load model against a reference set of itself alone: every ratio is 1.
    std::vector<double> max, min;
    pRatios->GetBMSeries(max, min);
    ASSERT_FALSE(max.empty());
    for (double ratio : max)
        EXPECT_DOUBLE_EQ(ratio, 1.0);
}

TEST_F(CriticalRatiosTest, OtherBridgeSetIsRefusedAndNoRatiosAreKept)
{
    // The position of the extra set is read before it is added. Its span range of 30 to 40 differs
    // from the reference set's, so the ratios are refused with one box and none are kept.
    const std::size_t nOtherSet = Doc().m_vBridgeSet.size();
    AddShortBridgeSet(Doc(), 30.0, 40.0);
    MakeReferenceOver(m_nShortSet);
    ASSERT_TRUE(Doc().RunBridgeRange(nOtherSet, 0));
    ChooseReferenceSet(0);
    Doc().OnViewCriticalRatios();
    EXPECT_FALSE(Doc().m_pCriticalRatios);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], "The bridge set of the reference set\ndoes not match that of the bridge range\n"
                           "just analyzed. Cannot compute ratios.");
    EXPECT_FALSE(Doc().IsModified());
}

// Ratios made from an earlier bridge-range result would compare the wrong load model.
TEST_F(CriticalRatiosTest, NewBridgeRangeResultDropsTheEarlierRatios)
{
    MakeReferenceOver(m_nShortSet);
    ASSERT_TRUE(Doc().RunBridgeRange(m_nShortSet, 0));
    ASSERT_TRUE(Doc().MakeCriticalRatios(0));
    // A bridge range run with load model 1 replaces the result the ratios came from, so the held
    // ratios must be dropped.
    ASSERT_TRUE(Doc().RunBridgeRange(m_nShortSet, 1));
    EXPECT_FALSE(Doc().m_pCriticalRatios);
}

TEST_F(CriticalRatiosTest, BridgeRangeCommandOffersTheRatiosAfterItsResults)
{
    MakeReferenceOver(m_nShortSet);
    // The bridge-range dialog is answered with the short set. The only other dialog allowed is the
    // critical-ratios one, which is cancelled, so two dialogs open, the range result is kept and
    // no ratios are.
    m_fnAnswer = [this](wxDialog& dialog) {
        if (auto* pRange = dynamic_cast<CBridgeRangeDlg*>(&dialog))
        {
            pRange->m_nSelBridgeSet = static_cast<std::int32_t>(m_nShortSet);
            return wxID_OK;
        }
        EXPECT_NE(dynamic_cast<CMakeCriticalRatiosDlg*>(&dialog), nullptr);
        return wxID_CANCEL;
    };
    Doc().OnAnalysisBridgeRange();
    EXPECT_EQ(m_nDialogs, 2);
    EXPECT_TRUE(Doc().m_pBridgeRangeResults);
    EXPECT_FALSE(Doc().m_pCriticalRatios);
    EXPECT_TRUE(Doc().IsModified());
}

// Analysis, Run: two spans of 14.5 m under 300 kN and 27 kN/m, with the
// reactions as the results window prints them; nothing is kept.
TEST(QELDocRun, TestBeamCarriesAllItsLoadAndChangesNothing)
{
    const std::shared_ptr<CBeam> pBeam = CQELDoc::MakeTestBeam();
    EXPECT_EQ(pBeam->GetNoSpans(), 2u);
    EXPECT_DOUBLE_EQ(pBeam->GetLength(), 29.0);
    EXPECT_EQ(pBeam->GetNoRestraints(), 3u);

    const CBeamResults results = CQELDoc::AnalyseTestBeam();
    const std::vector<double> reactions = results.GetReactions();
    ASSERT_EQ(reactions.size(), 3u);
    // The reactions must add up to the whole load: 300 + 27 × 29 = 1083 kN. The printed values
    // 130.207 + 781.207 + 171.586 give the same total.
    EXPECT_NEAR(std::accumulate(reactions.begin(), reactions.end(), 0.0), 300.0 + 27.0 * 29.0, 1e-6);
    // The point load stands 2 m into the second span, so the far end takes
    // more than the near one: a mirrored load swaps the end reactions.
    const double printed[3] = {130.207, 781.207, 171.586};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(reactions[i], printed[i], 0.0005) << "reaction " << i;

    // Running the test beam from a fresh document must leave it unmodified and its log empty.
    CQELDoc doc;
    doc.OnAnalysisRun();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetLog().empty());
}
