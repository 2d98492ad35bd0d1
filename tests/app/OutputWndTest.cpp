// The "Diagnostics" pane: its first line, appended lines, its context menu
// commands and hiding it in a docking frame.
#include "app/OutputWnd.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "res/resource.h"

namespace
{
// Docks one COutputWnd at the bottom of a shown frame through an AUI manager, so tests can reach
// the pane's list and check whether the manager still shows the pane.
class OutputWndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Diagnostics", wxDefaultPosition, wxSize(600, 400));
        // The manager has to manage the frame before AddPane, and Update applies the pane info, so
        // the pane is already shown when a test starts.
        m_manager.SetManagedWindow(m_pFrame);
        m_pWnd = new COutputWnd(m_pFrame, ID_VIEW_OUTPUTWND);
        m_manager.AddPane(m_pWnd, wxAuiPaneInfo().Name("Diagnostics").Bottom().BestSize(600, 150));
        m_manager.Update();
        m_pFrame->Show();
    }

    void TearDown() override
    {
        // UnInit detaches the manager before the frame goes; Destroy only queues a top-level
        // window's deletion, and ProcessPendingEvents lets it happen before the next test.
        m_manager.UnInit();
        m_pFrame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    COutputList& List() const { return *m_pWnd->GetList(); }

    // Delivers a menu command to the list's own event handler, with the list as the event object,
    // as if it had been chosen from the list's context menu.
    void SendToList(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&List());
        List().GetEventHandler()->ProcessEvent(event);
    }

    // Builds a fresh context menu each call and lets the list's handler answer the update-UI
    // events, so the result reflects the list's state at that moment.
    bool IsEnabledInMenu(int id)
    {
        std::unique_ptr<wxMenu> menu(COutputList::MakeContextMenu());
        menu->UpdateUI(List().GetEventHandler());
        return menu->IsEnabled(id);
    }

    wxFrame* m_pFrame = nullptr;
    wxAuiManager m_manager;
    COutputWnd* m_pWnd = nullptr;
};
} // namespace

TEST_F(OutputWndTest, NewPaneShowsTheFirstLineWithNoSelection)
{
    // A pane of its own, before anything gives its list the focus.
    auto* wnd = new COutputWnd(m_pFrame, ID_VIEW_OUTPUTWND);
    COutputList& list = *wnd->GetList();
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetString(0), "Program output information will be displayed here");
    EXPECT_EQ(list.GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(list.GetId(), IDC_OUTPUT_LIST);
    wnd->Destroy();
}

TEST_F(OutputWndTest, AddedLinesStayInOrderAndTheLastIsShownUnhighlighted)
{
    const wxString lines[] = {"01/02/24 10:00:00| Moving Load Analysis called",
                              "01/02/24 10:00:01| Elapsed time: 0 ms", "a line with ümlauts"};
    for (const auto& line : lines)
        m_pWnd->AddMessage(line);
    for (int i = 0; i < 200; ++i)
        m_pWnd->AddMessage(wxString::Format("line %d", i));
    // One starting line, three lines and 200 numbered lines give 204; the added lines start at
    // index 1.
    ASSERT_EQ(List().GetCount(), 204u);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(List().GetString(i + 1), lines[i]);
    EXPECT_EQ(List().GetString(203), "line 199");
    EXPECT_EQ(List().GetSelection(), wxNOT_FOUND);
    // Lets pending scrolling run before checking that the last row, 203, lies within the visible
    // page.
    wxYield();
    EXPECT_GE(List().GetTopItem() + List().GetCountPerPage(), 203);
}

TEST_F(OutputWndTest, ClearEmptiesTheListAndCopyNeedsASelection)
{
    m_pWnd->AddMessage("second");
    EXPECT_FALSE(IsEnabledInMenu(ID_EDIT_COPY));
    EXPECT_TRUE(IsEnabledInMenu(ID_EDIT_CLEAR));
    List().SetSelection(1);
    EXPECT_TRUE(IsEnabledInMenu(ID_EDIT_COPY));

    // After clearing, Copy is off because nothing is selected, and Clear is off because the list
    // is empty.
    SendToList(ID_EDIT_CLEAR);
    EXPECT_EQ(List().GetCount(), 0u);
    EXPECT_FALSE(IsEnabledInMenu(ID_EDIT_COPY));
    EXPECT_FALSE(IsEnabledInMenu(ID_EDIT_CLEAR));
    m_pWnd->AddMessage("after clearing");
    EXPECT_EQ(List().GetCount(), 1u);
}

TEST_F(OutputWndTest, HideHidesThePaneAndKeepsItsLines)
{
    m_pWnd->AddMessage("kept");
    ASSERT_TRUE(m_manager.GetPane(m_pWnd).IsShown());
    // The view command hides the pane. The lines kept are the starting line, "kept" and "while
    // hidden", so three in all.
    SendToList(ID_VIEW_OUTPUTWND);
    EXPECT_FALSE(m_manager.GetPane(m_pWnd).IsShown());
    m_pWnd->AddMessage("while hidden");
    m_manager.GetPane(m_pWnd).Show();
    m_manager.Update();
    ASSERT_EQ(List().GetCount(), 3u);
    EXPECT_EQ(List().GetString(2), "while hidden");
}

TEST_F(OutputWndTest, UpdateFontsKeepsTheLines)
{
    m_pWnd->AddMessage("one");
    m_pWnd->UpdateFonts();
    EXPECT_EQ(List().GetCount(), 2u);
    EXPECT_TRUE(List().GetFont().IsOk());
}
