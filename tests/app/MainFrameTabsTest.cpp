// The main frame's tabs and what goes with them: the tab context menu under
// real mouse and keyboard input, tab groups, status prompts, captions after
// Save As, printing of the active tab, and the pane icons of a restored layout.
#include "tests/app/AppShellFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/aui/tabmdi.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/print.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/MainFrame.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "platform/Profile.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "tests/app/InkTestSupport.h"
#include "tests/app/UserLocaleSupport.h"
#include "ui/GridPrintout.h"
#include "platform/GridCtrl.h"
#include "ui/GridView.h"
#include "ui/PlotView.h"
#include "ui/QELView.h"

namespace
{
class MainFrameTabsTest : public AppShellTest
{
protected:
    void TearDown() override
    {
        // Shutting down would ask whether to save a changed document.
        if (CQELDoc* pDoc = CQELDoc::GetDoc())
            pDoc->Modify(false);
        AppShellTest::TearDown();
    }

    // The log window, then the four windows of a moving-load result; the
    // last of them is active.
    static CQELDoc* OpenResultWindows()
    {
        CQELDoc* pDoc = CQELDoc::GetDoc();
        EXPECT_TRUE(pDoc->RunMovingLoad(0, 0));
        pDoc->OnViewMovingLoadResults();
        Pump();
        return pDoc;
    }

    static std::vector<wxString> TabCaptions()
    {
        std::vector<wxString> captions;
        wxAuiMDIClientWindow* pClient = Frame()->GetClientWindow();
        for (size_t i = 0; i < pClient->GetPageCount(); ++i)
            captions.push_back(pClient->GetPageText(i));
        return captions;
    }

    // Lets the display catch up with simulated input.
    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
        {
            Pump();
            wxMilliSleep(20);
        }
    }
};

// The view whose printout the open print preview shows; the preview closes.
wxView* ClosePreviewGivingItsView()
{
    for (wxWindow* pTop : wxTopLevelWindows)
        if (auto* pPreview = dynamic_cast<wxPreviewFrame*>(pTop))
        {
            wxView* pView = nullptr;
            for (wxWindow* pChild : pPreview->GetChildren())
                if (auto* pBar = dynamic_cast<wxPreviewControlBar*>(pChild))
                    if (auto* pPrintout = dynamic_cast<wxDocPrintout*>(pBar->GetPrintPreview()->GetPrintout()))
                        pView = pPrintout->GetView();
            pPreview->Close(true);
            return pView;
        }
    return nullptr;
}

// The text on the clipboard, empty when it holds none.
wxString ClipboardText()
{
    wxClipboardLocker lock;
    wxTextDataObject data;
    if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(data))
        return wxString();
    return data.GetText();
}

void SetClipboardText(const wxString& text)
{
    wxClipboardLocker lock;
    if (!!lock)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}

// Screen point in the middle of the tab of a window.
wxPoint TabCentre(wxAuiMDIParentFrame* pFrame, wxWindow* pChild)
{
    wxAuiTabCtrl* pTabs = nullptr;
    int nIndex = wxNOT_FOUND;
    if (!pFrame->GetClientWindow()->FindTab(pChild, &pTabs, &nIndex))
        return wxDefaultPosition;
    const wxRect rect = pTabs->GetPage(static_cast<size_t>(nIndex)).rect;
    return pTabs->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
}

// Answers every context menu of the frame with the keyboard, as a user
// would: Down until the wanted command is highlighted, then Return (Escape
// when it never is). Keeps the number of menus shown and the status-bar text
// while the command was highlighted.
class CMenuAnswer
{
public:
    CMenuAnswer(wxFrame* pFrame, int nCommand) : m_pFrame(pFrame), m_nCommand(nCommand)
    {
        m_pFrame->Bind(wxEVT_MENU_OPEN, &CMenuAnswer::OnOpen, this);
        m_pFrame->Bind(wxEVT_MENU_HIGHLIGHT, &CMenuAnswer::OnHighlight, this);
        m_timer.Bind(wxEVT_TIMER, &CMenuAnswer::OnTick, this);
    }
    ~CMenuAnswer()
    {
        m_timer.Stop();
        m_pFrame->Unbind(wxEVT_MENU_OPEN, &CMenuAnswer::OnOpen, this);
        m_pFrame->Unbind(wxEVT_MENU_HIGHLIGHT, &CMenuAnswer::OnHighlight, this);
    }

