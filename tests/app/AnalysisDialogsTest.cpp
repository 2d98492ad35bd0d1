// The analysis set-up dialogs: their lists, what OK hands back, the step
// settings, and the input they refuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"
#include "res/DialogIds.h"
#include "tests/app/DialogTestSupport.h"
#include "ui/AnalyzeRefCollectionDlg.h"
#include "ui/BridgeRangeDlg.h"
#include "ui/MakeCriticalRatiosDlg.h"
#include "ui/MakeReferenceSetDlg.h"
#include "ui/MovingLoadDlg.h"
#include "ui/RefCollectionDlg.h"
#include "ui/SinglePositionDlg.h"

namespace
{
// Makes one bridge per id whose description is ten times the id in metres, so id 12 is listed as
// "12 - 120 m span". Every bridge uses kOneSpan and gets ten times the id as its last argument.
std::vector<std::shared_ptr<CBridge>> Bridges(const std::vector<unsigned>& ids)
{
    std::vector<std::shared_ptr<CBridge>> v;
    for (unsigned id : ids)
        v.push_back(std::make_shared<CBridge>(id, CString::Format("%u m span", id * 10), kOneSpan, id * 10.0));
    return v;
}

// Load models keep the order of the given ids, which lets a test check that the dialog does not
// sort them.
std::vector<std::shared_ptr<CLoadModel>> LoadModels(const std::vector<unsigned>& ids)
{
    std::vector<std::shared_ptr<CLoadModel>> v;
    for (unsigned id : ids)
        v.push_back(std::make_shared<CLoadModel>(id, CString::Format("Model %u", id)));
    return v;
}

// Sets are numbered 1 to n and named "Set 1" and so on; BridgeSets(0) gives an empty vector.
std::vector<std::shared_ptr<CBridgeSet>> BridgeSets(unsigned n)
{
    std::vector<std::shared_ptr<CBridgeSet>> v;
    for (unsigned i = 1; i <= n; ++i)
        v.push_back(std::make_shared<CBridgeSet>(i, CString::Format("Set %u", i), 10.0, 20.0 * i, 3u, kTwoSpan));
    return v;
}

std::vector<std::shared_ptr<CLoadModelEnsemble>> Ensembles(unsigned n)
{
    std::vector<std::shared_ptr<CLoadModelEnsemble>> v;
    for (unsigned i = 1; i <= n; ++i)
        v.push_back(std::make_shared<CLoadModelEnsemble>(i, CString::Format("Ensemble %u", i)));
    return v;
}
} // namespace

TEST(AnalysisDialogs, ListsShowIdAndDescriptionInTheOrderGiven)
{
    // Catches message boxes for the whole test, so the test can read every message the dialog
    // shows through Messages().
    MessageBoxCatcher boxes;
    ShownDialog<CMovingLoadDlg> dlg;
    std::vector<unsigned> ids;
    // Twelve bridges, so the check covers the last line as well as the first.
    for (unsigned id = 1; id <= 12; ++id)
        ids.push_back(id);
    dlg->m_vBridge = Bridges(ids);
    // Library models with large ids come before the user's small ones.
    dlg->m_vLoadModel = LoadModels({101, 102, 3});
    dlg->m_nNoSteps = 10;
    dlg.Show();

    const auto bridgeLines = Lines(dlg->m_listBridge);
    ASSERT_EQ(bridgeLines.size(), 12u);
    EXPECT_EQ(bridgeLines[0], "1 - 10 m span");
    EXPECT_EQ(bridgeLines[11], "12 - 120 m span");
    EXPECT_EQ(Lines(dlg->m_listLoadModel),
              (std::vector<wxString>{"101 - Model 101", "102 - Model 102", "3 - Model 3"}));
    // A dialog whose list is not empty opens with its first line selected.
    EXPECT_EQ(dlg->m_listBridge->GetSelection(), 0);
    EXPECT_EQ(dlg->m_listLoadModel->GetSelection(), 0);

    ClickLine(dlg->m_listBridge, 9);
    ClickLine(dlg->m_listLoadModel, 2);
    // A selection made from code is not the user's choice.
    dlg->m_listBridge->SetSelection(4);
    PressButton(&*dlg, wxID_OK);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg->m_nSelBridge, 9);
    EXPECT_EQ(dlg->m_vBridge[dlg->m_nSelBridge]->GetID(), 10u);
    EXPECT_EQ(dlg->m_vLoadModel[dlg->m_nSelLoadModel]->GetID(), 3u);
}

