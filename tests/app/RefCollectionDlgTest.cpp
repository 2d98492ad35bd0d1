// The reference-collection editor: check marks change the collection at once,
// description and step settings only at OK.
#include "ui/RefCollectionDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/checklst.h>
#include <wx/renderer.h>

#include "analysis/ReferenceCollection.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"
#include "res/DialogIds.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/RealInputSupport.h"

namespace
{
// Builds three one-span sets, each with 3 bridges and lengths from 10 up to 20, 30 and 40. It adds
// two ensembles with one model each. The collection has id 5, steps by number with 20 steps, and a
// step distance of 0.5.
class RefCollectionDlgTest : public testing::Test
{
protected:
    RefCollectionDlgTest()
    {
        for (unsigned i = 1; i <= 3; ++i)
            m_vSets.push_back(
                std::make_shared<CBridgeSet>(i, CString::Format("Set %u", i), 10.0, 10.0 + 10 * i, 3u, kOneSpan));
        for (unsigned i = 1; i <= 2; ++i)
        {
            auto pEnsemble = std::make_shared<CLoadModelEnsemble>(i, CString::Format("Ensemble %u", i));
            pEnsemble->AddLoadModel(std::make_shared<CLoadModel>(i, "Model"));
            m_vEnsembles.push_back(pEnsemble);
        }
        m_pCollection = std::make_shared<CReferenceCollection>(5, "Ref collection", false, 0.5, 20);
    }

    // The dialog builds its list lines and check marks from the collection, sets and ensembles it
    // is handed, so these are given to it before it is shown.
    void Open()
    {
        m_dlg->SetCollection(m_pCollection);
        m_dlg->SetBridgeSets(m_vSets);
        m_dlg->SetEnsembles(m_vEnsembles);
        m_dlg.Show();
    }

    // The ids come back in the order the collection holds its sets, so the tests can check that
    // order.
    std::vector<unsigned> SetIdsInCollection() const
    {
        std::vector<unsigned> ids;
        for (const auto& pSet : m_pCollection->GetBridgeSets())
            ids.push_back(pSet->GetID());
        return ids;
    }

    // It is declared before m_dlg, so it is destroyed after the dialog and still catches any box
    // the dialog shows up to then.
    MessageBoxCatcher m_boxes;
    std::vector<std::shared_ptr<CBridgeSet>> m_vSets;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> m_vEnsembles;
    std::shared_ptr<CReferenceCollection> m_pCollection;
    ShownDialog<CRefCollectionDlg> m_dlg;
};
} // namespace

// Nothing is checked, nothing is selected and the id field cannot be edited.
TEST_F(RefCollectionDlgTest, ANewCollectionOpensWithItsSettingsAndNothingChecked)
{
    Open();
    EXPECT_EQ(FieldText(&*m_dlg, IDC_DESCRIPTION), "Ref collection");
    EXPECT_EQ(FieldText(&*m_dlg, IDC_ID), "5");
    EXPECT_FALSE(IsEnabled(&*m_dlg, IDC_ID));
    EXPECT_EQ(FieldText(&*m_dlg, IDC_NOSTEPS), "20");
    EXPECT_TRUE(Control<wxRadioButton>(&*m_dlg, IDC_USE_NOSTEPS)->GetValue());
    EXPECT_EQ(Lines(m_dlg->m_listBridgeSet), (std::vector<wxString>{"1 - Set 1", "2 - Set 2", "3 - Set 3"}));
    EXPECT_EQ(Lines(m_dlg->m_listEnsemble), (std::vector<wxString>{"1 - Ensemble 1", "2 - Ensemble 2"}));
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_FALSE(m_dlg->m_listBridgeSet->IsChecked(i));
    EXPECT_EQ(m_dlg->m_listBridgeSet->GetSelection(), wxNOT_FOUND);
}