    int m_nShown = 0;
    bool m_bChosen = false;
    wxString m_strPrompt;

private:
    void OnOpen(wxMenuEvent& event)
    {
        event.Skip();
        if (!event.IsPopup())
            return;
        ++m_nShown;
        m_nHighlighted = wxID_NONE;
        m_nTicks = 0;
        m_timer.Start(100);
    }
    void OnHighlight(wxMenuEvent& event)
    {
        event.Skip();
        m_nHighlighted = event.GetMenuId();
    }
    void OnTick(wxTimerEvent&)
    {
        if (m_nHighlighted == m_nCommand)
        {
            m_strPrompt = m_pFrame->GetStatusBar()->GetStatusText(0);
            m_bChosen = true;
            m_timer.Stop();
            m_sim.Char(WXK_RETURN);
        }
        else if (++m_nTicks > 20)
        {
            m_timer.Stop();
            m_sim.Char(WXK_ESCAPE);
        }
        else
            m_sim.Char(WXK_DOWN);
    }

    wxFrame* m_pFrame;
    int m_nCommand;
    int m_nHighlighted = wxID_NONE;
    int m_nTicks = 0;
    wxTimer m_timer;
    wxUIActionSimulator m_sim;
};

// Keeps the filter the Save As dialog offers, then cancels it.
class CSaveAsFilter : public wxExpectModalBase<wxFileDialog, CSaveAsFilter>
{
public:
    explicit CSaveAsFilter(wxString* pWildcard) : m_pWildcard(pWildcard) {}

protected:
    int OnInvoked(wxFileDialog* pDlg) const override
    {
        *m_pWildcard = pDlg->GetWildcard();
        return wxID_CANCEL;
    }

private:
    wxString* m_pWildcard;
};
} // namespace

// The menu's commands act on the tab the user right-clicked, and the menu
// shows once: choosing "Close Tab" closes that tab and no other.
TEST_F(MainFrameTabsTest, RightClickOnAnotherTabActsOnThatTabWithOneMenu)
{
    OpenResultWindows();
    ASSERT_EQ(TabCaptions().size(), 5u);
    wxAuiMDIClientWindow* pClient = Frame()->GetClientWindow();
    wxWindow* pClicked = pClient->GetPage(2);
    ASSERT_NE(Frame()->GetActiveChild(), pClicked);
    Settle();

    CMenuAnswer answer(Frame(), ID_CLOSE_TAB);
    wxUIActionSimulator sim;
    ASSERT_TRUE(sim.MouseMove(TabCentre(Frame(), pClicked)));
    Settle();
    ASSERT_TRUE(sim.MouseClick(wxMOUSE_BTN_RIGHT));
    Settle();
    Settle();

    EXPECT_EQ(answer.m_nShown, 1);
    EXPECT_EQ(answer.m_strPrompt, "Close the active window");
    const std::vector<wxString> expected = {"QEL_config1", "1 - MLA Envelopes", "3 - MLA Envelopes",
                                            "4 - MLA Envelopes"};
    EXPECT_EQ(TabCaptions(), expected);
}