TEST(AnalysisDialogs, UntouchedListsHandBackTheFirstElement)
{
    MessageBoxCatcher boxes;
    ShownDialog<CAnalyzeRefCollectionDlg> collections;
    collections->m_vRefCollection = {std::make_shared<CReferenceCollection>(4, "First", false, 1.0, 10),
                                     std::make_shared<CReferenceCollection>(2, "Second", false, 1.0, 10)};
    collections.Show();
    EXPECT_EQ(Lines(collections->m_listRefCollection), (std::vector<wxString>{"4 - First", "2 - Second"}));
    EXPECT_EQ(collections->m_listRefCollection->GetSelection(), wxNOT_FOUND) << "no line is shown selected";
    PressButton(&*collections, wxID_OK);
    EXPECT_EQ(collections->GetReturnCode(), wxID_OK);
    // Even with nothing shown selected, OK hands back index 0, the first collection.
    EXPECT_EQ(collections->m_nSelCollection, 0);

    ShownDialog<CMakeCriticalRatiosDlg> ratios;
    ratios->m_vRefSet = {std::make_shared<CCritValReferenceSet>(), std::make_shared<CCritValReferenceSet>()};
    ratios.Show();
    // The critical ratios dialog, unlike the collection dialog, opens with its first line
    // selected.
    EXPECT_EQ(ratios->m_listRefSet->GetSelection(), 0);
    ClickLine(ratios->m_listRefSet, 1);
    PressButton(&*ratios, wxID_OK);
    EXPECT_EQ(ratios->m_nSelRefSet, 1);
}

TEST(AnalysisDialogs, SinglePositionHandsBackTheTypedLocation)
{
    MessageBoxCatcher boxes;
    ShownDialog<CSinglePositionDlg> dlg;
    dlg->m_vBridge = Bridges({1, 2});
    dlg->m_vLoadModel = LoadModels({5, 6, 7});
    dlg.Show();
    EXPECT_EQ(FieldText(&*dlg, IDC_LOCATION), "0");

    Type(&*dlg, IDC_LOCATION, "12.5");
    EXPECT_EQ(dlg->m_dLocation, 12.5) << "every keystroke updates the member";
    ClickLine(dlg->m_listBridge, 1);
    ClickLine(dlg->m_listLoadModel, 2);
    PressButton(&*dlg, wxID_OK);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg->m_nSelBridge, 1);
    EXPECT_EQ(dlg->m_nSelLoadModel, 2);
    EXPECT_EQ(dlg->m_dLocation, 12.5);
}

TEST(AnalysisDialogs, ANumberFieldRefusesTextThatIsNotANumber)
{
    MessageBoxCatcher boxes;
    ShownDialog<CMovingLoadDlg> dlg;
    dlg->m_vBridge = Bridges({1});
    dlg->m_vLoadModel = LoadModels({1});
    dlg->m_bUseStepDistance = true;
    dlg->m_dStepDistance = 0.5;
    dlg.Show();

    // The typed text stays in the field while the member keeps its last good value, 0.5.
    Type(&*dlg, IDC_STEP, "0.5x");
    EXPECT_TRUE(boxes.Messages().empty()) << "typing is never interrupted";
    EXPECT_EQ(dlg->m_dStepDistance, 0.5);

    PressButton(&*dlg, wxID_OK);
    // A refused OK keeps the dialog shown, and its return code is anything but wxID_OK.
    EXPECT_NE(dlg->GetReturnCode(), wxID_OK);
    EXPECT_TRUE(dlg->IsShown());
    ASSERT_EQ(boxes.Messages().size(), 1u) << "the message comes at OK";
    // The message names the setting in use before stating the problem.
    EXPECT_EQ(boxes.Messages()[0], "Use step distance: Please enter a number.");
}

