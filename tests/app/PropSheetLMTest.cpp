/*
 * Tests of the load-model property sheet. Each test gets the sheet either through the fixture's
 * Open, or as its own object run by DoModal under wxTEST_DIALOG, where an ExpectSheet drives the
 * pages while the modal loop runs. The tests check the caption and the six pages in navigation
 * order, and what opening on a model does to it. They also check that pages are set up only when
 * first shown, what OK and Cancel leave in the model, and that the Cancel button hides a sheet
 * shown without a modal loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/testing.h>

#include "platform/PropertyPage.h"
#include "res/LoadModelIds.h"
#include "tests/app/PropSheetLMFixture.h"
#include "ui/PropPageLMUDLs.h"
#include "ui/PropPageLMVehicle.h"

namespace
{
// Runs the given steps on the sheet while it is modal, then ends it with the
// code they return.
class ExpectSheet : public wxExpectModalBase<CPropSheetLM, ExpectSheet>
{
public:
    // The steps run once, when wxTEST_DIALOG finds the sheet shown modally.
    explicit ExpectSheet(std::function<int(CPropSheetLM&)> steps) : m_steps(std::move(steps)) {}

protected:
    // The int the steps return ends the modal loop, so it is what DoModal hands back to the test,
    // such as wxID_OK in the OK test.
    int OnInvoked(CPropSheetLM* pSheet) const override { return m_steps(*pSheet); }

private:
    std::function<int(CPropSheetLM&)> m_steps;
};

// Only the position of point load i is wanted; its magnitude goes into a local that is thrown
// away.
double Location(const CLoadModel& model, unsigned i)
{
    double m = 0.0, x = 0.0;
    model.GetPointLoad(i, m, x);
    return x;
}
} // namespace

using PropSheetLMTest = PropSheetLMFixture;

TEST_F(PropSheetLMTest, CaptionAndPagesInOrder)
{
    CPropSheetLM& sheet = Open(NewModel());
    EXPECT_EQ(sheet.GetTitle(), "Load Model Definition");

    // Each page's expected caption and dialog template id, in the order the sheet holds them; the
    // navigation list must show the same captions in the same order.
    const struct
    {
        const char* caption;
        int nTemplate;
    } pages[] = {
        {"Overview", 319}, {"Vehicle", 320}, {"UDLs", 321}, {"Partial UDLs", 324}, {"Factors", 322},
        {"Applicability", 323},
    };
    ASSERT_EQ(sheet.GetPageCount(), 6);
    wxListBox* pList = sheet.GetNavigationList();
    ASSERT_EQ(pList->GetCount(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(sheet.GetPage(i)->GetCaption(), pages[i].caption);
        EXPECT_EQ(sheet.GetPage(i)->GetTemplateID(), pages[i].nTemplate);
        EXPECT_EQ(pList->GetString(i), pages[i].caption);
    }
    // The navigation list has a fixed width of 150 and sits left of the first page, both measured
    // against the sheet's own position.
    EXPECT_EQ(pList->GetSize().x, 150);
    EXPECT_LT(pList->GetPosition().x, sheet.GetPage(0)->GetScreenPosition().x - sheet.GetScreenPosition().x);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(pList->GetSelection(), 0);
}

TEST_F(PropSheetLMTest, SetLoadModelFinalisesAndRecomputesTheFactor)
{
    auto pModel = NewModel();
    for (double x : {0.0, 1.2, 3.4})
        pModel->AddPointLoad(120.0, x);
    pModel->AddFactor(1.5);
    pModel->AddFactor(2.0);
    pModel->SetFactor(1, 3.0);
    Open(pModel);
    EXPECT_EQ(m_pSheet->GetLoadModel(), pModel);
    EXPECT_TRUE(pModel->IsReady());
    // The loads are given at 0, 1.2 and 3.4, and after opening, load 0 sits at -3.4.
    EXPECT_NEAR(Location(*pModel, 0), -3.4, 1e-12);
    // The factors are 1.5 and, after SetFactor replaced 2.0, 3.0; their product 1.5 × 3.0 = 4.5
    // shows the gamma was worked out after the change.
    EXPECT_DOUBLE_EQ(pModel->CalcGamma(), 4.5);
}

// A page is set up the first time it is shown; choosing it in the list shows it.
TEST_F(PropSheetLMTest, PagesAreSetUpWhenFirstShown)
{
    auto pModel = NewModel();
    pModel->AddUDL(9.0);
    CPropSheetLM& sheet = Open(pModel);
    EXPECT_TRUE(sheet.GetPage(0)->IsInitialised());
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(sheet.GetPage(i)->IsInitialised()) << i;
    // The model holds a UDL, yet the UDLs grid has no rows until its page is first shown.
    EXPECT_EQ(sheet.GetPageUDLs().GetGrid().GetRowCount(), 0);

    // A listbox event carrying index 2, the UDLs page, is sent through the list's own handler, as
    // a click on that entry would be.
    wxCommandEvent select(wxEVT_LISTBOX, sheet.GetNavigationList()->GetId());
    select.SetInt(2);
    select.SetEventObject(sheet.GetNavigationList());
    sheet.GetNavigationList()->GetEventHandler()->ProcessEvent(select);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_TRUE(sheet.GetPageUDLs().IsInitialised());
    EXPECT_EQ(sheet.GetPageUDLs().GetGrid().GetRowCount(), 2);
}

// OK applies the spacings typed on the page that is still showing.
TEST_F(PropSheetLMTest, OkReturnsIdOkWithTheEditsOfTheActivePage)
{
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(100.0, -1.2);
    // The sheet is given its model before DoModal, because the steps below run only inside the
    // modal loop.
    CPropSheetLM sheet;
    sheet.SetLoadModel(pModel);
    int nResult = 0;
    wxTEST_DIALOG(nResult = sheet.DoModal(), ExpectSheet([](CPropSheetLM& s) {
                      EXPECT_EQ(s.GetActiveIndex(), 0);
                      EXPECT_TRUE(s.SetActivePage(1));
                      CGridCtrl& grid = s.GetPageVehicle().GetGrid();
                      // The loads start at 0 and -1.2; pasting 2.0 here leaves load 1 at -2.0 once
                      // OK has applied the page.
                      grid.SetFocusCell(2, 2);
                      grid.PasteText("2.0");
                      // OK is pressed while the vehicle page is still active, so its edits are
                      // applied without first leaving the page.
                      EXPECT_TRUE(s.PressOK());
                      return wxID_OK;
                  }));
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_NEAR(Location(*pModel, 1), -2.0, 1e-12);
}

// Cancel undoes nothing: the caller throws the model away.
TEST_F(PropSheetLMTest, CancelLeavesTheEditsInTheModelPassedIn)
{
    auto pModel = NewModel();
    CPropSheetLM sheet;
    sheet.SetLoadModel(pModel);
    int nResult = 0;
    wxTEST_DIALOG(nResult = sheet.DoModal(), ExpectSheet([](CPropSheetLM& s) {
                      EXPECT_TRUE(s.SetActivePage(2));
                      CGridCtrl& grid = s.GetPageUDLs().GetGrid();
                      grid.SetFocusCell(1, 1);
                      grid.PasteText("9");
                      s.PressCancel();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(nResult, wxID_CANCEL);
    ASSERT_EQ(pModel->GetNoUDLs(), 1u);
}

TEST_F(PropSheetLMTest, ApplicabilityIsShownButNotKept)
{
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    CPropSheetLM& sheet = Open(pModel);
    ASSERT_TRUE(sheet.SetActivePage(5));
    // The check box is looked up by its resource id on the applicability page; the cast yields
    // null if that id is some other kind of control.
    auto* pReactions = dynamic_cast<wxCheckBox*>(sheet.GetPage(5)->FindWindow(IDC_LM_REACTIONS));
    ASSERT_NE(pReactions, nullptr);
    EXPECT_FALSE(pReactions->GetValue());
    EXPECT_EQ(pReactions->GetLabel(), "Reactions");
    // A copy of the model is taken before the box is ticked, so each kept value can be compared
    // after OK.
    const CLoadModel before = *pModel;
    pReactions->SetValue(true);
    EXPECT_TRUE(sheet.PressOK());
    EXPECT_EQ(pModel->GetDescription(), before.GetDescription());
    EXPECT_EQ(pModel->GetNoPointLoads(), before.GetNoPointLoads());
    EXPECT_EQ(Location(*pModel, 0), Location(before, 0));
    EXPECT_EQ(pModel->GetFactors(), before.GetFactors());
    EXPECT_DOUBLE_EQ(pModel->CalcGamma(), CLoadModel(before).CalcGamma());
}

// The sheet's Cancel button ends a sheet shown without a modal loop too.
TEST_F(PropSheetLMTest, CancelButtonHidesTheSheet)
{
    CPropSheetLM& sheet = Open(NewModel());
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    // The event needs the sheet's own Cancel button as its source; the next line fails the test if
    // the sheet has no such button.
    cancel.SetEventObject(sheet.FindWindow(wxID_CANCEL));
    ASSERT_NE(cancel.GetEventObject(), nullptr);
    // Sent straight to the sheet's handler with no modal loop running; the sheet must still set
    // wxID_CANCEL as its return code and hide itself.
    sheet.GetEventHandler()->ProcessEvent(cancel);
    EXPECT_EQ(sheet.GetReturnCode(), wxID_CANCEL);
    EXPECT_FALSE(sheet.IsShown());
}