// After a split each group has its own selection: a right-click on a tab of
// the other group brings that tab to the front, and the menu's commands act
// on it, not on the tab that was active before.
TEST_F(MainFrameTabsTest, TabMenuActsOnTheTabRightClickedInEitherGroup)
{
    OpenResultWindows();
    wxAuiMDIClientWindow* pClient = Frame()->GetClientWindow();
    ASSERT_EQ(TabCaptions().size(), 5u);
    wxWindow* pSecond = pClient->GetPage(2);
    wxWindow* pThird = pClient->GetPage(3);
    Settle();

    wxUIActionSimulator sim;
    const auto rightClick = [&](wxWindow* pTab, int nCommand) {
        CMenuAnswer answer(Frame(), nCommand);
        EXPECT_TRUE(sim.MouseMove(TabCentre(Frame(), pTab)));
        Settle();
        EXPECT_TRUE(sim.MouseClick(wxMOUSE_BTN_RIGHT));
        Settle();
        Settle();
        return answer.m_nShown == 1 && answer.m_bChosen;
    };

    // "2 - MLA Envelopes" goes to a group of its own on the right.
    ASSERT_TRUE(rightClick(pSecond, ID_MDI_NEW_VERT_TAB_GROUP));
    wxAuiTabCtrl* pTabs = nullptr;
    int nIndex = wxNOT_FOUND;
    ASSERT_TRUE(pClient->FindTab(pSecond, &pTabs, &nIndex));
    ASSERT_EQ(pTabs->GetPageCount(), 1u) << "the split took place";
    Settle();

    // "3 - MLA Envelopes" in the left group: its menu offers a new group
    // (the left group has other tabs) and closes it.
    EXPECT_TRUE(rightClick(pThird, ID_MDI_NEW_HORZ_TAB_GROUP)) << "new group offered for the clicked tab";
    EXPECT_EQ(Frame()->GetActiveChild(), pThird) << "the clicked tab came to the front";
    ASSERT_TRUE(pClient->FindTab(pThird, &pTabs, &nIndex));
    ASSERT_EQ(pTabs->GetPageCount(), 1u) << "the clicked tab went to the new group";
    Settle();

    ASSERT_TRUE(rightClick(pSecond, ID_CLOSE_TAB));
    const std::vector<wxString> expected = {"QEL_config1", "1 - MLA Envelopes", "3 - MLA Envelopes",
                                            "4 - MLA Envelopes"};
    EXPECT_EQ(TabCaptions(), expected);
}