// A bridge read from a file with a span the analyses do not take is not
// judged by the step: the analysis refuses it by its name.
TEST(AnalysisDialogs, ABridgeOfSpansTheAnalysesDoNotTakeIsLeftToTheAnalysis)
{
    MessageBoxCatcher boxes;
    ShownDialog<CMovingLoadDlg> moving;
    moving->m_vBridge = {std::make_shared<CBridge>(1, "Overflowing", kThreeSpan, 1e308)};
    moving->m_vLoadModel = LoadModels({1});
    moving->m_bUseStepDistance = true;
    moving->m_dStepDistance = 0.5;
    moving.Show();
    PressButton(&*moving, wxID_OK);
    EXPECT_EQ(moving->GetReturnCode(), wxID_OK);

    ShownDialog<CBridgeRangeDlg> range;
    // Values near the limit of a double, up to 1.7e308, are still accepted at OK with no message.
    range->m_vBridgeSet = {std::make_shared<CBridgeSet>(1, "Overflowing", 1e308, 1.7e308, 1e307, kTwoSpan)};
    range->m_vLoadModel = LoadModels({1});
    range->m_bUseStepDistance = true;
    range->m_dStepDistance = 0.5;
    range.Show();
    PressButton(&*range, wxID_OK);
    EXPECT_EQ(range->GetReturnCode(), wxID_OK);
    // The streamed front() runs only when the expectation fails, since gtest evaluates the message
    // after a failure, so it never reads an empty vector.
    EXPECT_TRUE(boxes.Messages().empty()) << boxes.Messages().front();
}

TEST(AnalysisDialogs, MakeReferenceSetShowsItsIdAndHandsBackTheDescription)
{
    MessageBoxCatcher boxes;
    ShownDialog<CMakeReferenceSetDlg> dlg;
    // A freshly built dialog has a step distance of 1.0 before any member is set.
    EXPECT_EQ(dlg->m_dStepDistance, 1.0);
    dlg->m_strDescription = "RefSet";
    dlg->m_nID = 7;
    dlg->m_vBridgeSet = BridgeSets(2);
    dlg->m_vLoadModelEnsemble = Ensembles(3);
    dlg->m_bUseStepDistance = false;
    dlg->m_nNoSteps = 20;
    dlg.Show();

    EXPECT_EQ(FieldText(&*dlg, IDC_DESCRIPTION), "RefSet");
    EXPECT_EQ(FieldText(&*dlg, IDC_ID), "7");
    // The ID is shown but greyed, so it can be seen and not changed.
    EXPECT_FALSE(IsEnabled(&*dlg, IDC_ID));
    // An empty description is accepted at OK and handed back empty.
    Type(&*dlg, IDC_DESCRIPTION, "");
    ClickLine(dlg->m_listEnsemble, 2);
    PressButton(&*dlg, wxID_OK);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_TRUE(dlg->m_strDescription.IsEmpty());
    EXPECT_EQ(dlg->m_nSelBridgeSet, 0);
    EXPECT_EQ(dlg->m_nSelEnsemble, 2);
    // The number of steps in use comes back as it was set before Show, 20.
    EXPECT_EQ(dlg->m_nNoSteps, 20u);
}