// Ticking 0 and 2 gives {1, 3}. Unticking 0 gives {3}, and ticking 0 again gives {3, 1}.
TEST_F(RefCollectionDlgTest, TicksAddAndRemoveAtOnce)
{
    Open();
    ToggleCheck(m_dlg->m_listBridgeSet, 0);
    ToggleCheck(m_dlg->m_listBridgeSet, 2);
    EXPECT_EQ(SetIdsInCollection(), (std::vector<unsigned>{1, 3}));
    ToggleCheck(m_dlg->m_listBridgeSet, 0);
    EXPECT_FALSE(m_dlg->m_listBridgeSet->IsChecked(0));
    EXPECT_EQ(SetIdsInCollection(), (std::vector<unsigned>{3}));
    ToggleCheck(m_dlg->m_listBridgeSet, 0);
    EXPECT_EQ(SetIdsInCollection(), (std::vector<unsigned>{3, 1})) << "a set ticked again goes to the end";

    ToggleCheck(m_dlg->m_listEnsemble, 1);
    ASSERT_EQ(m_pCollection->GetLoadModelEnsembles().size(), 1u);
    EXPECT_EQ(m_pCollection->GetLoadModelEnsembles()[0], m_vEnsembles[1]);
    ToggleCheck(m_dlg->m_listEnsemble, 1);
    EXPECT_TRUE(m_pCollection->GetLoadModelEnsembles().empty());
}

// Set 9 equals set 2 in every value the dialog compares. Both are shown ticked, and unticking the
// copy removes set 2 from the collection.
TEST_F(RefCollectionDlgTest, SetsEqualInValueAreBothShownChecked)
{
    // Another set with the lengths, number and configuration of set 2.
    m_vSets.push_back(std::make_shared<CBridgeSet>(9, "Copy of set 2", 10.0, 30.0, 3u, kOneSpan));
    m_pCollection->AddBridgeSet(m_vSets[1]);
    Open();
    EXPECT_FALSE(m_dlg->m_listBridgeSet->IsChecked(0));
    EXPECT_TRUE(m_dlg->m_listBridgeSet->IsChecked(1));
    EXPECT_TRUE(m_dlg->m_listBridgeSet->IsChecked(3));
    ToggleCheck(m_dlg->m_listBridgeSet, 3);
    EXPECT_TRUE(m_pCollection->GetBridgeSets().empty());
}

// Typed text reaches the collection only through OK. The step distance, which was never touched,
// keeps 0.5.
TEST_F(RefCollectionDlgTest, OkStoresDescriptionAndStepSettings)
{
    Open();
    Type(&*m_dlg, IDC_DESCRIPTION, "Spans 10-40");
    Type(&*m_dlg, IDC_NOSTEPS, "50");
    EXPECT_EQ(m_pCollection->GetDescription(), CString("Ref collection")) << "nothing is stored before OK";
    PressButton(&*m_dlg, wxID_OK);
    EXPECT_EQ(m_dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_pCollection->GetDescription(), CString("Spans 10-40"));
    EXPECT_FALSE(m_pCollection->GetUseStepDistance());
    EXPECT_EQ(m_pCollection->GetNoSteps(), 50u);
    EXPECT_EQ(m_pCollection->GetStepDistance(), 0.5);
}