// The windows an analysis opens: the last one is the window the user sees,
// and Copy, the key as well as the menu's state, takes the cell clicked in
// it, with every digit and the user's decimal mark, not the log behind it.
TEST_F(MainFrameTabsTest, CopyInTheNewestTableTakesItsClickedCell)
{
    ASSERT_TRUE(RequireLocale("de_DE.UTF-8"));
    ScopedUserLocale german("de_DE.UTF-8");
    CQELDoc* pDoc = OpenResultWindows();
    auto* pTable = dynamic_cast<CGridView*>(pDoc->GetViewsVector().back());
    ASSERT_NE(pTable, nullptr);
    ASSERT_EQ(Frame()->GetActiveChild(), pTable->GetFrame());
    wxGrid* pGrid = pTable->GetGrid()->GetWnd();
    ASSERT_GT(pGrid->GetNumberRows(), 1);
    ASSERT_GT(pGrid->GetNumberCols(), 0);
    Settle();

    SetClipboardText("before");
    const wxRect cell = pGrid->CellToRect(1, 0);
    const wxPoint ptCell = pGrid->CalcScrolledPosition(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    wxUIActionSimulator sim;
    ASSERT_TRUE(sim.MouseMove(pGrid->GetGridWindow()->ClientToScreen(ptCell)));
    Settle();
    ASSERT_TRUE(sim.MouseClick());
    Settle();
    ASSERT_EQ(pGrid->GetGridCursorRow(), 1);
    ASSERT_EQ(pGrid->GetGridCursorCol(), 0);
    EXPECT_TRUE(IsCommandEnabled(ID_EDIT_COPY)) << "a cell is selected";

    ASSERT_TRUE(sim.Char('c', wxMOD_CONTROL));
    Settle();
    const wxString copied = ClipboardText();
    EXPECT_NE(copied, pDoc->GetLog());

    // What the table itself copies for that cell: its number as the user
    // writes it, which reads back as the very number.
    SetClipboardText("before");
    wxCommandEvent copy(wxEVT_MENU, ID_EDIT_COPY);
    pTable->ProcessEvent(copy);
    const wxString own = ClipboardText();
    ASSERT_NE(own, "before");
    EXPECT_EQ(copied, own);
    const wxString number = own.Strip(wxString::both);
    EXPECT_NE(number.Find(','), wxNOT_FOUND) << number;
    double dValue = 0.0;
    ASSERT_EQ(UserNumberFormat().ReadTyped(number, dValue), ETypedNumberFault::None) << number;
    EXPECT_EQ(dValue, pTable->GetGrid()->GetNumber(2, 1));
}

TEST_F(MainFrameTabsTest, CloseCommandsOfTheTabMenuCarryTheirStatusPrompts)
{
    const std::unique_ptr<wxMenu> pMenu(Frame()->MakeTabContextMenu(false));
    const struct
    {
        int nId;
        const char* szPrompt;
    } cases[] = {{ID_CLOSE_TAB, "Close the active window"},
                 {ID_CLOSE_ALL_TABS, "Close all windows but not the file"}};
    for (const auto& c : cases)
    {
        const wxMenuItem* pItem = pMenu->FindItem(c.nId);
        ASSERT_NE(pItem, nullptr) << QEL_NUMBER(c.nId);
        EXPECT_EQ(pItem->GetHelp(), c.szPrompt);
    }
}

// A new group takes the active tab away from its group, which must keep one.
TEST_F(MainFrameTabsTest, NewTabGroupNeedsAnotherTabInTheActiveGroup)
{
    const int groups[] = {ID_MDI_NEW_HORZ_TAB_GROUP, ID_MDI_NEW_VERT_TAB_GROUP};
    for (int id : groups)
        EXPECT_FALSE(IsCommandEnabled(id)) << "one tab: " << QEL_NUMBER(id);

    SendCommand(ID_WINDOW_NEW);
    Pump();
    for (int id : groups)
        EXPECT_TRUE(IsCommandEnabled(id)) << "two tabs: " << QEL_NUMBER(id);

    SendCommand(ID_MDI_NEW_VERT_TAB_GROUP);
    Pump();
    wxAuiTabCtrl* pTabs = nullptr;
    int nIndex = wxNOT_FOUND;
    ASSERT_TRUE(Frame()->GetClientWindow()->FindTab(Frame()->GetActiveChild(), &pTabs, &nIndex));
    ASSERT_EQ(pTabs->GetPageCount(), 1u) << "the active tab has a group of its own";
    for (int id : groups)
        EXPECT_FALSE(IsCommandEnabled(id)) << "alone in its group: " << QEL_NUMBER(id);
}

TEST_F(MainFrameTabsTest, SaveAsOffersTheProgramsFilter)
{
    wxString wildcard;
    wxTEST_DIALOG(SendCommand(ID_FILE_SAVE_AS), CSaveAsFilter(&wildcard));
    EXPECT_EQ(wildcard, "QEL Files (*.qel)|*.qel");
}

// Only the log window is named after the document; result windows keep
// their numbers and titles. (The toolkit's file dialog gives no path without
// a user, so the test takes Save As's steps after its dialog.)
TEST_F(MainFrameTabsTest, SaveAsKeepsResultCaptionsAndRenamesTheLogWindow)
{
    CQELDoc* pDoc = OpenResultWindows();
    std::vector<wxString> expected = TabCaptions();
    ASSERT_EQ(expected.size(), 5u);
    const wxString path = TempPath("renamed.qel");
    ASSERT_TRUE(pDoc->OnSaveDocument(path));
    pDoc->SetTitle(wxFileNameFromPath(path));
    pDoc->SetFilename(path, true);
    Pump();

    expected[0] = wxFileNameFromPath(path);
    EXPECT_EQ(TabCaptions(), expected);
}

TEST_F(MainFrameTabsTest, RestoredLayoutKeepsTheDiagnosticsIcon)
{
    ASSERT_TRUE(Frame()->GetAuiManager().GetPane("Diagnostics").icon.IsOk());
    Profile::WriteString("Workspace", "Layout", Frame()->GetAuiManager().SavePerspective());
    theApp.ShutDown();
    ASSERT_TRUE(theApp.InitInstance());
    Pump();
    EXPECT_TRUE(Frame()->GetAuiManager().GetPane("Diagnostics").icon.IsOk());
}

// The preview shows the active tab's own view, also for a window just
// opened, which the document manager does not take for its current view.
TEST_F(MainFrameTabsTest, PrintPreviewShowsTheActiveTabsView)
{
    OpenResultWindows();
    wxAuiMDIClientWindow* pClient = Frame()->GetClientWindow();
    const struct
    {
        int nTab; // -1: as the result left it
        const wxClassInfo* pClass;
    } cases[] = {{-1, wxCLASSINFO(CGridView)}, {1, wxCLASSINFO(CPlotView)}, {0, wxCLASSINFO(CQELView)},
                 {3, wxCLASSINFO(CGridView)}};
    for (const auto& c : cases)
    {
        if (c.nTab >= 0)
            pClient->SetSelection(static_cast<size_t>(c.nTab));
        Pump();
        wxView* pActive = Frame()->GetActiveTabView();
        ASSERT_NE(pActive, nullptr);
        ASSERT_TRUE(pActive->IsKindOf(c.pClass)) << c.nTab;
        SendCommand(ID_FILE_PRINT_PREVIEW);
        EXPECT_EQ(ClosePreviewGivingItsView(), pActive) << c.nTab;
        Pump();
    }

    // A log window opened by Window, New Window is the one shown.
    SendCommand(ID_WINDOW_NEW);
    Pump();
    wxView* pNew = Frame()->GetActiveTabView();
    ASSERT_NE(pNew, nullptr);
    ASSERT_EQ(pNew, Frame()->GetDocumentManager()->GetCurrentDocument()->GetViewsVector().back());
    SendCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(ClosePreviewGivingItsView(), pNew);
    Pump();
}

// The log prints its text, a chart window a blank page (its charts draw
// themselves, not through the view), a table window its table over as many
// pages as its rows need.
TEST_F(MainFrameTabsTest, EachKindOfWindowPrintsItsOwnView)
{
    CQELDoc* pDoc = OpenResultWindows();
    ASSERT_FALSE(pDoc->GetLog().empty());
    const wxViewVector views = pDoc->GetViewsVector();
    ASSERT_EQ(views.size(), 5u);

    std::unique_ptr<wxPrintout> pLog(views[0]->OnCreatePrintout());
    const wxRect logInk = InkOf(PrintPage(*pLog, 1));
    EXPECT_FALSE(logInk.IsEmpty());
    EXPECT_LT(logInk.GetBottom(), 842 / 4) << "the log's lines at the top of the page";

    std::unique_ptr<wxPrintout> pChart(views[1]->OnCreatePrintout());
    EXPECT_TRUE(InkOf(PrintPage(*pChart, 1)).IsEmpty());

    auto* pEffects = dynamic_cast<CGridView*>(views[3]);
    ASSERT_NE(pEffects, nullptr);
    std::unique_ptr<wxPrintout> pTable(pEffects->OnCreatePrintout());
    auto* pGridPrintout = dynamic_cast<CGridPrintout*>(pTable.get());
    ASSERT_NE(pGridPrintout, nullptr);
    PrintPage(*pTable, 1);
    const std::vector<int> pages = pGridPrintout->GetPageRows();
    const int rows = static_cast<int>(pEffects->GetRows()) - 1;
    ASSERT_GT(pages.size(), 1u) << rows << " rows";
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()) && pages.front() == 0 && pages.back() < rows);
    for (int page = 1; page <= static_cast<int>(pages.size()); ++page)
    {
        // The last page holds what is left over, however few rows that is.
        const wxRect ink = InkOf(PrintPage(*pTable, page));
        const bool bLast = page == static_cast<int>(pages.size());
        EXPECT_GT(ink.height, bLast ? 0 : 842 / 2) << "page " << page;
        EXPECT_GT(ink.width, 595 / 2) << "page " << page;
    }
    EXPECT_FALSE(pTable->HasPage(static_cast<int>(pages.size()) + 1));

    auto* pReactions = dynamic_cast<CGridView*>(views[4]);
    std::unique_ptr<wxPrintout> pSmall(pReactions->OnCreatePrintout());
    const wxRect smallInk = InkOf(PrintPage(*pSmall, 1));
    EXPECT_EQ(dynamic_cast<CGridPrintout*>(pSmall.get())->GetPageRows().size(), 1u);
    EXPECT_FALSE(smallInk.IsEmpty());
}