TEST(AnalysisDialogs, OkIsRefusedWhenAListIsEmpty)
{
    MessageBoxCatcher boxes;
    struct Case
    {
        const char* name;
        std::function<wxDialog*()> open;
    };
    // Each case builds a dialog with its required list left empty and any other list filled, so
    // the empty list is the only thing OK can refuse.
    const std::vector<Case> cases = {
        {"moving load without bridges",
         [] {
             auto* p = new CMovingLoadDlg;
             p->m_vLoadModel = LoadModels({1});
             p->m_nNoSteps = 10;
             return static_cast<wxDialog*>(p);
         }},
        {"single position without load models",
         [] {
             auto* p = new CSinglePositionDlg;
             p->m_vBridge = Bridges({1});
             return static_cast<wxDialog*>(p);
         }},
        {"bridge range without bridge sets",
         [] {
             auto* p = new CBridgeRangeDlg;
             p->m_vLoadModel = LoadModels({1});
             p->m_nNoSteps = 10;
             return static_cast<wxDialog*>(p);
         }},
        {"reference set without ensembles",
         [] {
             auto* p = new CMakeReferenceSetDlg;
             p->m_vBridgeSet = BridgeSets(1);
             p->m_nNoSteps = 10;
             return static_cast<wxDialog*>(p);
         }},
        {"critical ratios without reference sets", [] { return static_cast<wxDialog*>(new CMakeCriticalRatiosDlg); }},
        {"reference collection analysis without collections",
         [] { return static_cast<wxDialog*>(new CAnalyzeRefCollectionDlg); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clearing per case makes the count of one message belong to this dialog alone.
        boxes.Clear();
        // The dialogs are made with new and shown modelessly, so each is removed with Destroy, the
        // wxWidgets way to close a top-level window.
        wxDialog* pDlg = c.open();
        pDlg->Show();
        PressButton(pDlg, wxID_OK);
        EXPECT_TRUE(pDlg->IsShown());
        EXPECT_NE(pDlg->GetReturnCode(), wxID_OK);
        ASSERT_EQ(boxes.Messages().size(), 1u);
        // Only the start is checked, since each dialog names its own missing list.
        EXPECT_TRUE(boxes.Messages()[0].StartsWith("There are no "));
        // Cancel still closes a dialog that has refused OK.
        PressButton(pDlg, wxID_CANCEL);
        EXPECT_EQ(pDlg->GetReturnCode(), wxID_CANCEL);
        pDlg->Destroy();
    }
}

TEST(AnalysisDialogs, RunsModallyAndClosesOnOK)
{
    MessageBoxCatcher boxes;
    CMovingLoadDlg dlg;
    dlg.m_vBridge = Bridges({1, 2});
    dlg.m_vLoadModel = LoadModels({1});
    dlg.m_bUseStepDistance = true;
    dlg.m_dStepDistance = 0.5;
    // Runs the dialog modally through the support helper; the values given before the run come
    // back unchanged after OK.
    EXPECT_EQ(RunModalPressingOK(dlg), wxID_OK);
    EXPECT_TRUE(dlg.m_bUseStepDistance);
    EXPECT_EQ(dlg.m_dStepDistance, 0.5);
}

// The step settings are the same group in every dialog that carries them.
template <class Dlg>
class StepSettingsGroup : public testing::Test
{
protected:
    // Members must be set before Show, because the tests read them back from the fields at once:
    // Open(true, 0.5, 20) shows "0.5" in the step field and "20" in the number field.
    void Open(bool bUseStepDistance, double dStep, std::uint32_t nSteps)
    {
        // Fill first gives the dialog the lists it needs, so OK is not refused for an empty list
        // and only the step settings are judged.
        Fill(*m_dlg);
        m_dlg->m_bUseStepDistance = bUseStepDistance;
        m_dlg->m_dStepDistance = dStep;
        m_dlg->m_nNoSteps = nSteps;
        m_dlg.Show();
    }

    // There is one overload per dialog in StepDialogs, chosen by overload resolution on *m_dlg; a
    // type added to the list without one will not compile.
    static void Fill(CMovingLoadDlg& dlg)
    {
        dlg.m_vBridge = Bridges({1});
        dlg.m_vLoadModel = LoadModels({1});
    }
    static void Fill(CBridgeRangeDlg& dlg)
    {
        dlg.m_vBridgeSet = BridgeSets(1);
        dlg.m_vLoadModel = LoadModels({1});
    }
    static void Fill(CMakeReferenceSetDlg& dlg)
    {
        dlg.m_vBridgeSet = BridgeSets(1);
        dlg.m_vLoadModelEnsemble = Ensembles(1);
    }
    static void Fill(CRefCollectionDlg& dlg)
    {
        // The collection dialog takes its data through SetCollection instead of list members.
        dlg.SetCollection(std::make_shared<CReferenceCollection>(1, "Ref collection", false, 1.0, 0));
    }

    // A group counts as enabled only when both its field and its unit label are enabled.
    bool DistanceFieldsEnabled() { return IsEnabled(&*m_dlg, IDC_STEP) && IsEnabled(&*m_dlg, IDC_STEP_UNIT); }
    bool NumberFieldsEnabled() { return IsEnabled(&*m_dlg, IDC_NOSTEPS) && IsEnabled(&*m_dlg, IDC_NOSTEPS_UNIT); }

    MessageBoxCatcher m_boxes;
    ShownDialog<Dlg> m_dlg;
};

using StepDialogs = testing::Types<CMovingLoadDlg, CBridgeRangeDlg, CMakeReferenceSetDlg, CRefCollectionDlg>;
// Each TYPED_TEST below runs once for each of the four dialogs.
TYPED_TEST_SUITE(StepSettingsGroup, StepDialogs);

TYPED_TEST(StepSettingsGroup, OpensWithTheCallersMethodAndSwitchesOnlyTheFlag)
{
    this->Open(true, 0.5, 20);
    EXPECT_TRUE(Control<wxRadioButton>(&*this->m_dlg, IDC_USE_STEP)->GetValue());
    EXPECT_TRUE(this->DistanceFieldsEnabled());
    EXPECT_FALSE(IsEnabled(&*this->m_dlg, IDC_NOSTEPS));
    EXPECT_FALSE(IsEnabled(&*this->m_dlg, IDC_NOSTEPS_UNIT));
    EXPECT_EQ(FieldText(&*this->m_dlg, IDC_STEP), "0.5");
    EXPECT_EQ(FieldText(&*this->m_dlg, IDC_NOSTEPS), "20");

    // Switching the radio flips m_bUseStepDistance at once and swaps which group is greyed.
    ClickRadio(&*this->m_dlg, IDC_USE_NOSTEPS);
    EXPECT_FALSE(this->m_dlg->m_bUseStepDistance);
    EXPECT_TRUE(this->NumberFieldsEnabled());
    EXPECT_FALSE(IsEnabled(&*this->m_dlg, IDC_STEP));
    Type(&*this->m_dlg, IDC_NOSTEPS, "35");
    PressButton(&*this->m_dlg, wxID_OK);
    EXPECT_EQ(this->m_dlg->GetReturnCode(), wxID_OK);
    EXPECT_FALSE(this->m_dlg->m_bUseStepDistance);
    EXPECT_EQ(this->m_dlg->m_nNoSteps, 35u);
    EXPECT_EQ(this->m_dlg->m_dStepDistance, 0.5) << "the field not in use keeps its value";
    EXPECT_TRUE(this->m_boxes.Messages().empty());
}

TYPED_TEST(StepSettingsGroup, OpensByNumberWithTheDistanceGreyed)
{
    this->Open(false, 0.5, 20);
    EXPECT_TRUE(Control<wxRadioButton>(&*this->m_dlg, IDC_USE_NOSTEPS)->GetValue());
    EXPECT_TRUE(this->NumberFieldsEnabled());
    EXPECT_FALSE(IsEnabled(&*this->m_dlg, IDC_STEP));
    EXPECT_FALSE(IsEnabled(&*this->m_dlg, IDC_STEP_UNIT));
}

// A greyed field is not in use and is not read, whatever it holds: OK takes
// the field in use, and the member of the greyed one keeps its value.
TYPED_TEST(StepSettingsGroup, TextLeftInTheGreyedNumberOfStepsIsNotRead)
{
    // Opens with the number of steps in use, then types the unusable -1 there before switching
    // away from it.
    this->Open(false, 0.5, 20);
    Type(&*this->m_dlg, IDC_NOSTEPS, "-1");
    ClickRadio(&*this->m_dlg, IDC_USE_STEP);
    Type(&*this->m_dlg, IDC_STEP, "0.25");
    PressButton(&*this->m_dlg, wxID_OK);
    EXPECT_TRUE(this->m_boxes.Messages().empty());
    EXPECT_EQ(this->m_dlg->GetReturnCode(), wxID_OK);
    EXPECT_TRUE(this->m_dlg->m_bUseStepDistance);
    EXPECT_EQ(this->m_dlg->m_dStepDistance, 0.25);
    // The greyed field's -1 never reached m_nNoSteps, which still holds 20.
    EXPECT_EQ(this->m_dlg->m_nNoSteps, 20u);
}

TYPED_TEST(StepSettingsGroup, TextLeftInTheGreyedStepDistanceIsNotRead)
{
    this->Open(true, 0.5, 20);
    // abc would be refused at OK if the step distance were in use.
    Type(&*this->m_dlg, IDC_STEP, "abc");
    ClickRadio(&*this->m_dlg, IDC_USE_NOSTEPS);
    Type(&*this->m_dlg, IDC_NOSTEPS, "35");
    PressButton(&*this->m_dlg, wxID_OK);
    EXPECT_TRUE(this->m_boxes.Messages().empty());
    EXPECT_EQ(this->m_dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(this->m_dlg->m_nNoSteps, 35u);
    EXPECT_EQ(this->m_dlg->m_dStepDistance, 0.5);
}

TYPED_TEST(StepSettingsGroup, RefusesSettingsThatCannotStep)
{
    struct Case
    {
        bool bUseStepDistance;
        const char* step;
        const char* steps;
        const char* message;
    };
    const Case cases[] = {
        {false, "0.5", "0", "Use no. of steps: The number of steps must be at least 1."},
        {true, "0", "20", "Use step distance: The step distance must be greater than 0."},
        {true, "-0.5", "20", "Use step distance: The step distance must be greater than 0."},
    };
    // One dialog serves all cases; each case sets the radio and both fields itself, so nothing
    // carries over from the case before.
    this->Open(false, 0.5, 20);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        this->m_boxes.Clear();
        ClickRadio(&*this->m_dlg, c.bUseStepDistance ? IDC_USE_STEP : IDC_USE_NOSTEPS);
        Type(&*this->m_dlg, IDC_STEP, c.step);
        Type(&*this->m_dlg, IDC_NOSTEPS, c.steps);
        PressButton(&*this->m_dlg, wxID_OK);
        EXPECT_TRUE(this->m_dlg->IsShown());
        EXPECT_NE(this->m_dlg->GetReturnCode(), wxID_OK);
        // The message names the setting in use: zero steps gives the "Use no. of steps" text, and
        // both 0 and -0.5 as a distance give the "greater than 0" text.
        EXPECT_EQ(this->m_boxes.Messages(), std::vector<wxString>{c.message});
    }
    // An unusable value in the field not in use does not matter.
    ClickRadio(&*this->m_dlg, IDC_USE_STEP);
    Type(&*this->m_dlg, IDC_STEP, "0.25");
    // OK now takes 0.25 and ignores the 0 that the first case refused.
    Type(&*this->m_dlg, IDC_NOSTEPS, "0");
    PressButton(&*this->m_dlg, wxID_OK);
    EXPECT_EQ(this->m_dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(this->m_dlg->m_dStepDistance, 0.25);
}