TEST_F(RefCollectionDlgTest, CancelStoresNoDescriptionOrSettings)
{
    Open();
    Type(&*m_dlg, IDC_DESCRIPTION, "Changed");
    ClickRadio(&*m_dlg, IDC_USE_STEP);
    PressButton(&*m_dlg, wxID_CANCEL);
    EXPECT_EQ(m_dlg->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(m_pCollection->GetDescription(), CString("Ref collection"));
    EXPECT_FALSE(m_pCollection->GetUseStepDistance());
}

// OK with 0 steps is refused with a message that names the field, and the dialog stays open. Once
// 10 is typed, OK closes it.
TEST_F(RefCollectionDlgTest, ACollectionReadFromAFileMustBeGivenSteps)
{
    // A collection read from a file steps by number with 0 steps.
    m_pCollection = std::make_shared<CReferenceCollection>();
    Open();
    PressButton(&*m_dlg, wxID_OK);
    EXPECT_TRUE(m_dlg->IsShown());
    EXPECT_EQ(m_boxes.Messages(),
              std::vector<wxString>{"Use no. of steps: The number of steps must be at least 1."});
    Type(&*m_dlg, IDC_NOSTEPS, "10");
    PressButton(&*m_dlg, wxID_OK);
    EXPECT_EQ(m_dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_pCollection->GetNoSteps(), 10u);
}

// With the mouse and keys: -1 typed for the number of steps, then "Use step
// distance" chosen, leaves -1 in the greyed field, which is not in use and
// not read: OK takes the step distance and the collection keeps its number
// of steps. Text refused in the field in use is refused by the field's name.
TEST_F(RefCollectionDlgTest, TextLeftInTheGreyedStepsFieldIsNotRead)
{
    // This test uses real input, so the dialog must be on screen at a known place and must have
    // the keyboard.
    Open();
    m_dlg->Move(0, 0);
    ShowForInput(&*m_dlg);
    wxUIActionSimulator sim;
    // Clicks the middle of the control, letting the events settle both before and after the click.
    const auto clickOn = [&](int nID) {
        wxWindow* pCtrl = m_dlg->FindWindow(nID);
        sim.MouseMove(ScreenPoint(pCtrl, wxPoint(pCtrl->GetClientSize().x / 2, pCtrl->GetClientSize().y / 2)));
        Settle();
        sim.MouseClick();
        Settle();
    };
    // Selecting all first makes the typed text replace what the field held.
    const auto typeOver = [&](int nID, const wxString& text) {
        clickOn(nID);
        Control<wxTextCtrl>(&*m_dlg, nID)->SelectAll();
        TypeKeys(sim, text);
        Settle();
    };

    typeOver(IDC_NOSTEPS, "-1");
    clickOn(IDC_USE_STEP);
    ASSERT_FALSE(IsEnabled(&*m_dlg, IDC_NOSTEPS));
    EXPECT_EQ(FieldText(&*m_dlg, IDC_NOSTEPS), "-1");
    // "0.x" in the field that is in use is refused, and the message names that field.
    typeOver(IDC_STEP, "0.x");
    clickOn(wxID_OK);
    EXPECT_EQ(m_boxes.Messages(), std::vector<wxString>{"Use step distance: Please enter a number."});
    EXPECT_TRUE(m_dlg->IsShown());

    // The earlier message is cleared so that the next check sees only the boxes from the second
    // OK.
    m_boxes.Clear();
    typeOver(IDC_STEP, "0.25");
    clickOn(wxID_OK);
    EXPECT_TRUE(m_boxes.Messages().empty());
    EXPECT_EQ(m_dlg->GetReturnCode(), wxID_OK);
    EXPECT_TRUE(m_pCollection->GetUseStepDistance());
    EXPECT_EQ(m_pCollection->GetStepDistance(), 0.25);
    // The greyed -1 was never read, so the collection keeps 20 steps.
    EXPECT_EQ(m_pCollection->GetNoSteps(), 20u);
}

// Lines longer than the lists of the layout widen the lists and the dialog
// instead of being cut.
TEST_F(RefCollectionDlgTest, ListLinesShowWhole)
{
    // Makes lines longer than the layout's lists: a new set with a long description, and a long
    // description for the second ensemble.
    m_vSets.push_back(std::make_shared<CBridgeSet>(4, "1-50m 2-span by number", 10.0, 30.0, 3u, kTwoSpan));
    m_vEnsembles[1]->SetDescription(CString("Eurocode and national annex vehicles, all classes"));
    Open();
    const wxCheckListBox* lists[] = {m_dlg->m_listBridgeSet, m_dlg->m_listEnsemble};
    const wxString longest[] = {"4 - 1-50m 2-span by number", "2 - Eurocode and national annex vehicles, all classes"};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(longest[i]);
        // The text starts after the check box, so the box's width is added to the width of the
        // text. GetCheckBoxSize takes a non-const window, hence the const_cast.
        const int check = wxRendererNative::Get().GetCheckBoxSize(const_cast<wxCheckListBox*>(lists[i])).GetWidth();
        EXPECT_GE(lists[i]->GetClientSize().GetWidth(), lists[i]->GetTextExtent(longest[i]).GetWidth() + check);
        EXPECT_GE(lists[i]->GetSize().GetWidth(), lists[i]->GetBestSize().GetWidth());
    }
    // Widening must keep the two lists side by side without overlapping.
    EXPECT_LT(lists[0]->GetRect().GetRight(), lists[1]->GetRect().GetLeft()) << "the lists do not overlap";
    const wxRect client(m_dlg->GetClientSize());
    // Every child of the dialog must lie inside its client area, so the dialog grew along with the
    // lists.
    for (const wxWindow* pChild : m_dlg->GetChildren())
        EXPECT_TRUE(client.Contains(pChild->GetRect())) << pChild->GetLabel();
}
